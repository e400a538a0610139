#pragma once
// The label shown while the follow camera is away showing an opening gate. Its words are authored.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class GateOpenView : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<Engine::UI::Text> text;

    void Update() override;
};

}  // namespace Codebase::UI

#pragma once
// Says what happened when the player's creature falls: a short notice while it stands again at
// the firecamp, shown from the frame the player model counts a revival.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Codebase::UI {

class DefeatView : public Engine::Scene::Component {
public:
    static constexpr float ShowSeconds = 3.0f;  // real seconds

    Engine::Scene::Ref<Engine::Scene::GameObject> root;  // the notice, switched on and off

    void Start() override;
    void LateUpdate() override;

    bool Showing() const { return timer > 0.0f; }

private:
    int seenRevives = 0;
    float timer = 0.0f;
};

}  // namespace Codebase::UI

#pragma once
// The player's health in a fixed place on the HUD: a fill and "current / maximum" in whole
// points, so it never hides behind the enemies' bars. A creature still standing never reads 0.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class PlayerHealthView : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<Engine::UI::Image> fill;
    Engine::Scene::Ref<Engine::UI::Text> value;

    void LateUpdate() override;

    // "current / maximum": the current value rounded up (0.3 reads 1), the maximum rounded.
    static std::string Text(double current, double maximum);
    // The same text written over `out`, reusing its buffer.
    static void WriteText(std::string& out, double current, double maximum);
};

}  // namespace Codebase::UI

#pragma once
// One floating number over the world: the weapon type's icon and the damage of a hit (or a plain
// reward text), which stays opaque, fades, and destroys its own object when its time is up.
#include <string>

#include "Codebase/Unit/HitData.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class UnitDamageView : public Engine::Scene::Component {
public:
    // Above this resist (a fraction of the damage the armour ignored) a hit shows as inefficient.
    static constexpr double InefficientResist = 0.6;

    Engine::Scene::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Scene::Ref<Engine::UI::Text> field;  // rich text with inline sprites
    Engine::Scene::Vector4 playerColor{1.0f, 0.3f, 0.3f, 1.0f};
    Engine::Scene::Vector4 inefficientColor{0.6f, 0.6f, 0.6f, 1.0f};

    // A plain text in white for `time` seconds.
    void Setup(const std::string& reward, float time);
    // The damage of a hit: the weapon-type icon directly followed by the number, for one second.
    void Setup(const Unit::HitData& data, double value, double resist);

    void LateUpdate() override;

    // Seconds of life left; 0 until set up.
    float Timer() const { return timer; }

private:
    Engine::UI::Text& RequireField() const;

    float timer = 0.0f;
};

}  // namespace Codebase::UI

#pragma once
// Shows a unit's hits: a brief white flash over its looks each time its health drops, and a
// burst where it stood when it dies (made even though the dead unit's object goes inactive).
// Between flashes it rests out of the late walk; the unit wakes it before its health changes
// (UnitCore::HealthWillChange) when both share an object, so it sees every drop as if it had
// looked each frame.
#include <memory>

#include "Codebase/Unit/UnitCore.h"
#include "Engine/Render/Tint.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Unit {

class UnitHitView : public Engine::Scene::Component {
public:
    static constexpr float FlashSeconds = 0.15f;  // game time from full white to none

    Engine::Scene::Ref<UnitCore> unit;
    Engine::Scene::Ref<Engine::Render::Tint> tint;
    // Made at the unit's feet when it dies; none for no burst.
    std::shared_ptr<const Engine::Scene::Template> deathBurst;
    float burstHeight = 0.5f;  // above the unit's feet, world units

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    double lastHealth = 0.0;
    float flashStart = -1e9f;
    bool tintClear = false;  // this view last left its tint at none
};

}  // namespace Codebase::Unit

#include "Codebase/Player/PlayerUnit.h"

#include <algorithm>

#include "Engine/Scene/Time.h"

namespace Codebase::Player {

void PlayerUnit::Update() {
    // Capped at the maximum, which also pulls health down after the maximum dropped.
    const double h =
        CurrentHealth + GetStatValue(Unit::StatType::HealthRegen) * Engine::Scene::Time::deltaTime;
    // At full health nothing changes, and the hit view is left resting.
    if (const double capped = std::min(h, GetStatValue(Unit::StatType::Health)); capped != CurrentHealth) {
        HealthWillChange();
        CurrentHealth = capped;
    }
}

}  // namespace Codebase::Player

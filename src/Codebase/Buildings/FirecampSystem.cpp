/*
 * Heals the player a little on each frame while its unit stands inside the radius and has gone
 * without damage long enough.
 */
#include "Codebase/Buildings/FirecampSystem.h"

#include <algorithm>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/Transform.h"

namespace Codebase::Buildings {

void FirecampSystem::Awake() {
    Core::World::Set<FirecampSystem>(this);
}

void FirecampSystem::Update() {
    using Engine::Scene::Time;
    auto& unit = Core::World::Require<Player::PlayerModel>().RequireUnit();
    const float d = glm::distance(unit.GetTransform().Position(), GetTransform().Position());
    if (d >= Radius) {
        return;
    }
    // The comparison is strict: a hit at 10.0 seconds still blocks healing at exactly 12.0.
    if (!(unit.LastDamageGet + QuietTime < static_cast<double>(Time::time))) {
        return;
    }
    const double h = unit.GetStatValue(Unit::StatType::Health);
    // With a maximum of 200, Regen 0.1 and a 0.02 second frame this adds 0.4; the cap makes a full
    // unit skip the change notice.
    if (const double healed = std::min(unit.CurrentHealth + h * Regen * Time::deltaTime, h);
        healed != unit.CurrentHealth) {
        unit.HealthWillChange();
        unit.CurrentHealth = healed;
    }
}

}  // namespace Codebase::Buildings

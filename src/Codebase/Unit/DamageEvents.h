#pragma once
// What the damage system tells the views and the sounds about a hit it has resolved.
#include "Codebase/Core/Events.h"
#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Unit/HitData.h"

namespace Codebase::Unit {

// A hit on an enemy, before its health falls; carries the weapon's damage type.
struct EnemyStruck : Core::GameEvent<Enemy::WeaponType> {};
// A hit that cost the player health, before it falls.
struct PlayerStruck : Core::GameEvent<> {};
// The player fell and was revived at the firecamp.
struct PlayerRevived : Core::GameEvent<> {};
// The hit, the damage dealt and the fraction of it the armour ignored (negative for hits on the
// player), after the health has fallen and any death has been handled. Must be shown.
struct DamageDealt : Core::GameEvent<const HitData&, double, double> {
    static constexpr const char* Listener = "UnitDamageViewSystem";
};

}  // namespace Codebase::Unit

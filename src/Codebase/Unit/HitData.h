#pragma once
// The description of one hit, built by the attack systems and consumed by the damage system.
#include <memory>

#include "Codebase/Enemy/WeaponType.h"
#include "Engine/Scene/Ref.h"

namespace Codebase::Player::Inventory {
class ItemModel;
}

namespace Codebase::Unit {

class UnitCore;

struct HitData {
    Engine::Scene::Ref<UnitCore> Source;
    Engine::Scene::Ref<UnitCore> Target;
    // The player's striking weapon; absent for enemy hits.
    std::shared_ptr<Player::Inventory::ItemModel> Weapon;
    Enemy::WeaponType DamageType = Enemy::WeaponType::Stabbing;
};

}  // namespace Codebase::Unit

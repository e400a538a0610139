#pragma once
// Makes the player's creature fight on its own: keeps one target in range and strikes it with
// every equipped weapon whose cooldown has run out.
#include <memory>
#include <vector>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Enemy {
class EnemiesModel;
}

namespace Codebase::Player {

class PlayerModel;

class PlayerAttackSystem : public Engine::Scene::Component {
public:
    static constexpr float HitEffectLifetime = 3.0f;  // seconds of game time

    std::shared_ptr<const Engine::Scene::Template> hitVfx;

    void Start() override;
    void Update() override;

    void Attack();
    void FindTarget(double range);

private:
    PlayerModel* playerModel = nullptr;
    Enemy::EnemiesModel* enemiesModel = nullptr;
    // The equipped items of this step, taken once per walk: a reward equipped by a kill during the
    // walk waits for the next frame. Kept between frames so the step allocates nothing.
    std::vector<std::shared_ptr<Inventory::ItemModel>> equipped;
};

}  // namespace Codebase::Player

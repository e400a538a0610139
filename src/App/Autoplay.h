#pragma once
// The autoplay bot (--autoplay). It plays as a person would, through the joystick's input vector
// and the player model's equip operations, never by moving the unit itself: it walks to the
// nearest reachable enemy and lets the creature fight, retreats to the firecamp when hurt and
// waits there until healed, puts on better weapons as it gets them, and watches the rewarded ads
// it is offered to the end.
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"

namespace Engine::Scene {
class Scene;
}
namespace Codebase::Enemy {
class EnemyUnit;
}
namespace Codebase::Integrations::Ads {
class AdView;
}

namespace App {

class Autoplay {
public:
    static constexpr float RetreatBelow = 1.0f / 3.0f;  // fraction of the maximum health
    static constexpr float HealedAt = 0.95f;
    static constexpr float RethinkEvery = 0.5f;  // seconds of game time between target choices

    void Attach(Engine::Scene::Scene& scene);

private:
    void Step(Engine::Scene::Scene& scene);
    void EquipBetterWeapons();
    // Presses the ad offer when one shows, and closes the ad once its reward is earned.
    void WatchAds(Engine::Scene::Scene& scene);
    void ChooseTarget(Engine::Scene::Scene& scene, Engine::Scene::Vector3 from);

    Engine::Scene::Ref<Codebase::Enemy::EnemyUnit> target;
    Engine::Scene::Ref<Codebase::Integrations::Ads::AdView> offerView;
    bool retreating = false;
    double nextThink = 0.0;                    // game clock
    std::vector<Engine::Scene::Vector3> path;  // this frame's walk to the goal, kept for its room
};

}  // namespace App

/*
 * Plays the game through one hook that runs ahead of the scene's update and turns the state of the
 * world into a stick vector for the joystick. Ads are looked after first on each frame. Weapons,
 * the retreat flag and the target are decided only at intervals of game time and kept in members,
 * while the walk is worked out afresh from them each frame. The target and the ad view are kept as
 * refs and checked on use, because their objects may be gone by a later frame.
 */
#include "App/Autoplay.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Integrations/Ads/AdView.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Unit/UnitMovement.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/LocalAdNetwork.h"

namespace App {

using Codebase::Core::World;
using Codebase::Player::PlayerModel;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

// The hook captures `this` and the scene by reference, so the bot must stay alive and in place for
// as long as the scene can run it.
void Autoplay::Attach(Engine::Scene::Scene& scene) {
    scene.AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [this, &scene] { Step(scene); });
}

void Autoplay::EquipBetterWeapons() {
    auto& model = World::Require<PlayerModel>();
    using Codebase::Player::Inventory::ItemSlotType;
    for (const auto& item : model.Items) {
        if (item->Config->SlotType != ItemSlotType::Weapon) {
            continue;
        }
        // Asked again for each item, since an earlier round of the loop may have changed what is
        // worn.
        const auto equipped = model.EquippedItems();
        if (std::find(equipped.begin(), equipped.end(), item) != equipped.end()) {
            continue;
        }
        if (model.EquipItem(item)) {
            continue;
        }
        // No free slot: replace the weakest equipped weapon if this one is better.
        PlayerModel::ItemPtr weakest;
        // With weapons of DPS 10 and 14 worn, a spare of 12 replaces the 10. A spare of exactly 10
        // changes nothing, so equal weapons are not swapped back and forth.
        for (const auto& e : equipped) {
            if (e->Config->SlotType == ItemSlotType::Weapon && (!weakest || e->DPS() < weakest->DPS())) {
                weakest = e;
            }
        }
        if (weakest && item->DPS() > weakest->DPS()) {
            model.UnequipItem(weakest);
            model.EquipItem(item);
        }
    }
}

void Autoplay::WatchAds(Engine::Scene::Scene& scene) {
    auto* sdk = scene.FindResource<Engine::Sdk::MediationSdk>();
    if (sdk == nullptr) {
        return;
    }
    // While an ad shows, no offer is pressed; the ad is closed only once it has completed.
    if (auto* network = dynamic_cast<Engine::Sdk::LocalAdNetwork*>(sdk)) {
        if (network->Showing()) {
            if (network->Showing()->Completed) {
                network->CloseAd();
            }
            return;
        }
    }
    if (!offerView) {
        offerView = scene.FindObjectOfType<Codebase::Integrations::Ads::AdView>();
    }
    auto* view = offerView.Get();
    auto* offer = view != nullptr ? view->root.Get() : nullptr;
    if (offer != nullptr && offer->ActiveInHierarchy()) {
        if (auto* button = view->button.Get()) {
            button->Click();
        }
    }
}

void Autoplay::ChooseTarget(Engine::Scene::Scene& scene, Vector3 from) {
    // Cleared first, so that with no mesh or no reachable enemy the bot has no target rather than
    // an old one.
    target = nullptr;
    const auto* nav = Engine::Navigation::NavMesh::Of(scene);
    if (nav == nullptr) {
        return;
    }
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : World::Require<Codebase::Enemy::EnemiesModel>().Enemies) {
        auto* enemy = ref.Get();
        if (enemy == nullptr || enemy->IsDead()) {
            continue;
        }
        const Vector3 to = enemy->GetTransform().Position();
        // Straight-line distance first: a path is only searched for enemies that could beat the best.
        if (glm::distance(from, to) >= best) {
            continue;
        }
        // A path is never shorter than the straight line, which makes the skip above sound. If one
        // enemy is 5 away by a path of 12 and the next 8 away by a path of 9, the second wins, and
        // a third 10 away is skipped without a search. An empty length means no path.
        if (const auto length = nav->PathLength(from, to); length && *length < best) {
            best = *length;
            target = enemy;
        }
    }
}

void Autoplay::Step(Engine::Scene::Scene& scene) {
    auto* model = World::Find<PlayerModel>();
    auto* joystick = World::Find<Codebase::Player::Input::Joystick>();
    auto* camera = Engine::Render::Camera::Main(scene);
    auto* nav = Engine::Navigation::NavMesh::Of(scene);
    if (model == nullptr || joystick == nullptr || camera == nullptr || nav == nullptr || !model->Unit) {
        return;
    }
    WatchAds(scene);
    auto& unit = *model->Unit.Get();
    const Vector3 me = unit.GetTransform().Position();
    const double maxHealth = unit.GetStatValue(Codebase::Unit::StatType::Health);

    if (Engine::Scene::Time::time >= nextThink) {
        nextThink = Engine::Scene::Time::time + RethinkEvery;
        EquipBetterWeapons();
        // Two thresholds keep the bot from dithering: with 100 maximum health it retreats below
        // about 33 and fights again only from 95. In between, the flag stays as it was.
        if (unit.CurrentHealth < maxHealth * RetreatBelow) {
            retreating = true;
        } else if (unit.CurrentHealth >= maxHealth * HealedAt) {
            retreating = false;
        }
        if (!retreating) {
            ChooseTarget(scene, me);
        }
    }

    // Without a firecamp or a living target the goal is the unit's own place, so the distance is 0
    // and the stick stays centred.
    Vector3 goal = me;
    float stopWithin = 0.3f;
    const auto* firecamp = retreating ? World::Find<Codebase::Buildings::FirecampSystem>() : nullptr;
    if (firecamp != nullptr) {
        goal = firecamp->GetTransform().Position();
        stopWithin = firecamp->Radius * 0.5f;
    } else if (auto* enemy = target.Get(); enemy != nullptr && !enemy->IsDead()) {
        goal = enemy->GetTransform().Position();
        // Close enough for the creature's own attack; keep a little margin inside the range.
        stopWithin = static_cast<float>(unit.GetStatValue(Codebase::Unit::StatType::AttackRange)) * 0.6f;
    }

    Vector2 input(0.0f);
    if (glm::distance(Vector2(me.x, me.z), Vector2(goal.x, goal.z)) > stopWithin) {
        nav->FindPath(me, goal, path);
        Vector3 corner = goal;
        // Starts after the path's first point and passes over corners within 0.2 on the ground,
        // which count as reached. If none is left, the walk heads straight for the goal.
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (glm::distance(Vector2(path[i].x, path[i].z), Vector2(me.x, me.z)) > 0.2f) {
                corner = path[i];
                break;
            }
        }
        Vector2 dir(corner.x - me.x, corner.z - me.z);
        // Guards the normalize below against a zero vector.
        if (const float left = glm::length(dir); left > 1e-4f) {
            // Full tilt covers speed x deltaTime this frame; a corner nearer than that gets a
            // partial tilt that lands on it, so a fast creature never overshoots and swings back.
            const double stride = unit.GetStatValue(Codebase::Unit::StatType::MovementSpeed) *
                                  static_cast<double>(Engine::Scene::Time::deltaTime);
            // At speed 10 and a frame of 0.1 s the stride is 1, so a corner 0.5 away gets a tilt
            // of 0.5. A stride of 0 takes the other branch and is never divided by.
            const float tilt = stride > left ? static_cast<float>(left / stride) : 1.0f;
            dir = glm::normalize(dir) * tilt;
            // Undo the camera-relative turn the movement applies to the stick.
            const Vector3 cam = camera->GetTransform().Position();
            const float theta = std::atan2(cam.z - me.z, cam.x - me.x) * 180.0f / std::numbers::pi_v<float> +
                                Codebase::Unit::UnitMovement::ViewAngleOffset;
            input = Codebase::Unit::UnitMovement::RotateVector(dir, -theta);
        }
    }
    // Sent even when zero, which lets go of the stick on arrival.
    joystick->SetExternalInput(input);
}

}  // namespace App

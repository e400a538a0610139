/*
 * Works out what the player should do next and puts it into words. Choose takes the nearest
 * spawner that still holds a gate closed, and WeighTheFight adds a pack to grow on when that fight
 * is not winnable. TextOf turns the result into the line. LateUpdate refreshes the HUD text on a
 * timer, while Objective and Goal choose afresh on each call, so they can be ahead of the line
 * shown.
 */
#include "Codebase/UI/ObjectiveView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Enemy/FightOdds.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/DisplayName.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

namespace Codebase::UI {

ObjectiveView::Choice ObjectiveView::Choose() const {
    const auto* model = Core::World::Find<Player::PlayerModel>();
    const Player::PlayerUnit* player = model != nullptr ? model->Unit.Get() : nullptr;
    // Without a player, distances are measured from the world's origin.
    const Engine::Scene::Vector3 here =
        player != nullptr ? player->GetTransform().Position() : Engine::Scene::Vector3(0.0f);
    float best = std::numeric_limits<float>::max();
    Choice choice;
    for (const Enemy::EnemySpawner* spawner : GetScene().All<Enemy::EnemySpawner>()) {
        const Engine::Scene::GameObject& obj = spawner->GetGameObject();
        if (obj.IsDestroyed() || !spawner->config) {
            continue;
        }
        for (const auto& gateRef : spawner->config->Gates) {
            const Gates::Gate* gate = gateRef.Get();
            if (gate == nullptr) {
                continue;
            }
            // Set before the opened check, so TextOf can tell a level whose gates are all open
            // from one that has none.
            choice.AnyGate = true;
            if (gate->IsOpened()) {
                continue;
            }
            const float distance = glm::distance(here, obj.GetTransform().Position());
            // Strictly nearer, so a tie keeps the earlier find, and a spawner with several closed
            // gates names the first of them.
            if (distance < best) {
                best = distance;
                choice.Spawner = &obj;
                choice.Gate = &gate->GetGameObject();
            }
        }
    }
    WeighTheFight(choice);
    return choice;
}

void ObjectiveView::WeighTheFight(Choice& choice) const {
    const auto* model = Core::World::Find<Player::PlayerModel>();
    const auto* guard =
        choice.Spawner != nullptr ? choice.Spawner->GetComponent<Enemy::EnemySpawner>() : nullptr;
    if (model == nullptr || guard == nullptr || !guard->config) {
        return;
    }
    const Enemy::FightOdds odds = Enemy::FightOdds::Of(*model, *guard->config, equipped);
    if (odds.Winnable()) {
        return;
    }
    // The pack nearest the champion: enemies that fight back and guard neither a gate nor an item.
    const Engine::Scene::Vector3 there = choice.Spawner->GetTransform().Position();
    // Measured from the chosen spawner, not from the player.
    float best = std::numeric_limits<float>::max();
    for (const Enemy::EnemySpawner* spawner : GetScene().All<Enemy::EnemySpawner>()) {
        const Engine::Scene::GameObject& obj = spawner->GetGameObject();
        const auto& config = spawner->config;
        if (obj.IsDestroyed() || !config || config->IsStatic || !config->Gates.empty() ||
            config->ItemReward) {
            continue;
        }
        const float distance = glm::distance(there, obj.GetTransform().Position());
        if (distance < best) {
            best = distance;
            choice.Pack = &obj;
        }
    }
    // With no pack to offer, the choice stays as it was and the line still names the spawner.
    if (choice.Pack != nullptr) {
        // Rounded down and capped at 99, so a fight not yet winnable does not read as fully ready:
        // 0.999 gives 99.
        choice.ReadyPercent = std::clamp(static_cast<int>(std::floor(odds.Readiness() * 100.0)), 0, 99);
    }
}

std::string ObjectiveView::TextOf(const Choice& choice) {
    // Tested first, because a choice with a pack has its spawner set too.
    if (choice.Pack != nullptr) {
        return "Grow stronger at the " + DisplayName::Of(*choice.Pack) + ": " +
               std::to_string(choice.ReadyPercent) + "% ready";
    }
    if (choice.Spawner != nullptr) {
        // Choose sets Gate together with Spawner, so it is not null here.
        return "Clear the " + DisplayName::Of(*choice.Spawner) + " to open the " +
               DisplayName::Of(*choice.Gate);
    }
    return choice.AnyGate ? "Every gate is open: explore on" : "";
}

std::string ObjectiveView::Objective() const {
    return TextOf(Choose());
}

const Engine::Scene::GameObject* ObjectiveView::Goal() const {
    // While the line sends the creature to a pack first, the arrow and the map lead there too.
    const Choice choice = Choose();
    return choice.Pack != nullptr ? choice.Pack : choice.Spawner;
}

void ObjectiveView::LateUpdate() {
    // Unscaled time keeps the refresh in real seconds whatever the time scale.
    untilRefresh -= Engine::Scene::Time::unscaledDeltaTime;
    if (untilRefresh > 0.0f) {
        return;
    }
    untilRefresh = RefreshSeconds;
    if (auto* shown = line.Get()) {
        const Choice choice = Choose();
        // An empty shownChoice differs from every choice, so the first refresh always writes the
        // text.
        if (choice != shownChoice) {
            shown->text = TextOf(choice);
            shownChoice = choice;
        }
    }
}

}  // namespace Codebase::UI

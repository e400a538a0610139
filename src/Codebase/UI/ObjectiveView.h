#pragma once
// The objective line of the HUD: the next closed gate and the spawner that opens it, by their
// display names, picking the spawner nearest the player. While the creature would not outlast that
// spawner's enemy, the line sends it to grow on the pack nearest the champion, with how ready it is.
// Looked up twice a second.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class ObjectiveView : public Engine::Scene::Component {
public:
    static constexpr float RefreshSeconds = 0.5f;  // real seconds between look-ups

    Engine::Scene::Ref<Engine::UI::Text> line;

    void LateUpdate() override;

    // The objective as it reads now: "Clear the Beetle Nest to open the North Gate", "Grow stronger
    // at the Slime Pond: 40% ready", or that every gate is open; empty when the level has no gates.
    std::string Objective() const;
    // The object the objective leads to (the pack or the spawner it names), or null when it names
    // none: what the goal arrow and the map point at.
    const Engine::Scene::GameObject* Goal() const;

private:
    // What the line names: the spawner and its gate, both null once every gate is open or when
    // the level has none.
    struct Choice {
        const Engine::Scene::GameObject* Spawner = nullptr;
        const Engine::Scene::GameObject* Gate = nullptr;
        // The pack to grow on first, while the creature would not outlast the spawner's enemy.
        const Engine::Scene::GameObject* Pack = nullptr;
        int ReadyPercent = 100;
        bool AnyGate = false;
        bool operator==(const Choice&) const = default;
    };
    Choice Choose() const;
    void WeighTheFight(Choice& choice) const;
    static std::string TextOf(const Choice& choice);

    float untilRefresh = 0.0f;
    // The choice the line shows, so an unchanged one is not written again (and allocates nothing).
    std::optional<Choice> shownChoice;
    mutable std::vector<Player::PlayerModel::ItemPtr> equipped;  // scratch for the fight's odds
};

}  // namespace Codebase::UI

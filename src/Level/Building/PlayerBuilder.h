#pragma once
// The player: its configuration, its attack with the flash a strike makes, and the factory that
// makes the creature (agent, unit, tentacles and body) at the spawn point.
#include <memory>

#include "Codebase/Player/PlayerConfig.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Template.h"
#include "Level/LevelData.h"

namespace Level::Building {

class PlayerBuilder {
public:
    PlayerBuilder() = delete;

    // A fresh configuration per scene: the player model keeps the restored reward modifiers in these
    // stats, so stats must not be shared between scenes built from the same level.
    static std::shared_ptr<const Codebase::Player::PlayerConfig> Config(const LevelPlayer& player);
    // The attack has an object of its own ("PlayerAttack"), so a test can leave the player's
    // targeting to itself by deactivating it before the first frame.
    static void BuildAttack(Engine::Scene::Scene& scene);
    // The spawn point and the factory that makes the player there.
    static void BuildFactory(Engine::Scene::Scene& scene, const LevelPlayer& player);
    static std::shared_ptr<const Engine::Scene::Template> UnitTemplate(const LevelPlayer& player);
};

}  // namespace Level::Building

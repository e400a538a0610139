/*
 * Places a spawner in the scene and gives it a configuration of its own. Names in the level are
 * resolved here: the enemy kind to its template and each gate name to its gate object, so both
 * maps must be filled before Build is called. A name that isn't found stops the build with an
 * exception.
 */
#include "Level/Building/SpawnerBuilder.h"

#include <stdexcept>

#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Enemy/EnemySpawnerConfig.h"
#include "Codebase/UI/DisplayName.h"
#include "Codebase/UI/Hud.h"

namespace Level::Building {
namespace {

// The spawner's settings with its enemy template and gates, and stats and rewards of its own:
// its enemies and the player's model change them at run time.
std::shared_ptr<const Codebase::Enemy::EnemySpawnerConfig> MakeConfig(
    const LevelSpawner& spawner, std::shared_ptr<const Engine::Scene::Template> enemy,
    const SpawnerBuilder::Gates& gates) {
    // The copy still shares its stat and reward objects with the level, so the loops below give it
    // new ones.
    auto config = std::make_shared<Codebase::Enemy::EnemySpawnerConfig>(spawner.Settings);
    config->Template = std::move(enemy);
    for (auto& s : config->Stats) {
        s = std::make_shared<Codebase::Unit::Stat>(s->BaseValue, s->Type);
    }
    for (auto& r : config->StatRewards) {
        // Copies the whole modifier, whereas a stat is rebuilt from its base value and type alone.
        r = std::make_shared<Codebase::Unit::StatModifier>(*r);
    }
    for (const std::string& name : spawner.Gates) {
        const auto it = gates.find(name);
        if (it == gates.end()) {
            throw std::runtime_error("the spawner '" + spawner.Name + "' guards a gate the level lacks: '" +
                                     name + "'");
        }
        config->Gates.push_back(it->second);
    }
    return config;
}

}  // namespace

void SpawnerBuilder::Build(Engine::Scene::Scene& scene, const LevelSpawner& def, const Templates& enemies,
                           const Gates& gates) {
    // Looked up before the object is created, so an unknown kind throws without leaving a spawner
    // behind.
    const auto enemy = enemies.find(def.Enemy);
    if (enemy == enemies.end()) {
        throw std::runtime_error("the spawner '" + def.Name + "' spawns an unknown enemy kind '" + def.Enemy +
                                 "'");
    }
    Engine::Scene::GameObject& obj = scene.CreateObject(def.Name);
    obj.AddComponent<Codebase::UI::DisplayName>().text = def.DisplayName;
    obj.GetTransform().SetPosition(def.Position);
    auto& spawner = obj.AddComponent<Codebase::Enemy::EnemySpawner>();
    spawner.config = MakeConfig(def, enemy->second, gates);
    spawner.view = Codebase::UI::Hud::SpawnerStatus();
}

}  // namespace Level::Building

// The level the game ships: it loads clean, and a bot that walks to the nearest enemy and lets the
// creature fight makes progress in five minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Level/LevelBuilder.h"
#include "Level/LevelLoader.h"

namespace {

using Codebase::Core::World;
using Codebase::Player::PlayerModel;
using Engine::Scene::Vector3;

constexpr const char* ShippedLevelPath = "content/level.json";

// Walks the player's agent to the nearest reachable enemy, retreats to the firecamp when hurt and
// puts on better weapons: what the launcher's autoplay does through the joystick.
class Bot {
public:
    static constexpr float RetreatBelow = 1.0f / 3.0f;
    static constexpr float HealedAt = 0.95f;

    void Step(Engine::Scene::Scene& scene) {
        auto* model = World::Get<PlayerModel>();
        auto* nav = Engine::Navigation::NavMesh::Of(scene);
        if (model == nullptr || nav == nullptr || !model->Unit) {
            return;
        }
        auto& unit = *model->Unit.Get();
        auto* agent = unit.Agent.Get();
        const Vector3 me = unit.GetTransform().Position();
        const double maxHealth = unit.GetStatValue(Codebase::Unit::StatType::Health);
        if (Engine::Scene::Time::time >= nextThink) {
            nextThink = Engine::Scene::Time::time + 0.5f;
            EquipBetterWeapons(*model);
            if (unit.CurrentHealth < maxHealth * RetreatBelow) {
                retreating = true;
            } else if (unit.CurrentHealth >= maxHealth * HealedAt) {
                retreating = false;
            }
            target = nullptr;
            float best = std::numeric_limits<float>::infinity();
            for (const auto& ref : World::Require<Codebase::Enemy::EnemiesModel>().Enemies) {
                auto* enemy = ref.Get();
                if (enemy == nullptr || enemy->IsDead()) {
                    continue;
                }
                if (const auto length = nav->PathLength(me, enemy->GetTransform().Position());
                    length && *length < best) {
                    best = *length;
                    target = enemy;
                }
            }
        }
        Vector3 goal = me;
        float stopWithin = 0.3f;
        if (retreating) {
            const auto* firecamp = World::Get<Codebase::Buildings::FirecampSystem>();
            goal = firecamp->GetTransform().Position();
            stopWithin = firecamp->Radius * 0.5f;
        } else if (auto* enemy = target.Get(); enemy != nullptr && !enemy->IsDead()) {
            goal = enemy->GetTransform().Position();
            stopWithin = static_cast<float>(unit.GetStatValue(Codebase::Unit::StatType::AttackRange)) * 0.6f;
        }
        if (glm::distance(glm::vec2(me.x, me.z), glm::vec2(goal.x, goal.z)) > stopWithin) {
            agent->SetDestination(goal);
        } else if (agent->HasPath()) {
            agent->ResetPath();
        }
    }

private:
    static void EquipBetterWeapons(PlayerModel& model) {
        using Codebase::Player::Inventory::ItemSlotType;
        for (const auto& item : model.Items) {
            const auto equipped = model.EquippedItems();
            if (item->Config->SlotType != ItemSlotType::Weapon ||
                std::find(equipped.begin(), equipped.end(), item) != equipped.end() ||
                model.EquipItem(item)) {
                continue;
            }
            PlayerModel::ItemPtr weakest;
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

    Engine::Scene::Ref<Codebase::Enemy::EnemyUnit> target;
    bool retreating = false;
    float nextThink = 0.0f;
};

int Kills(const Engine::Scene::Scene& scene) {
    int kills = 0;
    for (const auto& obj : scene.Objects()) {
        if (const auto* spawner = obj->GetComponent<Codebase::Enemy::EnemySpawner>()) {
            kills += spawner->KillCount();
        }
    }
    return kills;
}

class ShippedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Engine::Scene::Time::Reset();
        Engine::Scene::Random::InitState(7);
    }
    void TearDown() override { World::Clear(); }
};

TEST_F(ShippedLevelTest, LoadsWithoutAProblem) {
    const Level::LoadResult result = Level::LevelLoader::Load(ShippedLevelPath);
    for (const auto& e : result.Errors) {
        ADD_FAILURE() << e;
    }
    EXPECT_TRUE(result.Data);
}

TEST_F(ShippedLevelTest, LetsABotThatFightsTheNearestEnemyKillTenAndGainAnItemInFiveMinutes) {
    const auto level = Level::LevelLoader::LoadOrThrow(ShippedLevelPath);
    Engine::Scene::Log::Capture capture;
    Engine::Scene::Log::SetQuiet(true);
    int kills = 0;
    std::size_t items = 0;
    int levels = 0;
    {
        Engine::Scene::Scene scene;
        Level::LevelBuilder::Build(scene, level);
        Bot bot;
        scene.AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [&] { bot.Step(scene); });
        for (int frame = 0; frame < 300 * 60; ++frame) {
            scene.Step(1.0f / 60.0f);
        }
        Engine::Scene::Log::SetQuiet(false);
        kills = Kills(scene);
        const auto& model = World::Require<PlayerModel>();
        items = model.Items.size();
        for (const auto& item : model.Items) {
            levels += item->Level - 1;
        }
    }
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    EXPECT_GE(kills, 10);
    EXPECT_TRUE(items > 1 || levels > 0) << "neither a new item nor an item level";
}

}  // namespace

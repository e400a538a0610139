#include "Codebase/Player/WeaponView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codebase/Arena.h"
#include "Codebase/Player/PlayerWeaponView.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Render/Tube.h"
#include "Engine/Scene/GameObject.h"
#include "Level/Building/ItemBuilder.h"

using namespace Tests;
using Codebase::Player::PlayerWeaponView;
using Codebase::Player::WeaponView;

namespace {

// The arena's creature (weapon slots 0 unlocked and 1 locked, one armour slot) with a tentacle per
// weapon slot, a still dummy as its target, and no attack step: each test sets the cooldowns.
class WeaponViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& dummies = arena.AddSpawner("Dummy", Vector3(3, 0, 0), 1);
        dummies["isStatic"] = true;
        arena.withPlayerAttack = false;
        arena.Load();
        // The first frame makes the creature; its tentacles take their first step in the next.
        arena.Step(2);
        enemy = &arena.EnemyAt(0);
        arena.Player().CurrentTarget = enemy;
    }

    PlayerWeaponView& Tentacle(int i) const {
        return *arena.scene->Find("Tentacle" + std::to_string(i))->GetComponent<PlayerWeaponView>();
    }
    Codebase::Player::Inventory::ItemSlotModel& Slot(int i) const {
        return *arena.Model().ItemSlots.at(static_cast<std::size_t>(i));
    }
    // A weapon with its own model template, named "<key> view".
    static std::shared_ptr<ItemModel> Weapon(const std::string& key, float cooldown) {
        auto config = MakeWeapon(key, cooldown);
        config->Template = Level::Building::ItemBuilder::ViewTemplate(key, Level::LookDef{});
        return MakeItem(config);
    }

    Arena arena;
    Codebase::Enemy::EnemyUnit* enemy = nullptr;
};

TEST_F(WeaponViewTest, TentacleShowsExactlyWhileItsSlotHoldsAnItem) {
    PlayerWeaponView& held = Tentacle(0);
    PlayerWeaponView& empty = Tentacle(1);
    ASSERT_EQ(held.slotIndex, 0);
    ASSERT_EQ(empty.slotIndex, 1);
    EXPECT_EQ(arena.scene->Find("Tentacle2"), nullptr) << "the armour slot has no tentacle";

    // The starting weapon is on slot 0; slot 1 is locked and empty.
    ASSERT_TRUE(held.view);
    EXPECT_TRUE(held.tentacle->enabled);
    EXPECT_EQ(&held.view->GetTransform().Parent()->GetGameObject(), &held.bone->GetGameObject());
    EXPECT_FALSE(empty.view);
    EXPECT_FALSE(empty.tentacle->enabled);

    // Equipping shows the tentacle and makes the model on the bone at the next step.
    Slot(1).IsUnlocked = true;
    Slot(1).Equip(Weapon("pike", 2.0f));
    EXPECT_FALSE(empty.view) << "nothing happens before the view's step";
    arena.Step();
    ASSERT_TRUE(empty.view);
    EXPECT_EQ(empty.view->GetGameObject().Name(), "pike view");
    EXPECT_EQ(empty.view->GetTransform().Parent(), empty.bone);
    EXPECT_TRUE(empty.tentacle->enabled);

    // Unequipping destroys the model and hides the tentacle.
    const Engine::Scene::Ref<WeaponView> made = empty.view;
    Slot(1).Unequip();
    arena.Step();
    EXPECT_FALSE(made) << "the model is gone by the end of the frame";
    EXPECT_FALSE(empty.view);
    EXPECT_FALSE(empty.tentacle->enabled);
}

TEST_F(WeaponViewTest, AnItemSwappedWithinOneFrameGetsItsOwnModel) {
    PlayerWeaponView& tentacle = Tentacle(0);
    const Engine::Scene::Ref<WeaponView> before = tentacle.view;
    ASSERT_TRUE(before);
    Slot(0).Unequip();
    Slot(0).Equip(Weapon("pike", 2.0f));
    arena.Step();
    EXPECT_FALSE(before) << "the old item's model is destroyed";
    ASSERT_TRUE(tentacle.view);
    EXPECT_EQ(tentacle.view->GetGameObject().Name(), "pike view");
    EXPECT_TRUE(tentacle.tentacle->enabled);
}

TEST_F(WeaponViewTest, CooldownPicksStrikeRecoveryOrSettle) {
    Slot(0).Unequip();
    auto pike = Weapon("pike", 2.0f);
    Slot(0).Equip(pike);
    arena.Step();
    PlayerWeaponView& tentacle = Tentacle(0);
    Engine::Animation::TailAnimator& chain = *tentacle.chainAnimator;
    const Vector3 reach = enemy->GetTransform().Position() + Vector3(0, 1, 0);

    struct Row {
        float cooldown;
        bool reaching;
        float slithery;  // as the step leaves it
    };
    // In order: each phase starts from what the one before left.
    const std::vector<Row> rows = {
        {2.0f, true, 0.0f},  {1.61f, true, 0.0f},  {1.6f, false, 0.0f}, {0.5f, false, 0.0f},
        {0.0f, false, 1.0f}, {-0.1f, false, 1.0f}, {1.9f, true, 0.0f},
    };
    for (const Row& row : rows) {
        pike->Cooldown = row.cooldown;
        chain.SetIKTarget(Vector3(0.0f));
        arena.Step();
        EXPECT_EQ(chain.UseIK(), row.reaching) << "c=" << row.cooldown;
        EXPECT_FLOAT_EQ(chain.Slithery(), row.slithery) << "c=" << row.cooldown;
        if (row.reaching) {
            EXPECT_EQ(chain.IKTarget(), reach) << "c=" << row.cooldown;
            EXPECT_FLOAT_EQ(chain.Springiness(), 0.0f);
            EXPECT_FLOAT_EQ(chain.MaxStretching(), 1.0f);
            EXPECT_FLOAT_EQ(chain.StretchToTarget(), 3.0f);
            EXPECT_FLOAT_EQ(chain.IKBlend(), 1.0f);
            EXPECT_TRUE(chain.IKContinuousSolve());
        } else {
            EXPECT_EQ(chain.IKTarget(), Vector3(0.0f)) << "c=" << row.cooldown << ": the reach point is left";
        }
    }
}

TEST_F(WeaponViewTest, ReachAimsWhereTheTargetWasLastSeen) {
    Codebase::Player::Inventory::ItemModel& sword = *Slot(0).ItemModel;
    sword.Cooldown = sword.Config->AttackCooldown;
    const Vector3 seen = enemy->GetTransform().Position();
    arena.Step();
    arena.Player().CurrentTarget = nullptr;
    Arena::Place(*enemy, seen + Vector3(5, 0, 0));
    arena.Step();
    EXPECT_EQ(Tentacle(0).chainAnimator->IKTarget(), seen + Vector3(0, 1, 0));
}

TEST_F(WeaponViewTest, ReadyWeaponSettlesOntoItsBone) {
    PlayerWeaponView& tentacle = Tentacle(0);
    Engine::Scene::Transform& model = tentacle.view->GetTransform();
    Slot(0).ItemModel->Cooldown = 0.0f;

    // At 60 frames a second half the way is left each frame; at 0.05 s the fraction is 1.
    model.SetLocalPosition(Vector3(0, 0, 1));
    arena.Step();
    EXPECT_NEAR(glm::length(model.LocalPosition()), 0.5f, 1e-4f);
    model.SetLocalPosition(Vector3(0, 0, 1));
    arena.Step(1, 0.05f);
    EXPECT_NEAR(glm::distance(model.Position(), tentacle.bone->Position()), 0.0f, 1e-5f);
}

}  // namespace

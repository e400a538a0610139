/*
 * Drives a spawner through the deaths of its units and checks the panel that shows its name and
 * respawn countdown. SetUp builds the spawner, makes the panel by hand and registers it with the
 * overlay, which tracks it over the spawner. The units exist once the first Step has run, so the
 * tests that kill step beforehand. Two switches hide the panel independently: the view turns its
 * `root` off by countdown state, while the overlay turns off the panel's whole object by distance.
 */
#include "Codebase/UI/SpawnerView.h"

#include <gtest/gtest.h>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/UI/HealthBarLayout.h"
#include "Codebase/UI/SpawnerViewLayout.h"
#include "Engine/Storage/KeyValueStore.h"
#include "HudFixture.h"

using namespace Engine::Scene;
using Codebase::Core::World;
using Codebase::Enemy::EnemySpawner;
using Codebase::Enemy::EnemySpawnerConfig;
using Codebase::Enemy::EnemyUnit;
using Codebase::UI::HealthBarLayout;
using Codebase::UI::SpawnerView;
using Codebase::UI::SpawnerViewLayout;

namespace {

// One spawner of two enemies with a 10 s respawn, and its panel tracked over it.
class SpawnerViewTest : public HudTest::HudFixture {
protected:
    Engine::Storage::KeyValueStore store{":memory:"};
    // Takes a reference to `store`, so it must be declared after it: members are destroyed in
    // reverse order, and the store has to outlive its installation.
    Engine::Storage::KeyValueStore::ScopedInstance installedStore{store};

    void SetUp() override {
        HudFixture::SetUp();
        World::Set<Codebase::Enemy::EnemiesModel>(std::make_unique<Codebase::Enemy::EnemiesModel>());
        // Kills raise the ad tiers in the user model.
        auto user = std::make_unique<Codebase::Analytics::UserModel>();
        user->Init();
        World::Set<Codebase::Analytics::UserModel>(std::move(user));
        World::Require<Codebase::Player::PlayerModel>().ItemSlots = {
            std::make_shared<Codebase::Player::Inventory::ItemSlotModel>(
                Codebase::Player::Inventory::ItemSlotType::Weapon, true)};
        auto config = std::make_shared<EnemySpawnerConfig>();
        config->Count = 2;
        config->Cooldown = 10.0f;
        // The panel is made below, in place of the spawner's own, so the test can hold it.
        config->ShowCooldown = false;
        config->Stats = {std::make_shared<Codebase::Unit::Stat>(10.0, Codebase::Unit::StatType::Health)};
        auto bar = HealthBarLayout::Bar(false);
        // `bar` is captured by value because the template runs this function later, when the
        // locals of SetUp are gone.
        config->Template = std::make_shared<const Template>(
            "Goblin", [bar](GameObject& root) { root.AddComponent<EnemyUnit>().healthBarTemplate = bar; });
        auto& spawnerObject = scene.CreateObject("North Camp");
        spawnerObject.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
        spawner = &spawnerObject.AddComponent<EnemySpawner>();
        spawner->config = config;

        view = &overlay->CreateNew<SpawnerView>(SpawnerViewLayout::Panel());
        overlay->AddTarget(spawnerObject.GetTransform(),
                           view->GetGameObject().RequireComponent<Engine::UI::RectTransform>());
        // Gives the panel its spawner. Without this call its late step reports an error, as the
        // last test shows.
        view->Initialize(*spawner);
    }

    // Kills the front unit by hand, without the damage system, so it must both zero the health and
    // raise the death event. Two calls in a row take both units, which relies on a dead unit
    // leaving Units() at once.
    void Kill() {
        ASSERT_FALSE(spawner->Units().empty());
        EnemyUnit* enemy = spawner->Units().front().Get();
        enemy->CurrentHealth = 0.0;
        enemy->OnDied.Invoke(*enemy);
    }
    // Stops at the first frame at or below the mark, so the cooldown may be slightly under it. The
    // countdown must be running, or the loop does not end.
    void StepUntilCooldownAtMost(float seconds) {
        while (spawner->Cooldown() > seconds) {
            Step();
        }
    }
    bool Shown() const { return view->root->ActiveSelf(); }

    EnemySpawner* spawner = nullptr;
    SpawnerView* view = nullptr;
};

TEST_F(SpawnerViewTest, ThePanelShowsOnlyWhileTheWholeGroupIsDeadAndTheCountdownRuns) {
    Step();
    ASSERT_EQ(spawner->Units().size(), 2u);
    EXPECT_FALSE(Shown());

    Kill();
    Step(30);
    EXPECT_LT(spawner->Cooldown(), 10.0f);  // counting down while one is still alive
    EXPECT_FALSE(Shown());

    Kill();
    Step();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(view->titleField->text, "North Camp");
    // The text is rounded to the nearest second: after about half a second 10 has become roughly
    // 9.5, just low enough for "9s". Below, 4.6 gives "5s" and 0.4 gives "0s", which rules out
    // both rounding down and rounding up.
    EXPECT_EQ(view->cooldownField->text, "9s");
    EXPECT_NEAR(view->progress->fillAmount, spawner->Cooldown() / 10.0f, 1e-6);

    StepUntilCooldownAtMost(4.6f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(view->cooldownField->text, "5s");
    StepUntilCooldownAtMost(0.4f);
    EXPECT_EQ(view->cooldownField->text, "0s");
    // 0.4 of 10 seconds is 0.04. The tolerance of 0.002 allows for the cooldown having overshot
    // the mark by up to 0.02 s.
    EXPECT_NEAR(view->progress->fillAmount, 0.04f, 0.002f);
    StepUntilCooldownAtMost(0.0f);
    EXPECT_FALSE(Shown());  // at 0 or below it is hidden
    Step();
    // One unit returns at the end of a countdown, not the pair, and that one is enough to keep the
    // panel hidden.
    EXPECT_EQ(spawner->Units().size(), 1u);
    EXPECT_FALSE(Shown());
}

TEST_F(SpawnerViewTest, TheOverlayAlsoHidesTheWholePanelBeyondSixtyUnits) {
    Step();
    Kill();
    Kill();
    Step();
    ASSERT_TRUE(Shown());
    spawner->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 61.0f));
    Step();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    spawner->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    Step();
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown());
}

TEST_F(SpawnerViewTest, APanelWithoutASpawnerFailsInItsLateStep) {
    auto& orphan = overlay->CreateNew<SpawnerView>(SpawnerViewLayout::Panel());
    Log::Capture log;
    Step();
    // One error in one step: the fixture's own panel, which has a spawner, adds none.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("has no spawner"), std::string::npos) << log.Errors()[0];
    (void)orphan;
}

}  // namespace

/*
 * Covers the base unit in two parts. Plain tests check the stat lookup and the death limit on a
 * unit without a scene. The fixture tests then follow a health bar from SetupHealthBar, which
 * creates it and registers it with the overlay over the unit's point, to Dispose, which destroys
 * the bar and removes the overlay entries for that point.
 */
#include "Codebase/Unit/UnitCore.h"

#include <gtest/gtest.h>

#include "Codebase/Arena.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/HealthBarLayout.h"
#include "Codebase/UI/HudFixture.h"

using namespace Tests;
using Codebase::Unit::UnitCore;

namespace {

TEST(UnitCore, StatLookupTakesTheFirstOfATypeAndReadsAMissingOneAsZero) {
    UnitCore unit;
    // The first stat counts with its modifier, 4 + 1 = 5. The second of the same type is ignored;
    // adding both would give 14.
    unit.Stats = {MakeStat(StatType::Damage, 4), MakeStat(StatType::Damage, 9)};
    unit.Stats[0]->Modifiers->push_back(MakeModifier("edge", StatType::Damage, ModifierType::Flat, 1));
    EXPECT_EQ(unit.GetStatValue(StatType::Damage), 5.0);
    EXPECT_EQ(unit.GetStatValue(StatType::Health), 0.0);
}

TEST(UnitCore, ExactlyZeroHealthIsDeadAndAnyPositiveHealthAlive) {
    UnitCore unit;
    // The limit is exactly 0 with no tolerance: even 1e-300 is alive.
    for (double health : {-1.0, 0.0, 1e-300}) {
        unit.CurrentHealth = health;
        EXPECT_EQ(unit.IsDead(), health <= 0.0) << health;
    }
}

// Two units on the HUD fixture's overlay; `shared` hangs its bar from the first unit's point.
class UnitHealthBarTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        first = &MakeUnit("First");
        second = &MakeUnit("Second");
        point = &Point("BarPoint", Vector3(0, 2, 10)).GetTransform();
        // `second` gets no point here; the sharing test assigns it the same one.
        first->HealthBarPoint = point;
    }

    UnitCore& MakeUnit(const std::string& name) { return scene.CreateObject(name).AddComponent<UnitCore>(); }
    // How many overlay entries follow `p`.
    std::size_t EntriesOver(const Engine::Scene::Transform& p) const {
        std::size_t n = 0;
        for (const auto& t : overlay->Targets()) {
            // Compares addresses, so another transform at the same position does not count.
            n += t.target.Get() == &p ? 1 : 0;
        }
        return n;
    }

    UnitCore* first = nullptr;
    UnitCore* second = nullptr;
    Engine::Scene::Transform* point = nullptr;
};

TEST_F(UnitHealthBarTest, SetUpPutsOneBarOverThePointAndDisposeTakesItAwayOnceAndForAll) {
    const auto barTemplate = Codebase::UI::HealthBarLayout::Bar(false);
    for (int life = 0; life < 2; ++life) {  // a pooled enemy goes through this every time it spawns
        SCOPED_TRACE(life);
        first->SetupHealthBar(barTemplate);
        // A Ref turns false once its object is destroyed, so it can be tested safely after
        // Dispose, where a plain pointer would dangle.
        Engine::Scene::Ref<Codebase::UI::HealthBar> bar(first->HealthBar.Get());
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->Unit(), first);
        ASSERT_EQ(overlay->Targets().size(), 1u);
        EXPECT_EQ(overlay->Targets()[0].target.Get(), point);
        EXPECT_EQ(&overlay->Targets()[0].uiElement->GetGameObject(), &bar->GetGameObject());

        first->Dispose();
        // The removal is checked after a step, not straight after Dispose.
        Step();
        EXPECT_TRUE(overlay->Targets().empty());
        EXPECT_FALSE(bar) << "destroyed with its unit's disposal";
        first->Dispose();
        Step();
        EXPECT_TRUE(overlay->Targets().empty()) << "a second disposal is harmless";
    }
}

TEST_F(UnitHealthBarTest, TwoUnitsSharingOnePointBothLoseTheirEntriesWhenEitherIsDisposed) {
    // Dispose clears the overlay by the followed point and not by bar, so units that share a point
    // affect each other: the first unit's bar survives but is no longer tracked.
    second->HealthBarPoint = point;
    const auto barTemplate = Codebase::UI::HealthBarLayout::Bar(false);
    first->SetupHealthBar(barTemplate);
    second->SetupHealthBar(barTemplate);
    EXPECT_EQ(EntriesOver(*point), 2u);

    second->Dispose();
    Step();
    EXPECT_EQ(EntriesOver(*point), 0u);
    EXPECT_TRUE(first->HealthBar) << "only the disposed unit's bar is destroyed";
    EXPECT_FALSE(second->HealthBar);
}

}  // namespace

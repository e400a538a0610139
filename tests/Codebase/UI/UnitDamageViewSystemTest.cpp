/*
 * Checks the damage numbers that pop up where a hit lands. Create makes two objects for a hit, a
 * free-standing anchor at the hit point and a view that the overlay keeps over it, and the tests
 * read both back from the newest overlay entry. The view lives about one second and the anchor
 * about three, so the object count falls in two stages. Further tests cover text, colour and
 * fading, the failing inputs, and whether the overlay's list stays bounded under a long run of
 * hits.
 */
#include "Codebase/UI/UnitDamageViewSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Codebase/UI/DamageNumberLayout.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/Unit/UnitCore.h"
#include "Engine/Scene/Log.h"
#include "HudFixture.h"

using namespace Engine::Scene;
using Codebase::Core::World;
using Codebase::Enemy::WeaponType;
using Codebase::UI::DamageNumberLayout;
using Codebase::UI::UnitDamageView;
using Codebase::UI::UnitDamageViewSystem;
using Codebase::Unit::HitData;
using Codebase::Unit::UnitCore;

namespace {

const Vector4 White(1.0f);

class UnitDamageViewSystemTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        numbers = &scene.CreateObject("DamageNumbers").AddComponent<UnitDamageViewSystem>();
        numbers->template_ = DamageNumberLayout::Number();
        enemy = &scene.CreateObject("Enemy").AddComponent<UnitCore>();
        // The two units stand well apart, so an anchor placed by the wrong one would miss its
        // expected position by far more than the tolerance.
        enemy->GetTransform().SetPosition(Vector3(10.0f, 2.0f, 20.0f));
        player->GetTransform().SetPosition(Vector3(-4.0f, 0.0f, 8.0f));
    }

    // Builds a hit from the opposite side: the enemy strikes the player, and the player strikes
    // any other target. The side is told by the object's name, so the player's object must be
    // called "Player".
    HitData HitOn(UnitCore& target, WeaponType type = WeaponType::Cutting) {
        HitData hit;
        hit.Source = target.GetGameObject().Name() == "Player" ? enemy : static_cast<UnitCore*>(player);
        hit.Target = target;
        hit.DamageType = type;
        return hit;
    }
    // The anchor and the view of the newest entry of the overlay.
    Transform& LastAnchor() const { return *overlay->Targets().back().target; }
    // Both accessors take back() of the list, which is undefined when it is empty, so they are for
    // use after a Create that succeeded.
    UnitDamageView& LastView() const {
        return overlay->Targets().back().uiElement->GetGameObject().RequireComponent<UnitDamageView>();
    }

    UnitDamageViewSystem* numbers = nullptr;
    UnitCore* enemy = nullptr;
};

TEST_F(UnitDamageViewSystemTest, HitsOnEnemiesAndOnThePlayerCycleTheirOffsetsIndependently) {
    // The offsets from the unit's position in the order they are used; after the fourth the cycle
    // starts again.
    const Vector3 fan[] = {
        {-1.2f, -1.0f, 0.0f}, {1.2f, -1.0f, 0.0f}, {-1.2f, -1.0f, -1.2f}, {1.2f, -1.0f, -1.2f}};
    struct Row {
        bool onPlayer;
        // The third hit is the first on the player and expects offset 0; a counter shared by both
        // sides would give 2. The seventh row is the fifth hit on the enemy and wraps back to 0.
        int expectedOffset;
    } rows[] = {{false, 0}, {false, 1}, {true, 0}, {false, 2}, {true, 1}, {false, 3}, {false, 0}, {true, 2}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        UnitCore& target = rows[i].onPlayer ? static_cast<UnitCore&>(*player) : *enemy;
        numbers->Create(HitOn(target), 10.0, 0.0);
        const Vector3 expected = target.GetTransform().Position() + fan[rows[i].expectedOffset];
        const Vector3 anchor = LastAnchor().Position();
        EXPECT_NEAR(glm::distance(anchor, expected), 0.0f, 1e-5) << "hit " << i;
        EXPECT_EQ(LastAnchor().GetGameObject().Name(), "DamageViewAnchor");
        // No parent, or the anchor would be carried along when the unit moves.
        EXPECT_EQ(LastAnchor().Parent(), nullptr);
    }
}

TEST_F(UnitDamageViewSystemTest, TheNumberStaysWhereTheHitLandedWhenTheUnitMovesOn) {
    numbers->Create(HitOn(*enemy), 3.0, 0.0);
    const Vector3 landed = LastAnchor().Position();
    enemy->GetTransform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(LastAnchor().Position(), landed);
}

TEST_F(UnitDamageViewSystemTest, TheTextIsTheWeaponIconDirectlyFollowedByTheFormattedDamage) {
    numbers->Create(HitOn(*enemy, WeaponType::Magic), 1234.0, 0.0);
    // Thousands are shortened to K with two decimals, while a whole number such as 7 below gets no
    // decimals. No space separates the icon tag from the number.
    EXPECT_EQ(LastView().field->text, "<sprite name=wt_Magic>1.23K");
    numbers->Create(HitOn(*enemy, WeaponType::Stabbing), 7.0, 0.0);
    EXPECT_EQ(LastView().field->text, "<sprite name=wt_Stabbing>7");
}

TEST_F(UnitDamageViewSystemTest, AResistAboveSixTenthsShowsInefficientForEnemyAndPlayerAlike) {
    struct Row {
        // The limit is strict and compared in double, so 0.6 still counts as ordinary and 0.61
        // does not. A hit on the player can bring a negative value: 12 damage cut to 5 gives 1 -
        // 12 / 5 = -1.4.
        double resist;
        bool onPlayer;
        const char* expected;
    } rows[] = {
        {0.6, false, "white"},
        {0.6, true, "player"},
        {0.61, false, "inefficient"},
        {0.61, true, "inefficient"},
        // An armour resist authored as 0.6 is a float: widened, it lies just above 0.6.
        {static_cast<double>(0.6f), false, "inefficient"},
        {-1.4, true, "player"},
        {0.0, false, "white"},
    };
    for (const Row& row : rows) {
        UnitCore& target = row.onPlayer ? static_cast<UnitCore&>(*player) : *enemy;
        numbers->Create(HitOn(target), 5.0, row.resist);
        const UnitDamageView& view = LastView();
        const std::string expected = row.expected;
        // Compared with the colours held by the view itself, so changing them in the layout does
        // not break the test.
        const Vector4 colour = expected == "white"    ? White
                               : expected == "player" ? view.playerColor
                                                      : view.inefficientColor;
        EXPECT_EQ(view.field->color, colour)
            << "resist " << row.resist << (row.onPlayer ? " on the player" : "");
        EXPECT_FLOAT_EQ(view.Timer(), 1.0f);
    }
}

TEST_F(UnitDamageViewSystemTest, ANumberIsOpaqueHalfASecondFadesAQuarterAndGoesAfterOneSecond) {
    numbers->Create(HitOn(*enemy), 5.0, 0.0);
    Ref<UnitDamageView> view(LastView());
    const float dt = 0.05f;
    struct Row {
        float at;  // seconds since the hit
        // The alpha falls from 1 to 0 between 0.5 s and 0.75 s, which is 0.4 for each 0.1 s: 0.6
        // at 0.6 s and 0.2 at 0.7 s. From 0.75 s on the number is invisible but still exists.
        float alpha;
    } rows[] = {{0.05f, 1.0f}, {0.5f, 1.0f}, {0.6f, 0.6f}, {0.7f, 0.2f}, {0.75f, 0.0f}, {0.95f, 0.0f}};
    float clock = 0.0f;
    for (const Row& row : rows) {
        // The slack keeps rounding in the summed clock from adding a frame when the clock is a
        // hair under the row's time.
        while (clock < row.at - 1e-4f) {
            scene.Step(dt);
            clock += dt;
        }
        ASSERT_TRUE(view) << "at " << row.at;
        EXPECT_NEAR(view->canvasGroup->alpha, row.alpha, 1e-4) << "at " << row.at;
    }
    scene.Step(dt);  // timer at about 0: still there, or gone the frame it falls below 0
    scene.Step(dt);
    EXPECT_FALSE(view);
}

TEST_F(UnitDamageViewSystemTest, AMissingWeaponStyleFailsButTheHalfMadeViewAndItsAnchorStillGo) {
    // The enum value serves as the index, so the styles must stand in enum order.
    icons->WeaponTypeStyles.erase(icons->WeaponTypeStyles.begin() + static_cast<int>(WeaponType::Buckshot));
    const std::size_t before = scene.ObjectCount();
    EXPECT_THROW(numbers->Create(HitOn(*enemy, WeaponType::Buckshot), 5.0, 0.0), std::logic_error);
    // The two objects are the anchor and the view: both are already made when the style lookup
    // throws, so Create does not undo them and they have to expire by themselves.
    EXPECT_EQ(scene.ObjectCount(), before + 2);
    Step(2);
    EXPECT_EQ(scene.ObjectCount(), before + 1);  // the view destroyed itself in its first late step
    // Together with the two steps before it this is 182 frames, enough for the anchor's three
    // seconds.
    Step(180);
    EXPECT_EQ(scene.ObjectCount(), before);
    EXPECT_TRUE(overlay->Targets().empty());
}

TEST_F(UnitDamageViewSystemTest, AHitWithoutATargetOrWithoutOffsetsMakesNothing) {
    const std::size_t before = scene.ObjectCount();
    EXPECT_THROW(numbers->Create(HitData{}, 5.0, 0.0), std::invalid_argument);
    // The offsets are checked before anything is created, as the target is, so the object count
    // stays the same after both failures.
    numbers->offsets.clear();
    EXPECT_THROW(numbers->Create(HitOn(*enemy), 5.0, 0.0), std::logic_error);
    EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(UnitDamageViewSystemTest, WithoutTheOverlayServiceTheLookupNamesIt) {
    // Empties the service registry but leaves the scene and its units alive, so the overlay lookup
    // is what fails.
    World::Clear();
    try {
        numbers->Create(HitOn(*enemy), 5.0, 0.0);
        FAIL() << "expected the missing-service error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[GameContext] No service found for type DynamicWorldCanvas");
    }
}

// Two hits a frame for 5000 frames: the overlay list holds at most what is alive on screen and
// empties once the last numbers are gone.
TEST_F(UnitDamageViewSystemTest, TenThousandHitsKeepTheOverlayListBoundedByWhatIsOnScreen) {
    const std::size_t baseline = scene.ObjectCount();
    constexpr int HitsPerFrame = 2;
    // A number lives one second (61 frames at most), its anchor three.
    constexpr std::size_t MaxEntries = HitsPerFrame * 62;
    // A hit leaves one view and one anchor, so the limit is 2 × 62 = 124 views plus 2 × 182 = 364
    // anchors, 488 objects.
    constexpr std::size_t MaxObjects = HitsPerFrame * (62 + 182);
    std::size_t peakEntries = 0;
    std::size_t peakObjects = 0;
    Log::Capture log;
    for (int frame = 0; frame < 5000; ++frame) {
        for (int h = 0; h < HitsPerFrame; ++h) {
            // With two hits a frame `h` is 0 or 1, so one hit lands on the player and one on the
            // enemy.
            numbers->Create(HitOn(h % 3 == 0 ? static_cast<UnitCore&>(*player) : *enemy), 12.5, 0.2);
        }
        Step();
        peakEntries = std::max(peakEntries, overlay->Targets().size());
        peakObjects = std::max(peakObjects, scene.ObjectCount() - baseline);
    }
    EXPECT_LE(peakEntries, MaxEntries);
    EXPECT_GE(peakEntries, HitsPerFrame * 55u);  // the numbers did live their second
    EXPECT_LE(peakObjects, MaxObjects);
    // Longer than the 182 frames allowed for an anchor, so the last ones have gone too.
    Step(200);
    EXPECT_TRUE(overlay->Targets().empty());
    EXPECT_EQ(scene.ObjectCount(), baseline);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace

#include "Codebase/UI/HintsView.h"

#include <gtest/gtest.h>

#include "Codebase/Arena.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/LayoutBuilder.h"
#include "Engine/UI/EventSystem.h"

using Codebase::UI::HintsView;

namespace {

// The hints lie over the joystick's resting place: the pad is out of sight until they go, on a
// first run only.
TEST(HintsView, AFirstRunHidesTheRestingPadUntilTheHintsGoAndALaterRunShowsNoHints) {
    for (const bool seenBefore : {false, true}) {
        SCOPED_TRACE(seenBefore ? "seen before" : "first run");
        Tests::Arena arena;
        if (seenBefore) {
            arena.store.SetString(HintsView::SeenKey, "True");
        }
        arena.Load();
        arena.Step();
        auto* hints = arena.scene->FindObjectOfType<HintsView>();
        auto& joystick = Codebase::Core::World::Require<Codebase::Player::Input::Joystick>();
        ASSERT_NE(hints, nullptr);
        EXPECT_EQ(hints->Showing(), !seenBefore);
        EXPECT_EQ(joystick.pad->GetGameObject().ActiveSelf(), seenBefore);
        // A screen that holds the world (pause menu, inventory, ad) keeps the hints out of sight.
        ASSERT_TRUE(hints->fade);
        arena.scene->RequestPause();
        arena.Step();
        EXPECT_EQ(hints->fade->alpha, 0.0f);
        arena.scene->ReleasePause();
        arena.Step();
        EXPECT_EQ(hints->fade->alpha, 1.0f);
        // A finger brings the pad up under it; lifted, the pad does not rest under the hints.
        Engine::UI::EventSystem::PointerDown(*arena.scene, 0, {300.0f, 760.0f});
        arena.Step();
        EXPECT_TRUE(joystick.pad->GetGameObject().ActiveSelf());
        Engine::UI::EventSystem::PointerUp(*arena.scene, 0, {300.0f, 760.0f});
        arena.Step();
        EXPECT_EQ(joystick.pad->GetGameObject().ActiveSelf(), seenBefore);

        arena.Run(HintsView::ShowSeconds + 0.5f);
        EXPECT_FALSE(hints->Showing());
        EXPECT_TRUE(joystick.pad->GetGameObject().ActiveSelf()) << "the pad is back once the hints go";
    }
}

// While no spot of the card keeps clear of the fight, it all but vanishes (below what covers
// anything), and comes back once one does.
TEST(HintsView, TheCardFadesWhileItCannotKeepOffTheFight) {
    Tests::Arena arena;
    arena.Load();
    arena.Step();
    auto* hints = arena.scene->FindObjectOfType<HintsView>();
    ASSERT_TRUE(hints != nullptr && hints->Showing() && hints->placement);
    Codebase::UI::ClearOfFight& clear = *hints->placement;
    const struct {
        const char* name;
        Codebase::UI::Placement spot;
        float alpha;
    } rows[] = {
        {"a spot clear of the creature", Codebase::UI::Placement::FromTop({100.0f, 50.0f}, 0.0f, 0.0f), 1.0f},
        {"only a spot over the whole screen", Codebase::UI::Placement::Fill(), HintsView::CoveringAlpha},
        {"a clear one again", Codebase::UI::Placement::FromTop({100.0f, 50.0f}, 0.0f, 0.0f), 1.0f},
    };
    for (const auto& row : rows) {
        clear.spots = {row.spot};
        arena.Step();
        EXPECT_FLOAT_EQ(hints->fade->alpha, row.alpha) << row.name;
    }
}

}  // namespace

/*
 * Plays the rewarded-ad offer by game time in an AdArena and reads the view's widgets. One test
 * goes from before an ad is ready, through the countdown, to after the offer is withdrawn; the
 * other asks ClearOfFight whether the shown offer covers a body. Game time only runs forward, so
 * checkpoints must be in rising order.
 */
#include "Codebase/Integrations/Ads/AdView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Codebase/Integrations/Ads/AdArena.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/UI/ClearOfFight.h"

namespace {

using Codebase::UI::ClearOfFight;
using Tests::AdArena;

TEST(AdView, ShowsTheAmountTheSecondsLeftTheFillAndAPulsingIcon) {
    AdArena ads;
    ads.Load();
    ads.RunUntil(10.0f);
    ads.View().Click();
    ads.arena.Step();
    EXPECT_FALSE(ads.network.Showing()) << "a click with no ad ready does nothing";
    EXPECT_TRUE(ads.RewardedStates().empty());

    ads.RunUntil(123.1f);
    ASSERT_TRUE(ads.ButtonShown());
    auto& view = ads.View();
    // The phase advances twice as fast as the game clock while the button shows.
    const float firstPhase = view.ScaleTimer();
    const float firstAt = ads.Now();
    EXPECT_GT(firstPhase, 0.0f);
    struct Expect {
        float at;
        const char* seconds;
        float fill;
    };
    // A fill of 29.9 of 30 s at 123.1 puts the end at 153.0, which leaves 19.6 s at 133.4 and 0.4
    // s at 152.6. The label rounds to the nearest second: 19.6 reads "20" and 0.4 reads "0".
    for (const Expect& e : {Expect{123.1f, "30", 29.9f / 30.0f}, Expect{133.4f, "20", 19.6f / 30.0f},
                            Expect{152.6f, "0", 0.4f / 30.0f}}) {
        ads.RunUntil(e.at);
        SCOPED_TRACE("at " + std::to_string(e.at));
        EXPECT_EQ(view.value->text, "5");
        EXPECT_EQ(view.timerText->text, e.seconds);
        EXPECT_NEAR(view.timer->fillAmount, e.fill, 0.01f);
        const auto& styles = Codebase::Core::World::Require<Codebase::Player::IconStyleConfig>();
        EXPECT_EQ(view.icon->sprite, styles.StyleFor(Tests::StatType::Health).Sprite);
        EXPECT_NEAR(view.ScaleTimer() - firstPhase, 2.0f * (ads.Now() - firstAt), 0.01f);
        // The scale swings between 0.9 and 1.1 in x and y alone.
        const float s = 1.0f + 0.1f * std::sin(view.ScaleTimer());
        EXPECT_FLOAT_EQ(view.icon->GetTransform().LocalScale().x, s);
        EXPECT_FLOAT_EQ(view.icon->GetTransform().LocalScale().y, s);
        EXPECT_FLOAT_EQ(view.icon->GetTransform().LocalScale().z, 1.0f);
    }
    ads.RunUntil(155.0f);
    EXPECT_FALSE(ads.ButtonShown());
    const float phase = view.ScaleTimer();
    ads.RunUntil(170.0f);
    EXPECT_FALSE(ads.ButtonShown());
    EXPECT_NEAR(view.ScaleTimer(), phase, 0.05f) << "the pulse stands still while hidden";
}

TEST(AdView, TheShownOfferCoversNeitherTheCreatureNorAnEnemyInReach) {
    AdArena ads;
    ads.Load();
    ads.RunUntil(123.1f);
    ASSERT_TRUE(ads.ButtonShown());
    // With no bodies at all, the zero below would hold without proving a thing.
    ASSERT_FALSE(ClearOfFight::FightBodies(*ads.arena.scene).empty()) << "the creature at least";
    EXPECT_EQ(ClearOfFight::CoveredBodies(*ads.arena.scene), 0);
}

}  // namespace

/*
 * Tests the rewarded-ad cycle against the game clock: SDK start, countdown, load, offer, showing,
 * reward and closing, along with failures and payments. Most tests hand Play a timeline whose rows
 * advance the arena to a time, optionally act, and then check the user model, the network's
 * counters or the analytics states. The quick network's fixed durations make the expected times
 * simple sums. While an ad is up the game clock stands still, so a row that opens one must also
 * close it, or a later row must do so before the time moves on.
 */
#include "Codebase/Integrations/Ads/AdsInitialize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Codebase/Integrations/Ads/AdArena.h"
#include "Engine/Scene/Log.h"

using ::testing::ElementsAre;
using Tests::AdArena;

namespace {

// One row of a timeline: at this game time, do something (or nothing), then check the state.
struct Row {
    float at;
    const char* what;
    // May be null for a row that just waits and checks.
    std::function<void(AdArena&)> act;
    // Must be set: Play calls it without testing, and calling an empty std::function throws.
    std::function<void(AdArena&)> check;
};

// Calls Load itself, so the caller must not have done so. Rows have to be in rising order of time,
// because the clock cannot go back; a row with the time of the one before it runs without an
// ordinary wait between them.
void Play(AdArena& ads, const std::vector<Row>& rows) {
    ads.Load();
    for (const Row& row : rows) {
        ads.RunUntil(row.at);
        SCOPED_TRACE(std::string("at ") + std::to_string(row.at) + " s: " + row.what);
        if (row.act) {
            row.act(ads);
        }
        row.check(ads);
    }
}

int Offers(AdArena& ads) {
    return ads.Ads().Counts().Offers;
}

TEST(AdsInitialize, OffersLoadWatchAndHideFollowTheTimeline) {
    AdArena ads;
    // Lives outside the rows because two of them share it: the row at 245.2 s stores the count,
    // and the one at 250 s uses it to skip the states of earlier ads.
    std::size_t statesBefore = 0;
    Play(ads,
         {
             {1.9f, "the SDK is still starting", nullptr,
              [](AdArena& a) {
                  EXPECT_FALSE(a.network.Initialized());
                  EXPECT_TRUE(a.network.HasUserConsent());
                  EXPECT_FALSE(a.network.DoNotSell());
                  EXPECT_FALSE(a.network.AgeRestrictedUser());
              }},
             {2.2f, "ready; the attribution id became the user id", nullptr,
              [](AdArena& a) {
                  EXPECT_TRUE(a.network.Initialized());
                  EXPECT_EQ(a.network.UserId().size(), 32u);
              }},
             {121.9f, "no load before 120 s after the SDK was ready", nullptr,
              [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 0); }},
             {122.1f, "the first load is requested, nothing offered yet", nullptr,
              [](AdArena& a) {
                  // The counter rises when a load is requested, not when it finishes. The load
                  // takes another second, hence no button yet.
                  EXPECT_EQ(a.network.LoadRequests(), 1);
                  EXPECT_TRUE(a.User().Requested);
                  EXPECT_FALSE(a.ButtonShown());
              }},
             {123.1f, "loaded: the offer shows at once", nullptr,
              [](AdArena& a) {
                  EXPECT_TRUE(a.User().AdLoaded);
                  EXPECT_TRUE(a.User().OfferedReward);
                  EXPECT_EQ(a.User().CurrentRewardKey, "Health");
                  EXPECT_DOUBLE_EQ(a.User().CurrentRewardValue, 5.0);
                  EXPECT_TRUE(a.ButtonShown());
                  EXPECT_THAT(a.RewardedStates(), ElementsAre("loaded"));
              }},
             {152.9f, "still visible just before 30 s", nullptr,
              [](AdArena& a) { EXPECT_TRUE(a.ButtonShown()); }},
             {153.1f, "hidden after 30 s, the ad stays loaded", nullptr,
              [](AdArena& a) {
                  EXPECT_FALSE(a.ButtonShown());
                  // Since the ad survives the hidden offer, the next offer at 183 s can reuse it,
                  // and the request count stays at 1.
                  EXPECT_TRUE(a.User().AdLoaded);
                  EXPECT_EQ(Offers(a), 1);
              }},
             {182.9f, "no second offer before 60 s", nullptr, [](AdArena& a) { EXPECT_EQ(Offers(a), 1); }},
             {183.1f, "a fresh offer 60 s after the first, with no new load", nullptr,
              [](AdArena& a) {
                  EXPECT_EQ(Offers(a), 2);
                  EXPECT_TRUE(a.ButtonShown());
                  EXPECT_EQ(a.network.LoadRequests(), 1);
              }},
             {184.0f, "watched to the end: one bonus, then watched and total",
              [](AdArena& a) {
                  // Press opens the ad and pauses the world. WatchTo then steps frames until the
                  // ad has earned its reward, plus one more frame that delivers it; the ad itself
                  // stays up until the next row closes it.
                  a.Press();
                  EXPECT_TRUE(a.arena.scene->WorldPaused());
                  a.WatchTo();
              },
              [](AdArena& a) {
                  EXPECT_EQ(a.RewardedModifiers(), 1);
                  const auto& bonus = a.HealthModifiers().back();
                  EXPECT_EQ(bonus->ModifierType, Tests::ModifierType::Flat);
                  EXPECT_EQ(bonus->Source, Tests::ModifierSource::Enemy);
                  EXPECT_FLOAT_EQ(bonus->Value, 5.0f);
                  EXPECT_EQ(a.User().RewardedWatchTimes->Value(), 1);
                  EXPECT_THAT(a.RewardedStates(),
                              ElementsAre("loaded", "displayed:Health", "paid", "watched:Health", "total:1"));
                  EXPECT_FALSE(a.ButtonShown()) << "the button goes at once";
                  // The frames stepped during the 5 s ad do not advance the game clock, which is
                  // why the next row can use the same time.
                  EXPECT_NEAR(a.Now(), 184.0f, 0.05f) << "the world stood still while the ad played";
              }},
             {184.0f, "closed: hidden, the world runs again", [](AdArena& a) { a.Close(); },
              [](AdArena& a) {
                  EXPECT_FALSE(a.arena.scene->WorldPaused());
                  EXPECT_FALSE(a.User().AdLoaded);
                  EXPECT_FALSE(a.User().Requested);
                  EXPECT_FLOAT_EQ(a.User().LoadingDelay->Value(), 1.0f);
                  EXPECT_EQ(a.RewardedStates().back(), "hidden");
              }},
             {243.9f, "after a watched ad the countdown restarted at 60 s", nullptr,
              [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 1); }},
             {245.2f, "the next ad loaded and is offered", nullptr,
              [&](AdArena& a) {
                  // The countdown restarted at 184 s, so the request falls at about 244 s, and the
                  // ad is loaded and offered a second later.
                  EXPECT_EQ(a.network.LoadRequests(), 2);
                  EXPECT_EQ(Offers(a), 3);
                  statesBefore = a.RewardedStates().size();
              }},
             {250.0f, "closed before the end: hidden only",
              [](AdArena& a) {
                  // Without WatchTo the ad never completes, so closing it brings no watched or
                  // total state and no bonus.
                  a.Press();
                  a.Close();
              },
              [&](AdArena& a) {
                  const auto states = a.RewardedStates();
                  // Compares just the states added since the previous row; the cast gives the
                  // iterator the signed offset it expects.
                  EXPECT_THAT(std::vector<std::string>(states.begin() + static_cast<long>(statesBefore),
                                                       states.end()),
                              ElementsAre("displayed:Health", "paid", "hidden"));
                  EXPECT_EQ(a.RewardedModifiers(), 1);
                  EXPECT_EQ(a.User().RewardedWatchTimes->Value(), 1);
                  EXPECT_FALSE(a.ButtonShown()) << "no ad is loaded any more";
                  // An early close does not restart the countdown. It has been running since the
                  // offer at about 245 s, so the next load comes near 305 s and not 60 s after the
                  // close at 250 s.
                  EXPECT_EQ(a.Ads().Counts().HiddenWithoutReward, 1);
              }},
             {304.9f, "the offer's countdown went on: no load before it ran out", nullptr,
              [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 2); }},
             {305.3f, "then the next load", nullptr,
              [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 3); }},
         });
}

TEST(AdsInitialize, ASlowSdkStartDelaysTheFirstLoadByTheSameTime) {
    // Two start times show that the countdown begins when the SDK is ready: the first loads are
    // due at 122 s and 150 s, and a countdown from the start of the game would give 120 s for
    // both.
    for (const float initSeconds : {2.0f, 30.0f}) {
        SCOPED_TRACE("SDK start " + std::to_string(initSeconds) + " s");
        auto settings = Tests::QuickNetwork();
        settings.InitSeconds = initSeconds;
        AdArena ads(settings);
        const float first = initSeconds + 120.0f;
        Play(ads,
             {{first - 0.1f, "not yet", nullptr, [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 0); }},
              {first + 0.1f, "now", nullptr, [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 1); }}});
    }
}

TEST(AdsInitialize, FailedLoadsBackOffByLoadingDelayUpTo64Seconds) {
    // A fill rate of 0 makes the loads fail, so the timeline consists of retries alone.
    AdArena ads(Tests::QuickNetwork(0.0f));
    // Builds the check for one row. The inner lambda copies the three numbers, because it runs
    // inside Play, long after this call has returned.
    auto attempts = [](int tries, float delay, int requests) {
        return [=](AdArena& a) {
            EXPECT_EQ(a.User().RewardedTryAttempt->Value(), tries);
            EXPECT_FLOAT_EQ(a.User().LoadingDelay->Value(), delay);
            EXPECT_EQ(a.network.LoadRequests(), requests);
            // Both flags must be down after a failure: nothing is loaded, and no request is
            // pending that could hold up the next retry.
            EXPECT_FALSE(a.User().Requested || a.User().AdLoaded);
        };
    };
    // Each load takes 1 s; each retry waits the delay the last failure set, and starts on the frame
    // after the wait runs out, so every round comes about a frame later.
    Play(ads, {
                  {123.1f, "first failure", nullptr, attempts(1, 2.0f, 1)},
                  {124.9f, "waiting 2 s", nullptr, attempts(1, 2.0f, 1)},
                  {126.1f, "second failure", nullptr, attempts(2, 4.0f, 2)},
                  {131.1f, "third", nullptr, attempts(3, 8.0f, 3)},
                  {140.1f, "fourth", nullptr, attempts(4, 16.0f, 4)},
                  {157.1f, "five failures: 5 and 32", nullptr, attempts(5, 32.0f, 5)},
                  {188.9f, "waiting 32 s", nullptr, attempts(5, 32.0f, 5)},
                  {190.2f, "sixth: 64", nullptr, attempts(6, 64.0f, 6)},
                  {255.2f, "seventh: still 64, the count goes on", nullptr, attempts(7, 64.0f, 7)},
              });
    // The delay doubles with each failure until it reaches 64. The first load fails at 123 s, the
    // retry starts at 125 and fails at 126, the next starts at 130 and fails at 131, and so on
    // through 140, 157, 190 and 255 s, which makes seven.
    EXPECT_EQ(ads.Ads().Counts().LoadFailures, 7);
    EXPECT_EQ(ads.Ads().Counts().Offers, 0);
}

TEST(AdsInitialize, AFailedDisplayEndsTheOfferAndRestartsTheCountdownAt60) {
    AdArena ads;
    Play(ads, {
                  {50.0f, "showing with nothing loaded fails",
                   [](AdArena& a) {
                       // A count other than zero, so that the reset checked below is visible.
                       a.User().RewardedTryAttempt->SetValue(3);
                       // Goes straight to the network, since the button does nothing without a
                       // loaded ad. The step after it delivers the failure.
                       a.network.ShowRewardedAd(a.config.RewardedAdUnitId);
                       a.arena.Step();
                   },
                   [](AdArena& a) {
                       EXPECT_EQ(a.RewardedStates().back(), "display_failed");
                       EXPECT_EQ(a.User().RewardedTryAttempt->Value(), 0);
                       // The count and the delay go back to their starting values, and the
                       // countdown begins again at 60 s: the load comes at 50 + 60 = 110 s instead
                       // of the 122 s it was due.
                       EXPECT_FLOAT_EQ(a.User().LoadingDelay->Value(), 1.0f);
                       EXPECT_FALSE(a.User().OfferedReward);
                   }},
                  {109.9f, "60 s from the failure, not 120 from the start", nullptr,
                   [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 0); }},
                  {110.2f, "", nullptr, [](AdArena& a) { EXPECT_EQ(a.network.LoadRequests(), 1); }},
              });
}

TEST(AdsInitialize, PaidImpressionsAddUpIn32BitFloatsAndReachBothSdks) {
    AdArena ads;
    ads.Load();
    ads.arena.Step();
    Engine::Sdk::AdInfo info;
    info.AdFormat = "REWARDED";
    info.NetworkName = "Net";
    info.NetworkPlacement = "the network's own";
    info.Placement = "menu";
    info.CreativeIdentifier = "c1";
    Engine::Scene::Log::Capture log;
    // Calls the payment handler directly, so two chosen amounts can be fed in without playing an
    // ad.
    for (const double revenue : {0.01, 0.03}) {
        info.Revenue = revenue;
        ads.Ads().OnRewardedAdRevenuePaidEvent(ads.config.RewardedAdUnitId, info);
    }
    EXPECT_EQ(ads.User().impressions->Value(), 2);
    EXPECT_NEAR(ads.User().adRevenue->Value(), 0.04f, 1e-6f);
    // Revenue per thousand impressions: 0.04 / 2 * 1000 = 20. The sums are floats, hence the
    // tolerances.
    EXPECT_NEAR(ads.User().ecpm->Value(), 20.0f, 1e-3f);
    EXPECT_THAT(ads.RewardedStates(), ElementsAre("paid", "paid"));

    // A payment adds two lines, the revenue record and then the event with its token, so indices 2
    // and 3 belong to the second payment, the one of 0.03.
    ASSERT_EQ(ads.attribution.Lines().size(), 4u);
    // The ordered variant keeps the keys as they were written, so the dump below can check their
    // order too; the default json type would sort them.
    const auto record = nlohmann::ordered_json::parse(ads.attribution.Lines()[2]);
    EXPECT_EQ(record["source"], Engine::Sdk::AttributionSdk::AdRevenueSourceMediation);
    EXPECT_DOUBLE_EQ(record["revenue"].get<double>(), 0.03);
    EXPECT_EQ(record["currency"], "USD");
    EXPECT_EQ(record["partnerParameters"].dump(),
              R"({"AdFormat":"REWARDED","NetworkName":"Net","NetworkPlacement":"menu","Placement":"menu",)"
              R"("CreativeIdentifier":"c1"})");
    EXPECT_EQ(nlohmann::json::parse(ads.attribution.Lines()[3])["token"], ads.config.AdRevenueEventToken);

    const auto report = nlohmann::json::parse(ads.arena.analytics.Lines().back());
    EXPECT_EQ(report["name"], "ad_revenue");
    EXPECT_EQ(report["params"]["adUnit"], ads.config.RewardedAdUnitId);
    EXPECT_EQ(report["params"]["placementName"], "menu");
    EXPECT_EQ(report["params"]["placementId"], "c1");

    std::vector<std::string> revenueLines;
    for (const std::string& line : log.Debugs()) {
        if (line.find("reported ad revenue") != std::string::npos) {
            revenueLines.push_back(line);
        }
    }
    // For one payment the attribution SDK is told before the analytics SDK, and the first payment
    // is finished before the second begins.
    EXPECT_THAT(revenueLines, ElementsAre("AttributionSdk: reported ad revenue 0.01 USD",
                                          "AnalyticsSdk: reported ad revenue 0.01 USD",
                                          "AttributionSdk: reported ad revenue 0.03 USD",
                                          "AnalyticsSdk: reported ad revenue 0.03 USD"));
}

TEST(AdsInitialize, TheOfferLineNamesTheTiersAndTheDrawFollowsThem) {
    AdArena ads;
    // A second tier whose only stat is attack range, worth 2.
    ads.arena.level["rewarded"]["rewardChances"].push_back({{{"type", "AttackRange"}, {"weight", 1}}});
    // The new pool holds AttackRange alone, so the draw has one possible result, and this table
    // sets its amount to 2. Staying on the first tier would give Health and 5 instead.
    ads.arena.level["rewarded"]["rewardGpms"].push_back(
        {{{"type", "Health"}, {"weight", 9}}, {{"type", "AttackRange"}, {"weight", 2}}});
    Engine::Scene::Log::Capture log;
    Play(ads, {{10.0f, "the spawners raised the tiers",
                [](AdArena& a) {
                    // Raised after Load but long before the offer at 123 s, so the result shows
                    // that the tiers are read when the reward is drawn.
                    a.User().PoolIndex->SetValue(1);
                    a.User().GpmIndex->SetValue(1);
                },
                [](AdArena&) {}},
               {123.1f, "offered from tier 1", nullptr, [](AdArena& a) {
                    EXPECT_EQ(a.User().CurrentRewardKey, "AttackRange");
                    EXPECT_DOUBLE_EQ(a.User().CurrentRewardValue, 2.0);
                }}});
    std::vector<std::string> offers;
    for (const std::string& line : log.Debugs()) {
        // A search from the end that is limited to position 0 tests whether the line starts with
        // this text.
        if (line.rfind("Offer reward", 0) == 0) {
            offers.push_back(line);
        }
    }
    EXPECT_THAT(offers, ElementsAre("Offer reward from pool 1 and gpm 1"));
}

TEST(AdsInitialize, WithoutAnAdSdkNothingStartsAndNothingFails) {
    // The plain Arena is used instead of AdArena, so no ad network, attribution SDK or SDK
    // settings are installed by this test.
    Tests::Arena arena;
    arena.Load();
    // Well past 123 s, when the quick network would have produced its first offer.
    arena.Run(200.0f);
    EXPECT_EQ(arena.scene->ErrorCount(), 0u);
    const auto* ads = Codebase::Core::World::Find<Codebase::Integrations::Ads::AdsInitialize>();
    // The component is still in the world; it stays idle instead of being left out.
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->Counts().Offers, 0);
}

}  // namespace

/*
 * Tests how the persisted user values start, load, notify and saturate, using a key-value store
 * that lives in memory. The fixture installs the store first, then each test builds a model and
 * calls Init, which fills the properties from their keys or from defaults. Values put into the
 * store must therefore be there before Init runs. The last test goes through a whole ad arena
 * instead, so the counters are raised by play time and ad notifications rather than by the test
 * itself.
 */
#include "Codebase/Analytics/UserModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include "Codebase/Integrations/Ads/AdArena.h"
#include "Engine/Reactive/Computed.h"
#include "Engine/Storage/KeyValueStore.h"

using Codebase::Analytics::UserModel;
using Engine::Storage::KeyValueStore;
using ::testing::HasSubstr;

namespace {

class UserModelTest : public ::testing::Test {
protected:
    // Declared before the scoped instance that refers to it, so it is built first and destroyed
    // last.
    KeyValueStore store{":memory:"};
    KeyValueStore::ScopedInstance installed{store};
};

TEST_F(UserModelTest, AFreshInstallHoldsTheDefaultsAndWritesNothing) {
    UserModel model;
    model.Init();

    EXPECT_EQ(model.Minutes->Value(), 0);
    EXPECT_EQ(model.Seconds->Value(), 0);
    EXPECT_EQ(model.Elapsed->Value(), 0.0f);
    EXPECT_TRUE(model.SoundEnabled->Value());
    EXPECT_TRUE(model.MusicEnabled->Value());
    EXPECT_TRUE(model.HapticsEnabled->Value());
    // The loops borrow raw pointers while the model keeps ownership. The key is printed on failure
    // because the line number alone would not tell which property was wrong.
    for (auto* var : {model.RewardedWatchTimes.get(), model.RewardedTryAttempt.get(), model.GpmIndex.get(),
                      model.PoolIndex.get(), model.impressions.get()}) {
        EXPECT_EQ(var->Value(), 0) << var->Key();
    }
    for (auto* var : {model.LoadingDelay.get(), model.adRevenue.get(), model.ecpm.get()}) {
        EXPECT_EQ(var->Value(), 0.0f) << var->Key();
    }
    EXPECT_FALSE(model.AdLoaded || model.Requested || model.OfferedReward);
    EXPECT_FALSE(model.CurrentRewardKey.has_value());
    EXPECT_EQ(model.CurrentRewardValue, 0.0);
    // Loading defaults must not count as a change: nothing is waiting to be written and nothing
    // has been flushed.
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(store.FlushCount(), 0u);
}

TEST_F(UserModelTest, InitReadsEveryValueFromItsOwnKey) {
    // The integers differ from one another, and so do the floats, so a property reading another
    // number's key shows up as a wrong value.
    store.SetInt("playtime_minutes", 3);
    store.SetInt("playtime_seconds", 180);
    store.SetFloat("playtime_elapsed", 0.5f);
    // Booleans are stored as text. The mixed spellings check that both "False" and "false" read as
    // false.
    store.SetString("sound_enabled", "False");
    store.SetString("music_enabled", "false");
    store.SetString("haptics_enabled", "True");
    store.SetInt("rewarded_watch_times", 4);
    store.SetInt("rewarded_try_attempt", 5);
    store.SetFloat("loading_delay", 2.5f);
    store.SetInt("gpm_index", 6);
    store.SetInt("pool_index", 7);
    store.SetInt("impressions", 8);
    store.SetFloat("ad_revenue", 0.04f);
    store.SetFloat("ecpm", 5.0f);

    UserModel model;
    model.Init();

    EXPECT_EQ(model.Minutes->Value(), 3);
    EXPECT_EQ(model.Seconds->Value(), 180);
    EXPECT_EQ(model.Elapsed->Value(), 0.5f);
    EXPECT_FALSE(model.SoundEnabled->Value());
    EXPECT_FALSE(model.MusicEnabled->Value());
    EXPECT_TRUE(model.HapticsEnabled->Value());
    EXPECT_EQ(model.RewardedWatchTimes->Value(), 4);
    EXPECT_EQ(model.RewardedTryAttempt->Value(), 5);
    EXPECT_EQ(model.LoadingDelay->Value(), 2.5f);
    EXPECT_EQ(model.GpmIndex->Value(), 6);
    EXPECT_EQ(model.PoolIndex->Value(), 7);
    EXPECT_EQ(model.impressions->Value(), 8);
    EXPECT_EQ(model.adRevenue->Value(), 0.04f);
    EXPECT_EQ(model.ecpm->Value(), 5.0f);
}

TEST_F(UserModelTest, ComputedValuesFollowBothTheObservablePropertiesAndTheirValues) {
    UserModel model;
    // The null check matters because SoundEnabled is empty until Init assigns it. The first
    // evaluation therefore gives false, and the later one has to notice the assignment as well as
    // the value.
    Engine::Reactive::Computed<bool> muted(
        model, [&model] { return model.SoundEnabled.Get() != nullptr && !model.SoundEnabled->Value(); });
    EXPECT_FALSE(muted.Value());
    EXPECT_THAT([&model] { model.Minutes->Value(); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("UserModel.Minutes is read before")));

    store.SetString("sound_enabled", "False");
    model.Init();
    EXPECT_TRUE(muted.Value()) << "the assignment in Init invalidated the property";
    model.SoundEnabled->SetValue(true);
    EXPECT_FALSE(muted.Value());
    EXPECT_EQ(store.GetString("sound_enabled"), "True");
}

// Every counter the game adds to, stored at the largest 32-bit value, and what adds one to it: a
// minute of play, or the ad network's notification.
TEST(UserModelCounters, EachCounterStopsAtTheLargestValueInsteadOfWrappingAround) {
    using Tests::AdArena;
    // One more than this, 2147483647, would wrap to a negative number if the addition were not
    // limited.
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const auto playAMinute = [](AdArena& a) { a.arena.Run(61.0f, 0.25f); };
    const struct {
        const char* key;
        std::function<void(AdArena&)> act;
    } rows[] = {
        // Held at the largest value, the seconds never complete another minute.
        {"playtime_seconds", playAMinute},
        {"playtime_minutes",
         [&](AdArena& a) {
             // Only the stored total is held back. The seconds start at 0 here, so 61 s of play
             // still completes one minute and sends its event.
             playAMinute(a);
             EXPECT_EQ(a.arena.analytics.CountsByName().at("playtime_event"), 1);
         }},
        {"rewarded_try_attempt",
         [](AdArena& a) { a.Ads().OnRewardedAdLoadFailedEvent(a.config.RewardedAdUnitId, {}); }},
        {"rewarded_watch_times",
         [](AdArena& a) {
             // Names the reward being earned before the notification arrives. The Watched count
             // still goes up by one while the stored total stays at its limit.
             a.User().CurrentRewardKey = "Health";
             a.Ads().OnRewardedAdReceivedRewardEvent(a.config.RewardedAdUnitId, {}, {});
             EXPECT_EQ(a.Ads().Counts().Watched, 1);
         }},
        {"impressions",
         [](AdArena& a) { a.Ads().OnRewardedAdRevenuePaidEvent(a.config.RewardedAdUnitId, {}); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        AdArena ads;
        // Stored before Load so that the counter already stands at its limit when play begins.
        ads.arena.store.SetInt(row.key, max);
        ads.Load();
        ads.arena.Step();
        row.act(ads);
        EXPECT_EQ(ads.arena.store.GetInt(row.key), max);
        EXPECT_EQ(ads.arena.scene->ErrorCount(), 0u);
    }
}

}  // namespace

/*
 * Tests how play time is added up frame by frame, stored at each whole minute and reported as an
 * analytics event. The fixture puts the services into World and then loads a scene with the
 * updater, whose frames are driven by hand. The store and the analytics SDK belong to the fixture
 * and outlive a Launch, so calling Launch again acts as a restart that keeps the saved data.
 * Values meant to be resumed have to be stored before that second Launch.
 */
#include "Codebase/Analytics/UserPlaytimeUpdater.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Storage/KeyValueStore.h"

using Codebase::Analytics::UserModel;
using Codebase::Analytics::UserPlaytimeUpdater;
using Codebase::Core::World;
using Codebase::Integrations::Analytics::SdkAnalyticsWrapper;
using Engine::Scene::Scene;
using Engine::Sdk::AnalyticsSdk;
using Engine::Storage::KeyValueStore;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Frames of 7/8 s: exact in binary, and a whole minute falls inside a frame, so the stored
// fraction is not 0.
constexpr float Frame = 0.875f;

class UserPlaytimeUpdaterTest : public ::testing::Test {
protected:
    // The members declared below are already built when this body runs, so the store and the SDK
    // are installed before Launch needs them.
    UserPlaytimeUpdaterTest() { Launch(); }
    ~UserPlaytimeUpdaterTest() override {
        // The scene goes first, so its components are destroyed while the services in World still
        // exist.
        scene.reset();
        World::Clear();
    }

    // What the boot sequence and the level provide, on a fresh start of the application.
    void Launch() {
        scene.reset();
        World::Clear();
        Engine::Scene::Time::Reset();
        World::Set<SdkAnalyticsWrapper>(std::make_unique<SdkAnalyticsWrapper>());
        auto model = std::make_unique<UserModel>();
        // Init reads the store, so the model holds the saved values before the updater can find it
        // in World.
        model->Init();
        World::Set<UserModel>(std::move(model));
        scene = std::make_unique<Scene>();
        scene->Load([](Scene& s) { s.CreateObject("Playtime").AddComponent<UserPlaytimeUpdater>(); });
    }

    // Passes the same length as game time and as real time. Tests that need the two to differ call
    // Step directly.
    void Play(int frames, float seconds = Frame) {
        for (int i = 0; i < frames; ++i) {
            scene->Step(seconds, seconds);
        }
    }

    // The payloads of the reported playtime events, oldest first.
    std::vector<std::string> Reported() const {
        // Lines with other event names are skipped. dump() writes compact JSON without spaces,
        // which is the form the expected strings use.
        std::vector<std::string> payloads;
        for (const auto& line : sdk.Lines()) {
            const nlohmann::json report = nlohmann::json::parse(line);
            if (report.at("name") == "playtime_event") {
                payloads.push_back(report.at("params").dump());
            }
        }
        return payloads;
    }

    KeyValueStore store{":memory:"};
    KeyValueStore::ScopedInstance installedStore{store};
    // Not recreated by Launch, so the reports of earlier launches stay in the list.
    AnalyticsSdk sdk;
    AnalyticsSdk::ScopedInstance installedSdk{sdk};
    std::unique_ptr<Scene> scene;
};

TEST_F(UserPlaytimeUpdaterTest, EachWholeMinuteIsStoredAndReportedAndNothingIsWrittenBefore) {
    // 68 frames of 0.875 s make 59.5 s, just short of a minute; the 69th reaches 60.375 s, leaving
    // 0.375 as the stored fraction.
    Play(68);  // 59.5 s
    EXPECT_FALSE(store.HasKey("playtime_seconds") || store.HasKey("playtime_elapsed") ||
                 store.HasKey("playtime_minutes"));
    EXPECT_EQ(store.FlushCount(), 0u);
    EXPECT_THAT(sdk.Lines(), IsEmpty());

    Play(1);  // 60.375 s
    EXPECT_EQ(store.GetInt("playtime_seconds"), 60);
    EXPECT_EQ(store.GetFloat("playtime_elapsed"), 0.375f);
    EXPECT_EQ(store.GetInt("playtime_minutes"), 1);
    EXPECT_THAT(Reported(), ElementsAre(R"({"playTime":1})"));

    // Brings the total to 137 frames, the last one before the second minute. Frame 138 ends at
    // 120.75 s.
    Play(137 - 69);  // 119.875 s
    EXPECT_EQ(store.GetInt("playtime_minutes"), 1);
    Play(1);  // 120.75 s
    EXPECT_EQ(store.GetInt("playtime_seconds"), 120);
    EXPECT_EQ(store.GetFloat("playtime_elapsed"), 0.75f);
    EXPECT_EQ(store.GetInt("playtime_minutes"), 2);
    EXPECT_THAT(Reported(), ElementsAre(R"({"playTime":1})", R"({"playTime":2})"));
}

TEST_F(UserPlaytimeUpdaterTest, ARelaunchResumesFromTheLastWholeMinute) {
    // The minute is saved at frame 240. The remaining 160 frames, 40 s, exist only in memory and
    // are gone after the relaunch.
    Play(400, 0.25f);  // 100 s, then the application ends
    ASSERT_EQ(store.GetInt("playtime_seconds"), 60);

    Launch();
    // Counting resumes at 60 s, so 239 frames reach 119.75 s and one more completes the second
    // minute.
    Play(239, 0.25f);  // 59.75 s more
    EXPECT_THAT(Reported(), ElementsAre(R"({"playTime":1})")) << "the 40 s after the last minute were lost";
    Play(1, 0.25f);
    EXPECT_EQ(store.GetInt("playtime_seconds"), 120);
    EXPECT_EQ(store.GetInt("playtime_minutes"), 2);
    EXPECT_THAT(Reported(), ElementsAre(R"({"playTime":1})", R"({"playTime":2})"));
}

TEST_F(UserPlaytimeUpdaterTest, ALongFrameCountsAsOneSecondAtMost) {
    // The fixture has already launched once on an empty store, so these values only take effect
    // through the Launch below. They stand for 59.5 s, and a frame counted as 1 s gives 60.5 s.
    store.SetInt("playtime_seconds", 59);
    store.SetInt("playtime_minutes", 0);
    store.SetFloat("playtime_elapsed", 0.5f);
    Launch();

    Play(1, 5.0f);
    EXPECT_EQ(store.GetInt("playtime_seconds"), 60);
    EXPECT_EQ(store.GetFloat("playtime_elapsed"), 0.5f) << "0.5 + min(5, 1) - 1";
    EXPECT_EQ(store.GetInt("playtime_minutes"), 1);
    EXPECT_THAT(Reported(), ElementsAre(R"({"playTime":1})"));
}

TEST_F(UserPlaytimeUpdaterTest, RealTimeIsCountedWhateverTheGameClockDoes) {
    // Game time is capped per frame; play time follows the unscaled frame time.
    for (int i = 0; i < 60; ++i) {
        // The first argument is game time, the second real time. One second is also the most a
        // frame may count, so sixty frames make exactly one minute.
        scene->Step(0.0f, 1.0f);
    }
    EXPECT_EQ(store.GetInt("playtime_minutes"), 1);
}

TEST_F(UserPlaytimeUpdaterTest, PlayGoesOnUnderAScreenThatPausesTheWorldButNotInAnUnfocusedWindow) {
    Play(40, 0.75f);        // 30 s
    scene->RequestPause();  // a screen, the pause menu or an ad
    Play(40, 0.75f);
    EXPECT_EQ(store.GetInt("playtime_minutes"), 1) << "the paused half minute counted";

    scene->SetWindowFocused(false);  // the pause menu that opened on the lost focus keeps stepping
    Play(80, 0.75f);
    scene->ReleasePause();
    // Both unfocused stretches last 60 s, one paused and one not. Either would have completed the
    // second minute had it counted.
    Play(80, 0.75f);
    EXPECT_EQ(store.GetInt("playtime_minutes"), 1) << "nothing counted without the focus, paused or not";

    scene->SetWindowFocused(true);
    // Only this stretch adds to the 60 s from before, so the total is 120 s and not 240 s.
    Play(80, 0.75f);
    EXPECT_EQ(store.GetInt("playtime_minutes"), 2);
    EXPECT_EQ(store.GetInt("playtime_seconds"), 120);
}

TEST_F(UserPlaytimeUpdaterTest, AStoredFractionThatIsNotOneOfASecondCountsFromZeroWithOneErrorLine) {
    // Besides values that are not finite or are far too large, 1.0 is the nearest one outside the
    // valid range: a fraction has to stay below a whole second.
    const float rows[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          1e30f, -1e30f, 1.0f};
    for (const float stored : rows) {
        SCOPED_TRACE(stored);
        // The previous row left 60 seconds and 1 minute behind, so both are reset for each row.
        store.SetInt("playtime_seconds", 0);
        store.SetInt("playtime_minutes", 0);
        store.SetFloat("playtime_elapsed", stored);
        // Starts before Launch, so an error is caught whether it is logged while loading or in a
        // later frame.
        Engine::Scene::Log::Capture log;
        Launch();

        // From zero, 79 frames of 0.75 s make 59.25 s and the 80th makes 60 s. A leftover fraction
        // would move that boundary.
        Play(79, 0.75f);  // 59.25 s
        EXPECT_EQ(store.GetInt("playtime_minutes"), 0) << "not faster";
        Play(1, 0.75f);
        EXPECT_EQ(store.GetInt("playtime_minutes"), 1) << "nor slower";
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("\"playtime_elapsed\""));
    }
}

TEST(UserPlaytimeUpdater, ItsFirstFrameFailsWithoutTheUserModel) {
    World::Clear();
    // The analytics wrapper is present, so the user model is the service the error has to name.
    World::Set<SdkAnalyticsWrapper>(std::make_unique<SdkAnalyticsWrapper>());
    Engine::Scene::Log::Capture log;
    {
        // The inner block destroys the scene before World is cleared, as the fixture does.
        Scene scene;
        scene.Load([](Scene& s) { s.CreateObject("Playtime").AddComponent<UserPlaytimeUpdater>(); });
        scene.Step(1.0f / 60.0f);
    }
    World::Clear();
    ASSERT_FALSE(log.Errors().empty());
    // Only the first error is checked; others may follow it.
    EXPECT_THAT(log.Errors().front(),
                ::testing::HasSubstr("[GameContext] No service found for type UserModel"));
}

}  // namespace

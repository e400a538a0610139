/*
 * Drives a LocalAdNetwork through a real Scene in fixed frames and checks which notifications
 * arrive and in what order. Start builds the network, loads a scene holding a StepMarker,
 * subscribes to the events and initialises the SDK; Run then steps the scene so that the delays
 * elapse. The subscriptions write short words into heard, which the tests compare as a sequence,
 * and fail if a notification comes inside a frame's step. Game time, the paused world and the
 * panel's countdown are read from the same scene.
 */
#include "Engine/Sdk/LocalAdNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Text.h"

using Engine::Scene::Scene;
using Engine::Sdk::AdInfo;
using Engine::Sdk::AdNetworkSettings;
using Engine::Sdk::LocalAdNetwork;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr const char* Unit = "0011223344556677";
// 84 letters and two more characters make 86, the length that the refusal of a wrong key names.
const std::string Key = std::string(84, 'a') + "_Z";
constexpr float Frame = 1.0f / 60.0f;

// Marks the frames' steps, so a notification can tell whether it came inside one.
class StepMarker : public Engine::Scene::Component {
public:
    // The flag is true from this component's Update to its LateUpdate, so a notification raised
    // between the two is caught by the check in record.
    void Update() override { inStep = true; }
    void LateUpdate() override { inStep = false; }
    bool inStep = false;
};

class LocalAdNetworkTest : public ::testing::Test {
protected:
    void Start(AdNetworkSettings settings) {
        Engine::Scene::Time::Reset();
        network = std::make_unique<LocalAdNetwork>(settings, 3);
        // Loading sets marker, which record dereferences, so no notification may arrive before the
        // load has run.
        scene.Load([this](Scene& s) { marker = &s.CreateObject("Marker").AddComponent<StepMarker>(); });
        // Each subscription keeps its own copy of this lambda, but they share the fixture through
        // this.
        auto record = [this](std::string what) {
            EXPECT_FALSE(marker->inStep) << what << " arrived inside a step";
            heard.push_back(std::move(what));
        };
        network->OnSdkInitializedEvent.Subscribe([record](const auto&) { record("initialized"); });
        network->OnAdLoadedEvent.Subscribe([record](const std::string&, const AdInfo&) { record("loaded"); });
        network->OnAdLoadFailedEvent.Subscribe(
            [record](const std::string&, const Engine::Sdk::AdErrorInfo& e) {
                record("load failed " + e.Message);
            });
        network->OnAdDisplayedEvent.Subscribe(
            [record](const std::string&, const AdInfo&) { record("displayed"); });
        network->OnAdRevenuePaidEvent.Subscribe([record, this](const std::string&, const AdInfo& info) {
            paid = info;
            record("paid");
        });
        network->OnAdReceivedRewardEvent.Subscribe(
            [record](const std::string&, const Engine::Sdk::AdReward&, const AdInfo&) { record("reward"); });
        network->OnAdHiddenEvent.Subscribe([record](const std::string&, const AdInfo&) { record("hidden"); });
        network->OnAdClickedEvent.Subscribe(
            [record](const std::string&, const AdInfo&) { record("clicked"); });
        network->OnAdDisplayFailedEvent.Subscribe([record](const std::string&,
                                                           const Engine::Sdk::AdErrorInfo&,
                                                           const AdInfo&) { record("display failed"); });
        network->SetSdkKey(Key);
        // Comes last, so the subscriptions are in place before the network can report anything.
        network->InitializeSdk(scene);
    }
    void Run(float seconds) {
        // Rounds to the nearest whole frame: 1.1 seconds is 66 frames, where plain truncation
        // could give 65 from a quotient just under 66.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) {
            scene.Step(Frame);
        }
    }
    Engine::Scene::GameObject* Panel() const { return scene.Find("AdPanel"); }

    // With a fill rate of 1 or 0 the outcome of a load does not depend on chance.
    static AdNetworkSettings Quick(float fill) {
        AdNetworkSettings s;
        s.InitSeconds = 1.0f;
        s.LoadSeconds = 2.0f;
        s.AdSeconds = 10.0f;
        s.FillRate = fill;
        s.RevenueMin = 0.02;
        s.RevenueMax = 0.05;
        return s;
    }

    // Declared before network and so destroyed after it, since the network was initialised with
    // this scene.
    Scene scene;
    std::unique_ptr<LocalAdNetwork> network;
    StepMarker* marker = nullptr;
    std::vector<std::string> heard;
    AdInfo paid;
};

TEST_F(LocalAdNetworkTest, LoadsAfterItsDelayAndShowsAPanelThatPausesTheWorldUntilClosed) {
    Start(Quick(1.0f));
    network->LoadRewardedAd(Unit);
    Run(1.1f);
    EXPECT_THAT(heard, ElementsAre("initialized")) << "a load before the SDK is up is ignored";
    network->LoadRewardedAd(Unit);
    // 1.9 of the 2 seconds a load takes, so the ad is not ready yet; the next 0.2 seconds carry it
    // past the delay.
    Run(1.9f);
    EXPECT_FALSE(network->IsRewardedAdReady(Unit));
    Run(0.2f);
    EXPECT_TRUE(network->IsRewardedAdReady(Unit));
    EXPECT_FALSE(network->IsRewardedAdReady("ffffffffffffffff"));

    network->ShowRewardedAd(Unit);
    // Read before the next step, so the comparison below covers the whole time the panel is up.
    const float clock = scene.ElapsedTime();
    Run(4.5f);
    EXPECT_TRUE(scene.WorldPaused());
    EXPECT_FLOAT_EQ(scene.ElapsedTime(), clock) << "game time stands still under the panel";
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->ActiveInHierarchy());
    // 4.5 of 10 seconds are gone and 5.5 remain, which the panel rounds up to 6.
    EXPECT_EQ(scene.Find("Countdown")->GetComponent<Engine::UI::Text>()->text, "6");
    EXPECT_GE(paid.Revenue, 0.02);
    EXPECT_LE(paid.Revenue, 0.05);
    EXPECT_EQ(paid.AdUnitIdentifier, Unit);
    EXPECT_EQ(paid.AdFormat, "REWARDED");
    EXPECT_THAT(paid.CreativeIdentifier, HasSubstr("creative_"));
    EXPECT_NE(paid.NetworkPlacement, paid.Placement);

    network->ClickAd();
    // With the 4.5 seconds before, 10.1 seconds have passed, so the ad has run its 10 seconds and
    // the reward is due before the close.
    Run(5.6f);
    network->CloseAd();
    Run(0.1f);
    EXPECT_THAT(heard,
                ElementsAre("initialized", "loaded", "displayed", "paid", "clicked", "reward", "hidden"));
    EXPECT_FALSE(scene.WorldPaused());
    EXPECT_GT(scene.ElapsedTime(), clock);
    EXPECT_FALSE(Panel()->ActiveInHierarchy());
    EXPECT_FALSE(network->IsRewardedAdReady(Unit)) << "a shown ad is used up";
}

TEST_F(LocalAdNetworkTest, ClosingBeforeTheEndEarnsNoReward) {
    Start(Quick(1.0f));
    Run(1.1f);
    network->LoadRewardedAd(Unit);
    Run(2.1f);
    network->ShowRewardedAd(Unit);
    Run(9.0f);
    network->CloseAd();
    // Takes the time since showing to 11 seconds, past the ad's length, so a reward that ignored
    // the close would be heard here.
    Run(2.0f);
    EXPECT_THAT(heard, ElementsAre("initialized", "loaded", "displayed", "paid", "hidden"));
}

TEST_F(LocalAdNetworkTest, AnAdLongerThanTheSettingsFileAllowsCountsDownFromItsBound) {
    AdNetworkSettings endless = Quick(1.0f);
    endless.AdSeconds = 3e9f;  // more seconds than an int holds
    Start(endless);
    Run(1.1f);
    network->LoadRewardedAd(Unit);
    Run(2.1f);
    network->ShowRewardedAd(Unit);
    Run(0.5f);
    // The length is cut to 600 seconds; half a second later 599.5 remain, rounded up to 600.
    EXPECT_EQ(scene.Find("Countdown")->GetComponent<Engine::UI::Text>()->text, "600");
}

TEST_F(LocalAdNetworkTest, WithNoFillEveryLoadFailsAndShowingFailsToDisplay) {
    Start(Quick(0.0f));
    Run(1.1f);
    for (int i = 0; i < 3; ++i) {
        network->LoadRewardedAd(Unit);
        // Longer than the load delay, so one load has failed before the next is asked for.
        Run(2.1f);
    }
    network->ShowRewardedAd(Unit);
    Run(0.1f);
    EXPECT_THAT(heard, ElementsAre("initialized", "load failed No fill", "load failed No fill",
                                   "load failed No fill", "display failed"));
    EXPECT_FALSE(scene.WorldPaused());
}

TEST_F(LocalAdNetworkTest, AKeyOfTheWrongFormStopsInitialisingWithoutShowingIt) {
    // A network of its own, because Start would give the fixture's one a valid key.
    LocalAdNetwork bad;
    bad.SetSdkKey("short-secret-key");
    try {
        bad.InitializeSdk(scene);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("86 letters"));
        EXPECT_THAT(e.what(), Not(HasSubstr("short-secret-key")));
    }
}

TEST_F(LocalAdNetworkTest, NotificationsDueAfterTheNetworkIsGoneAreDropped) {
    Start(Quick(1.0f));
    // Stops at the first frame after which the network counts as initialised. Stepping further
    // would deliver the notification, and the test would no longer cover one still waiting.
    while (!network->Initialized()) {
        scene.Step(Frame);
    }
    network.reset();  // its initialised notification is queued for the next frame
    Run(1.0f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace

/*
 * Checks how SocialSdkInitializer brings the SDK up, by the exact order of the calls SocialSdk
 * records. Inside a scene the answer to Init arrives in a later step, so the tests step the scene
 * to receive it; an SDK without a scene completes at once.
 */
#include "Codebase/Integrations/SocialSdkInitializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/SocialSdk.h"

using Codebase::Integrations::SocialSdkInitializer;
using Engine::Scene::GameObject;
using Engine::Scene::Scene;
using Engine::Sdk::SocialSdk;
using ::testing::ElementsAre;

namespace {

// Runs its action in its first Update.
class OnceInUpdate : public Engine::Scene::Component {
public:
    void Update() override {
        if (action) {
            // The exchange empties the member before the call, so a later Update finds no action
            // to run.
            std::exchange(action, nullptr)();
        }
    }
    std::function<void()> action;
};

class SocialSdkInitializerTest : public ::testing::Test {
protected:
    // A fixture member, so it outlives the scene that each test makes locally and installs it
    // into.
    SocialSdk sdk;
};

TEST_F(SocialSdkInitializerTest, StartsTheSdkAndActivatesTheAppWhenItCompletes) {
    Scene scene;
    scene.Install<SocialSdk>(sdk);
    scene.Load([](Scene& s) { s.CreateObject("Social").AddComponent<SocialSdkInitializer>(); });
    EXPECT_THAT(sdk.Calls(), ElementsAre("Init")) << "the SDK answers in a later frame";

    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_THAT(sdk.Calls(), ElementsAre("Init", "ActivateApp", "SetAdvertiserTrackingEnabled(true)",
                                         "SetAdvertiserIDCollectionEnabled(true)"));
}

TEST_F(SocialSdkInitializerTest, AnSdkAlreadyUpIsNotStartedAgain) {
    sdk.Init(nullptr, nullptr);  // no scene yet: completes at once
    ASSERT_TRUE(sdk.IsInitialized());
    Scene scene;
    scene.Install<SocialSdk>(sdk);
    scene.Load([](Scene& s) { s.CreateObject("Social").AddComponent<SocialSdkInitializer>(); });
    // The one "Init" is the test's own call. The other calls are already there after Load, without
    // a step.
    EXPECT_THAT(sdk.Calls(), ElementsAre("Init", "ActivateApp", "SetAdvertiserTrackingEnabled(true)",
                                         "SetAdvertiserIDCollectionEnabled(true)"));
}

TEST_F(SocialSdkInitializerTest, ACompletionThatArrivesAfterTheComponentIsGoneDoesNothing) {
    Scene scene;
    scene.Install<SocialSdk>(sdk);
    scene.Load([](Scene& s) { s.CreateObject("Director").AddComponent<OnceInUpdate>(); });
    // Created and destroyed within one frame: the answer comes in the next, after it is gone.
    scene.FindObjectOfType<OnceInUpdate>()->action = [&scene] {
        GameObject& social = scene.CreateObject("Social");
        social.AddComponent<SocialSdkInitializer>();
        scene.Destroy(social);
    };
    // The first step runs the action, the second brings the SDK's answer.
    scene.Step(1.0f / 60.0f);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(sdk.IsInitialized());
    // "Init" shows that the component did start the SDK before it went; the missing "ActivateApp"
    // shows that its completion had no effect.
    EXPECT_THAT(sdk.Calls(), ElementsAre("Init"));
}

}  // namespace

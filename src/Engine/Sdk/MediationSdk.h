#pragma once
// The rewarded-video ad mediation SDK as the game uses it: privacy flags, the SDK key,
// initialisation with its notification, the user id, and load / is-ready / show for an ad unit
// with the eight rewarded-ad notifications. Every notification is raised on the main thread at
// the start of a frame, between frames, never inside a step.
#include <string>

#include "Engine/Scene/Event.h"

namespace Engine::Scene {
class Scene;
}

namespace Engine::Sdk {

// What the SDK tells of one ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;  // US dollars; known once the impression is paid
};

struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

// What the initialised notification carries; the game ignores it.
struct MediationSdkConfiguration {
    bool ConsentRequired = false;
};

// The SDK of this run is the scene's (Scene::Resource<MediationSdk>): the launcher installs the
// local network into the scene before building it. There is no built-in one: asking a scene that
// has none installed throws.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK for the given scene: its notifications are delivered at the start of that
    // scene's frames. OnSdkInitialized follows once it is up.
    virtual void InitializeSdk(Scene::Scene& scene) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded ad of the ad unit full-screen; without one, display fails.
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    Scene::Event<const MediationSdkConfiguration&> OnSdkInitializedEvent;
    Scene::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    Scene::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
    Scene::Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    Scene::Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    Scene::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    Scene::Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    Scene::Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
    Scene::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;

protected:
    MediationSdk() = default;
};

}  // namespace Engine::Sdk

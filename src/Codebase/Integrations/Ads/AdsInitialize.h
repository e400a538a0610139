#pragma once
// Drives the rewarded ads: starts the ad mediation SDK, counts the offer timers (game time, from
// the SDK's initialised notification on), loads ads, makes offers drawn from the reward pools of
// the user's tiers, grants the watched bonus, and reports every step of the ad life cycle and the
// revenue. Registers itself in World. After a failed load the next request waits LoadingDelay
// seconds of game time, so a network without fill is not asked every frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Sdk/MediationSdk.h"

namespace Codebase::Analytics {
class UserModel;
}
namespace Codebase::Integrations::Analytics {
class SdkAnalyticsWrapper;
}

namespace Codebase::Integrations::Ads {

class AdsInitialize : public Engine::Scene::Component {
public:
    // Game seconds from the SDK being ready to the first load, and between offers.
    static constexpr float FirstOfferDelay = 120.0f;
    static constexpr float OfferPeriod = 60.0f;
    // Game seconds an offer stays visible.
    static constexpr float OfferDuration = 30.0f;
    static constexpr const char* Currency = "USD";

    // What this run did with ads, for the run report.
    struct RunCounts {
        int Offers = 0;
        int Shown = 0;
        int Watched = 0;
        int HiddenWithoutReward = 0;
        int LoadFailures = 0;
        int Impressions = 0;
        double Revenue = 0.0;  // US dollars
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float Duration() const { return duration; }
    const RunCounts& Counts() const { return counts; }

    // Logs that the identifier arrived and hands it to the ad mediation SDK as its user id; `sdk` is
    // the one of the scene that asked for the identifier.
    static void SetAttributionId(Engine::Sdk::MediationSdk& sdk, const std::string& attributionId);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const Engine::Sdk::AdErrorInfo& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const Engine::Sdk::AdErrorInfo& errorInfo,
                                          const Engine::Sdk::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Engine::Sdk::AdReward& reward,
                                         const Engine::Sdk::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);

    // Ends the current offer and restarts the countdown.
    void ResetReward();

private:
    void OnSdkInitialized();
    void MakeOffer();
    void GrantReward();
    // The loaded ad is used or lost: the next one is requested afresh, without back-off.
    void ForgetAd();
    void Send(const std::string& state, const std::optional<std::string>& key);

    Codebase::Analytics::UserModel* userModel = nullptr;
    Codebase::Integrations::Analytics::SdkAnalyticsWrapper* analytics = nullptr;
    bool initialized = false;
    float cooldown = 0.0f;   // game seconds to the next offer step
    float duration = 0.0f;   // game seconds the current offer stays visible
    float retryWait = 0.0f;  // game seconds before a load may be requested again after a failure
    bool rewardedSinceDisplay = false;
    RunCounts counts;
    // Each takes one of Start's handlers off the SDK's notifications.
    std::vector<std::function<void(Engine::Sdk::MediationSdk&)>> unsubscribes;
};

}  // namespace Codebase::Integrations::Ads

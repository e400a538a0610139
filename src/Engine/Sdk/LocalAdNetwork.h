#pragma once
// The ad network of this build: a mediation SDK that runs inside the game. It initialises after a
// short delay, fills loads after a delay at a configured fill rate (the others fail with "No
// fill"), and shows an ad as a full-screen panel of its own (AdPanel) that stops the world: a
// countdown of the ad's length in real time, then the reward; closing earlier earns none. Every
// shown ad pays a revenue drawn from the configured range. Its timers count unscaled time, so it
// runs on while the world is paused. Notifications are queued to the scene and raised at the
// start of its next frame. The SDK key is checked and kept, never shown. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "Engine/Scene/Ref.h"
#include "Engine/Sdk/AdNetworkSettings.h"
#include "Engine/Sdk/MediationSdk.h"

namespace Engine::Sdk {

class AdPanel;

class LocalAdNetwork : public MediationSdk {
public:
    // The error code of a load that found no ad.
    static constexpr int NoFillCode = 204;
    // The error code of a show without a loaded ad.
    static constexpr int NotReadyCode = -24;

    explicit LocalAdNetwork(AdNetworkSettings settings = {}, std::uint64_t seed = 1);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetHasUserConsent(bool consent) override { hasUserConsent_ = consent; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    // Throws std::invalid_argument when the SDK key is not of its form (the message does not
    // show it). A second initialisation is ignored.
    void InitializeSdk(Scene::Scene& scene) override;
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    // The ad on screen.
    struct ShownAd {
        AdInfo Info;
        float Remaining = 0.0f;  // real seconds until the reward
        bool Completed = false;  // watched to the end: the reward is earned
    };
    const std::optional<ShownAd>& Showing() const { return showing_; }
    // The panel's close button: ends the ad shown (without reward before its end).
    void CloseAd();
    // The panel's call to action.
    void ClickAd();

    // Advances the network's timers by `unscaledSeconds` of real time; its panel calls it every
    // frame.
    void Tick(float unscaledSeconds);

    const AdNetworkSettings& Settings() const { return settings_; }
    bool Initialized() const { return initialized_; }
    bool HasUserConsent() const { return hasUserConsent_; }
    bool DoNotSell() const { return doNotSell_; }
    bool AgeRestrictedUser() const { return ageRestricted_; }
    const std::string& UserId() const { return userId_; }
    int LoadRequests() const { return loadRequests_; }

private:
    friend class AdPanel;

    struct Load {
        std::string AdUnitId;
        float Remaining = 0.0f;
    };

    AdInfo NewAd(const std::string& adUnitId);
    template <class F>
    void Post(F&& notify);
    void PanelGone();
    // The scene the SDK serves while its panel lives there; none once that scene is gone.
    Scene::Scene* LiveScene() const { return panel_ ? scene_ : nullptr; }

    AdNetworkSettings settings_;
    std::mt19937_64 random_;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    bool ageRestricted_ = false;
    std::string sdkKey_;
    std::string userId_;
    Scene::Scene* scene_ = nullptr;
    Scene::Ref<AdPanel> panel_;
    std::optional<float> initRemaining_;
    bool initialized_ = false;
    std::optional<Load> loading_;
    std::map<std::string, AdInfo, std::less<>> loaded_;
    std::optional<ShownAd> showing_;
    int loadRequests_ = 0;
    int adsMade_ = 0;
    // Queued notifications hold this weakly: one due after the network is gone is dropped.
    std::shared_ptr<LocalAdNetwork*> self_;
};

}  // namespace Engine::Sdk

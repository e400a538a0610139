/*
 * Acts out ad mediation with timers and random numbers. Requests only change state; Tick counts
 * down initialising, loading and the playing ad, and settles each when its time is up. Outcomes go
 * to the game as events posted to the scene, so handlers do not run inside the call that caused
 * them. A showing ad holds one pause request on the scene, taken in ShowRewardedAd and given back
 * by CloseAd or the destructor.
 */
#include "Engine/Sdk/LocalAdNetwork.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/AdPanel.h"
#include "Engine/Sdk/SdkConfig.h"

namespace Engine::Sdk {

// self_ holds this object's own address, so posted events can tell through a weak pointer whether
// the network still exists.
LocalAdNetwork::LocalAdNetwork(AdNetworkSettings settings, std::uint64_t seed)
    : settings_(std::move(settings)), random_(seed), self_(std::make_shared<LocalAdNetwork*>(this)) {}

LocalAdNetwork::~LocalAdNetwork() {
    if (AdPanel* panel = panel_.Get()) {
        panel->network = nullptr;
    }
    // An ad cut off here would otherwise leave its pause request on a scene that lives on.
    if (Scene::Scene* scene = LiveScene(); showing_ && scene != nullptr) {
        scene->ReleasePause();
    }
}

// Queues a notification that is dropped if the network is destroyed before it runs, or at once if
// there is no live scene. It receives the network as an argument, so callers need not capture
// `this`.
template <class F>
void LocalAdNetwork::Post(F&& notify) {
    Scene::Scene* scene = LiveScene();
    if (scene == nullptr) {
        return;
    }
    scene->Post([weak = std::weak_ptr<LocalAdNetwork*>(self_), notify = std::forward<F>(notify)] {
        if (const auto self = weak.lock()) {
            notify(**self);
        }
    });
}

void LocalAdNetwork::InitializeSdk(Scene::Scene& scene) {
    if (LiveScene() != nullptr) {
        return;
    }
    // A scene that is set but no longer live has left its state behind, which is cleared before
    // starting over.
    if (scene_ != nullptr) {
        PanelGone();
    }
    // Checked before the new scene is taken, so after the throw the key can be set and the call
    // repeated.
    if (!SdkConfig::IsMediationSdkKey(sdkKey_)) {
        throw std::invalid_argument(
            "the ad mediation SDK key is not 86 letters, digits and underscores: set it before initialising");
    }
    scene_ = &scene;
    panel_ = AdPanel::Create(scene, *this);
    initRemaining_ = settings_.InitSeconds;
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    ++loadRequests_;
    // One load at a time, and none while this unit's ad waits to be shown.
    if (!initialized_ || loading_ || loaded_.contains(adUnitId)) {
        // An ignored request raises no event, neither loaded nor failed, even when it names a
        // different unit from the one loading.
        return;
    }
    loading_ = Load{adUnitId, settings_.LoadSeconds};
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    // While one ad plays no unit is ready, even one whose ad is loaded.
    return !showing_ && loaded_.contains(adUnitId);
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    const auto ad = loaded_.find(adUnitId);
    if (showing_ || ad == loaded_.end() || LiveScene() == nullptr) {
        // The failure carries only the unit's name, as there may be no ad to describe.
        AdInfo info;
        info.AdUnitIdentifier = adUnitId;
        Post([adUnitId, info](LocalAdNetwork& n) {
            n.OnAdDisplayFailedEvent.Invoke(adUnitId, AdErrorInfo{NotReadyCode, "No ad ready to show"}, info);
        });
        return;
    }
    // Copied before the erase, which invalidates the iterator; a loaded ad can be shown once.
    AdInfo info = ad->second;
    loaded_.erase(ad);
    std::uniform_real_distribution<double> revenue(settings_.RevenueMin, settings_.RevenueMax);
    // Drawn on showing, so the info sent with the loaded event went out before this was set.
    info.Revenue = revenue(random_);
    showing_ = ShownAd{info, settings_.AdSeconds, false};
    LiveScene()->RequestPause();
    // Both events share one post, which fixes their order: displayed, then revenue paid.
    Post([adUnitId, info](LocalAdNetwork& n) {
        n.OnAdDisplayedEvent.Invoke(adUnitId, info);
        n.OnAdRevenuePaidEvent.Invoke(adUnitId, info);
    });
}

void LocalAdNetwork::CloseAd() {
    if (!showing_) {
        return;
    }
    // Copied first, because the hidden event still needs it after the reset. A completed ad had
    // its reward posted by Tick before this.
    const AdInfo info = showing_->Info;
    showing_.reset();
    if (Scene::Scene* scene = LiveScene()) {
        scene->ReleasePause();
    }
    Post([info](LocalAdNetwork& n) { n.OnAdHiddenEvent.Invoke(info.AdUnitIdentifier, info); });
}

void LocalAdNetwork::ClickAd() {
    if (!showing_) {
        return;
    }
    // A click leaves the ad playing, and each further click raises the event again.
    Post([info = showing_->Info](LocalAdNetwork& n) {
        n.OnAdClickedEvent.Invoke(info.AdUnitIdentifier, info);
    });
}

AdInfo LocalAdNetwork::NewAd(const std::string& adUnitId) {
    char creative[32];
    // The mask keeps 24 bits, which fit the six hexadecimal digits.
    std::snprintf(creative, sizeof creative, "creative_%06x", static_cast<unsigned>(random_() & 0xffffffu));
    ++adsMade_;
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = settings_.AdFormat;
    info.NetworkName = settings_.NetworkName;
    // The network's own name for the placement; reports use the mediation placement.
    info.NetworkPlacement = "net_" + settings_.Placement;
    info.Placement = settings_.Placement;
    info.CreativeIdentifier = creative;
    return info;
}

void LocalAdNetwork::Tick(float unscaledSeconds) {
    if (initRemaining_) {
        *initRemaining_ -= unscaledSeconds;
        if (*initRemaining_ <= 0.0f) {
            initRemaining_.reset();
            initialized_ = true;
            Post([](LocalAdNetwork& n) { n.OnSdkInitializedEvent.Invoke(MediationSdkConfiguration{}); });
        }
    }
    if (loading_) {
        loading_->Remaining -= unscaledSeconds;
        if (loading_->Remaining <= 0.0f) {
            // Copied before the reset destroys the load it belongs to.
            const std::string unit = loading_->AdUnitId;
            loading_.reset();
            std::uniform_real_distribution<float> roll(0.0f, 1.0f);
            // With a rate of 0.9 a roll of 0.89 fills and 0.9 fails; with 0 no roll is low enough.
            if (roll(random_) < settings_.FillRate) {
                const AdInfo info = NewAd(unit);
                loaded_[unit] = info;
                Post([unit, info](LocalAdNetwork& n) { n.OnAdLoadedEvent.Invoke(unit, info); });
            } else {
                // A failed load is not retried; the game has to request another.
                Post([unit](LocalAdNetwork& n) {
                    n.OnAdLoadFailedEvent.Invoke(unit, AdErrorInfo{NoFillCode, "No fill"});
                });
            }
        }
    }
    // A finished ad stays showing until CloseAd, and the Completed test keeps its reward from
    // being posted every frame.
    if (showing_ && !showing_->Completed) {
        showing_->Remaining -= unscaledSeconds;
        if (showing_->Remaining <= 0.0f) {
            showing_->Remaining = 0.0f;
            showing_->Completed = true;
            Post([info = showing_->Info](LocalAdNetwork& n) {
                n.OnAdReceivedRewardEvent.Invoke(info.AdUnitIdentifier, AdReward{"reward", 1}, info);
            });
        }
    }
}

void LocalAdNetwork::PanelGone() {
    // The scene is going: nothing more can be delivered to it, and its pause and ads go with it; a
    // later scene initialises the SDK afresh.
    panel_ = nullptr;
    scene_ = nullptr;
    initRemaining_.reset();
    initialized_ = false;
    loading_.reset();
    loaded_.clear();
    // The key, the counters and the random sequence are kept, so ads in a later scene continue the
    // sequence and do not repeat it from the seed.
    showing_.reset();
}

}  // namespace Engine::Sdk

/*
 * Runs the rewarded-ad cycle as a small state machine spread over timers here and flags in
 * UserModel. Start subscribes to the SDK and launches it; once it reports itself initialised,
 * Update counts the timers, requests an ad when the cooldown is over and turns a loaded ad into an
 * offer. The SDK's notifications then move the flags on: a failure sets the back-off, a reward is
 * granted and ends the offer, and hiding the ad clears the way for the next request. AdView reads
 * the same flags and Duration to draw the button.
 */
#include "Codebase/Integrations/Ads/AdsInitialize.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "Codebase/Analytics/Events/RewardedEvent.h"
#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/RewardedConfig.h"
#include "Codebase/Unit/StatModifier.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Sdk/AttributionSdk.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Text/NumberFormat.h"

namespace Codebase::Integrations::Ads {
namespace {

using Engine::Sdk::AdInfo;
using Engine::Sdk::MediationSdk;

std::string RevenueLine(const char* tag, double revenue) {
    return std::string(tag) + ": reported ad revenue " + Engine::Text::NumberFormat::General(revenue) + " " +
           AdsInitialize::Currency;
}

}  // namespace

// Registration happens here and not in Start because AdView::Start already requires this object
// from World.
void AdsInitialize::Awake() {
    Core::World::Set<AdsInitialize>(this);
}

void AdsInitialize::Start() {
    // Without an ad SDK in the scene (tests of other parts) the controller stays in its starting
    // state: no SDK is ever ready, so no timer runs and no offer is made.
    auto* installed = GetScene().FindResource<MediationSdk>();
    // userModel and analytics stay null on this path. That holds up because initialized stays
    // false too, and Update returns before it uses them.
    if (installed == nullptr) {
        return;
    }
    MediationSdk& sdk = *installed;
    sdk.SetHasUserConsent(true);
    sdk.SetDoNotSell(false);
    sdk.SetIsAgeRestrictedUser(false);
    // This only begins to run down once OnSdkInitialized has set initialized, so slow SDK start-up
    // does not eat into the 120 seconds.
    cooldown = FirstOfferDelay;
    userModel = &Core::World::Require<Codebase::Analytics::UserModel>();
    analytics = &Core::World::Require<Integrations::Analytics::SdkAnalyticsWrapper>();

    // The notifications come between frames; by then this component may be gone.
    const Engine::Scene::Ref<AdsInitialize> self(this);
    // Subscribes one handler and records how to take it off again. Args are deduced from the event
    // alone, since type_identity_t keeps the handler out of deduction; this lets both lambdas and
    // member function pointers convert to the std::function. The subscribed wrapper checks the Ref
    // first, so a notification that arrives after this component is gone is dropped.
    const auto listen = [&]<class... Args>(
                            Engine::Scene::Event<Args...> MediationSdk::*event,
                            std::type_identity_t<std::function<void(AdsInitialize&, Args...)>> handler) {
        const int id = (sdk.*event).Subscribe([self, handler = std::move(handler)](Args... args) {
            if (self) {
                handler(*self, args...);
            }
        });
        // The event's member pointer and the id are stored, not the SDK itself; OnDestroy passes
        // in the SDK it finds at that time.
        unsubscribes.push_back([event, id](MediationSdk& from) { (from.*event).Unsubscribe(id); });
    };
    listen(&MediationSdk::OnSdkInitializedEvent,
           [](AdsInitialize& ads, const auto&) { ads.OnSdkInitialized(); });
    listen(&MediationSdk::OnAdLoadedEvent, &AdsInitialize::OnRewardedAdLoadedEvent);
    listen(&MediationSdk::OnAdLoadFailedEvent, &AdsInitialize::OnRewardedAdLoadFailedEvent);
    listen(&MediationSdk::OnAdDisplayedEvent, &AdsInitialize::OnRewardedAdDisplayedEvent);
    listen(&MediationSdk::OnAdClickedEvent, &AdsInitialize::OnRewardedAdClickedEvent);
    listen(&MediationSdk::OnAdRevenuePaidEvent, &AdsInitialize::OnRewardedAdRevenuePaidEvent);
    listen(&MediationSdk::OnAdHiddenEvent, &AdsInitialize::OnRewardedAdHiddenEvent);
    listen(&MediationSdk::OnAdDisplayFailedEvent, &AdsInitialize::OnRewardedAdFailedToDisplayEvent);
    listen(&MediationSdk::OnAdReceivedRewardEvent, &AdsInitialize::OnRewardedAdReceivedRewardEvent);

    sdk.SetSdkKey(Engine::Sdk::SdkConfig::Instance().MediationSdkKey);
    // Comes after the subscriptions, so that the initialised notification cannot be missed.
    sdk.InitializeSdk(GetScene());
}

void AdsInitialize::OnDestroy() {
    auto* sdk = GetScene().FindResource<MediationSdk>();
    // The list is empty when Start found no SDK, and the SDK may be absent from the scene by now.
    if (unsubscribes.empty() || sdk == nullptr) {
        return;
    }
    for (const auto& unsubscribe : unsubscribes) {
        unsubscribe(*sdk);
    }
    unsubscribes.clear();
}

void AdsInitialize::OnSdkInitialized() {
    auto& scene = GetScene();
    // The identifier comes in a later frame of this scene; the SDK installed into it outlives it.
    scene.Resource<Engine::Sdk::AttributionSdk>().GetAttributionId(
        &scene,
        [&sdk = scene.Resource<MediationSdk>()](const std::string& id) { SetAttributionId(sdk, id); });
    // At once: the offers do not wait for the identifier.
    initialized = true;
}

void AdsInitialize::SetAttributionId(MediationSdk& sdk, const std::string& attributionId) {
    Engine::Scene::Log::Debug("[Ads] attribution identifier retrieved for the ad mediation SDK");
    sdk.SetUserId(attributionId);
}

void AdsInitialize::Update() {
    if (!initialized) {
        return;
    }
    const float dt = Engine::Scene::Time::deltaTime;
    // The three timers run on together and may go below zero. The back-off therefore also counts
    // down while the cooldown still holds the steps below back.
    duration -= dt;
    cooldown -= dt;
    retryWait -= dt;
    // An offer is visible for 30 seconds but sets a cooldown of 60, so an ignored offer is
    // followed by at least 30 seconds without one. The loaded ad is kept, and the next offer uses
    // it without a new request.
    if (cooldown > 0.0f) {
        return;
    }
    if (duration <= 0.0f) {
        // The previous offer has expired or was used.
        userModel->OfferedReward = false;
    }
    if (!userModel->AdLoaded) {
        // After a failure the next request waits out the back-off.
        if (!userModel->Requested && retryWait <= 0.0f) {
            GetScene().Resource<MediationSdk>().LoadRewardedAd(
                Engine::Sdk::SdkConfig::Instance().RewardedAdUnitId);
            userModel->Requested = true;
        }
        return;
    }
    if (userModel->OfferedReward) {
        return;
    }
    MakeOffer();
}

// Draws the offer in two steps: the chance pool at PoolIndex picks the stat, and the table at
// GpmIndex gives the amount for that stat. The two tables must agree, because a stat that the pool
// can draw but the amount table lacks ends in an exception.
void AdsInitialize::MakeOffer() {
    userModel->OfferedReward = true;
    cooldown = OfferPeriod;
    duration = OfferDuration;
    ++counts.Offers;

    const auto& config = Core::World::Require<Player::RewardedConfig>();
    const int pool = userModel->PoolIndex->Value();
    const int gpm = userModel->GpmIndex->Value();
    if (pool < 0 || static_cast<std::size_t>(pool) >= config.RewardChances.size()) {
        throw std::out_of_range("the rewarded configuration has no chance pool at PoolIndex " +
                                std::to_string(pool));
    }
    if (gpm < 0 || static_cast<std::size_t>(gpm) >= config.RewardGpms.size()) {
        throw std::out_of_range("the rewarded configuration has no amount table at GpmIndex " +
                                std::to_string(gpm));
    }
    const Unit::StatType offered = config.RewardChances[pool].GetRandomReward().Type;
    const Player::WeightedReward* amount = nullptr;
    // The first entry for the stat wins; later duplicates are ignored.
    for (const auto& entry : config.RewardGpms[gpm].Reward) {
        if (entry.Type == offered) {
            amount = &entry;
            break;
        }
    }
    if (amount == nullptr) {
        throw std::out_of_range("the amount table at GpmIndex " + std::to_string(gpm) + " has no entry for " +
                                Unit::StatTypeName(offered));
    }
    Engine::Scene::Log::Debug("Offer reward from pool " + std::to_string(pool) + " and gpm " +
                              std::to_string(gpm));
    // The stat is kept by name. AdView parses the name back, and GrantReward compares it with the
    // names of the unit's stats.
    userModel->CurrentRewardKey = Unit::StatTypeName(offered);
    // In the amount tables Weight is the size of the bonus, not a chance.
    userModel->CurrentRewardValue = static_cast<double>(amount->Weight);
}

// A zero duration makes AdView hide the button, and the full 60 seconds count from now, whatever
// was left of the old cooldown. The loaded ad and the current reward's key and value are
// untouched.
void AdsInitialize::ResetReward() {
    userModel->OfferedReward = false;
    cooldown = OfferPeriod;
    duration = 0.0f;
}

// retryWait needs no reset: Update only requests an ad once it has run out, and a successful load
// does not set it again.
void AdsInitialize::ForgetAd() {
    userModel->AdLoaded = false;
    userModel->Requested = false;
    userModel->RewardedTryAttempt->SetValue(0);
    userModel->LoadingDelay->SetValue(1.0f);
}

void AdsInitialize::Send(const std::string& state, const std::optional<std::string>& key) {
    analytics->Send(Game::Core::Analytics::RewardedEvent(state, key));
}

void AdsInitialize::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    userModel->AdLoaded = true;
    userModel->RewardedTryAttempt->SetValue(0);
    Send("loaded", "");
}

void AdsInitialize::OnRewardedAdLoadFailedEvent(const std::string&, const Engine::Sdk::AdErrorInfo&) {
    auto& attempts = *userModel->RewardedTryAttempt;
    attempts.SetValue(Codebase::Analytics::UserModel::OneMore(attempts.Value()));
    // The wait doubles with the failures in a row: 3 attempts give 8 seconds, and from 6 on it
    // stays at 64.
    userModel->LoadingDelay->SetValue(std::pow(2.0f, static_cast<float>(std::min(6, attempts.Value()))));
    // Lets Update ask again, but only after retryWait, set next, has run out.
    userModel->Requested = false;
    retryWait = userModel->LoadingDelay->Value();
    ++counts.LoadFailures;
    Send("load_failed", "");
}

void AdsInitialize::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    // Cleared per showing, so that the hidden handler can tell whether this showing paid out.
    rewardedSinceDisplay = false;
    ++counts.Shown;
    Send("displayed", userModel->CurrentRewardKey);
}

void AdsInitialize::OnRewardedAdFailedToDisplayEvent(const std::string&, const Engine::Sdk::AdErrorInfo&,
                                                     const AdInfo&) {
    // The ad is dropped and the offer ended as well, so the player waits a full OfferPeriod before
    // the next request.
    ForgetAd();
    Send("display_failed", "");
    ResetReward();
}

void AdsInitialize::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    Send("clicked", userModel->CurrentRewardKey);
}

void AdsInitialize::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    // The offer timers are left alone here. Without a reward the button still disappears, because
    // AdLoaded is now false, and the next request waits for the rest of the cooldown.
    ForgetAd();
    if (!rewardedSinceDisplay) {
        ++counts.HiddenWithoutReward;
    }
    Send("hidden", "");
}

void AdsInitialize::OnRewardedAdReceivedRewardEvent(const std::string&, const Engine::Sdk::AdReward&,
                                                    const AdInfo&) {
    // Granted first: if the stat is missing this throws, and the view is neither counted nor
    // reported as watched.
    GrantReward();
    auto& watched = *userModel->RewardedWatchTimes;
    watched.SetValue(Codebase::Analytics::UserModel::OneMore(watched.Value()));
    rewardedSinceDisplay = true;
    ++counts.Watched;
    Send("watched", userModel->CurrentRewardKey);
    Send("total", std::to_string(watched.Value()));
    // The ad still counts as loaded until it is hidden; the restarted cooldown keeps Update from
    // offering it again meanwhile.
    ResetReward();
}

// Adds the bonus to the first stat of the player's unit whose name matches the offered key.
void AdsInitialize::GrantReward() {
    const std::string key = userModel->CurrentRewardKey.value_or("");
    auto& unit = Core::World::Require<Player::PlayerModel>().RequireUnit();
    for (const auto& stat : unit.Stats) {
        if (Unit::StatTypeName(stat->Type) != key) {
            continue;
        }
        auto modifier = std::make_shared<Unit::StatModifier>();
        modifier->Name = "rewarded";
        modifier->StatType = stat->Type;
        modifier->ModifierType = Unit::ModifierType::Flat;
        modifier->Source = Unit::ModifierSource::Enemy;
        modifier->Value = static_cast<float>(userModel->CurrentRewardValue);
        // A new modifier is appended for each watched ad, so earlier bonuses stay in the list
        // beside it.
        stat->Modifiers->push_back(std::move(modifier));
        return;
    }
    throw std::out_of_range("the player's unit has no stat '" + key + "' for the watched ad's reward");
}

// Books one paid impression in the user's totals and the run counts, then passes the same revenue
// to the attribution SDK and the analytics SDK.
void AdsInitialize::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Send("paid", "");
    const double revenue = adInfo.Revenue;
    auto& shown = *userModel->impressions;
    // The count and the total are both updated before the division below, so the average includes
    // this impression.
    shown.SetValue(Codebase::Analytics::UserModel::OneMore(shown.Value()));
    auto& total = *userModel->adRevenue;
    total.SetValue(total.Value() + static_cast<float>(revenue));
    // Revenue per thousand impressions: 0.03 earned over 3 impressions gives 10.
    userModel->ecpm->SetValue(total.Value() / static_cast<float>(shown.Value()) * 1000.0f);
    ++counts.Impressions;
    // The run's sum is kept in double, while the user's total above is narrowed to float.
    counts.Revenue += revenue;

    auto& attribution = GetScene().Resource<Engine::Sdk::AttributionSdk>();
    Engine::Sdk::AttributionAdRevenue record;
    record.Source = Engine::Sdk::AttributionSdk::AdRevenueSourceMediation;
    record.Revenue = revenue;
    record.Currency = Currency;
    // "NetworkPlacement" carries the mediation placement, as "Placement" does.
    record.PartnerParameters = {{"AdFormat", adInfo.AdFormat},
                                {"NetworkName", adInfo.NetworkName},
                                {"NetworkPlacement", adInfo.Placement},
                                {"Placement", adInfo.Placement},
                                {"CreativeIdentifier", adInfo.CreativeIdentifier}};
    attribution.TrackAdRevenue(record);
    // The attribution SDK gets a plain event besides the revenue record; it carries only the
    // token, not the amount.
    attribution.TrackEvent(
        Engine::Sdk::AttributionEvent{Engine::Sdk::SdkConfig::Instance().AdRevenueEventToken});
    Engine::Scene::Log::Debug(RevenueLine(Engine::Sdk::AttributionSdk::Tag, revenue));

    Engine::Sdk::AdRevenue report;
    report.Revenue = revenue;
    report.Currency = Currency;
    report.AdUnit = Engine::Sdk::SdkConfig::Instance().RewardedAdUnitId;
    report.AdNetwork = adInfo.NetworkName;
    report.PlacementName = adInfo.Placement;
    report.PlacementId = adInfo.CreativeIdentifier;
    Engine::Sdk::AnalyticsSdk::Instance().ReportAdRevenue(report);
    Engine::Scene::Log::Debug(RevenueLine(Engine::Sdk::AnalyticsSdk::Tag, revenue));
}

}  // namespace Codebase::Integrations::Ads

/*
 * Mirrors the running offer onto the button. The state is read afresh in Update: AdsInitialize
 * supplies the time left, and UserModel tells whether an ad is loaded and which stat and amount
 * are offered. Clicks only ask the SDK to show the ad; the reward is granted by AdsInitialize when
 * the SDK reports it.
 */
#include "Codebase/Integrations/Ads/AdView.h"

#include <cmath>
#include <stdexcept>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Ads/AdsInitialize.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/MediationSdk.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Text/NumberFormat.h"

namespace Codebase::Integrations::Ads {

void AdView::Start() {
    userModel = &Core::World::Require<Codebase::Analytics::UserModel>();
    ads = Core::World::Require<AdsInitialize>();
    if (auto* clickable = button.Get()) {
        // The listener holds a Ref instead of a bare this, so a click after the view is gone does
        // nothing.
        clickable->AddListener([self = Engine::Scene::Ref<AdView>(this)] {
            if (self) {
                self->Click();
            }
        });
    }
}

void AdView::Click() {
    auto& sdk = GetScene().Resource<Engine::Sdk::MediationSdk>();
    const std::string& unit = Engine::Sdk::SdkConfig::Instance().RewardedAdUnitId;
    // When no ad is ready the click has no effect, and the offer stays up with its timer running.
    if (sdk.IsRewardedAdReady(unit)) {
        sdk.ShowRewardedAd(unit);
    }
}

void AdView::Update() {
    Engine::Scene::GameObject* shown = root.Get();
    const AdsInitialize* offers = ads.Get();
    if (shown == nullptr || offers == nullptr) {
        throw std::logic_error("the offer button '" + GetGameObject().Name() +
                               "' has no root or no ad controller");
    }
    // Duration goes on falling below zero between offers, hence the comparison with <= instead of
    // a test for zero.
    if (!userModel->AdLoaded || offers->Duration() <= 0.0f) {
        shown->SetActive(false);
        return;
    }
    shown->SetActive(true);
    if (auto* amount = value.Get()) {
        amount->text = Utilities::DoubleExtensions::Format(userModel->CurrentRewardValue);
    }
    if (auto* seconds = timerText.Get()) {
        seconds->text = Engine::Text::NumberFormat::Fixed(offers->Duration(), 0);
    }
    if (auto* fill = timer.Get()) {
        // With 7.5 of the 30 seconds left the fill is 0.25.
        fill->fillAmount = offers->Duration() / AdsInitialize::OfferDuration;
    }
    auto* image = icon.Get();
    if (image == nullptr) {
        return;
    }
    const std::string key = userModel->CurrentRewardKey.value_or("");
    const auto type = Unit::TryParseStatType(key);
    if (!type) {
        throw std::invalid_argument("the offered reward '" + key + "' is not a stat type");
    }
    image->sprite = Core::World::Require<Player::IconStyleConfig>().StyleFor(*type).Sprite;
    // The phase grows by 2 radians per second, so one pulse takes about 3.14 seconds, and the
    // scale swings between 0.9 and 1.1.
    scaleTimer += 2.0f * Engine::Scene::Time::deltaTime;
    const float s = 1.0f + 0.1f * std::sin(scaleTimer);
    image->GetTransform().SetLocalScale(Engine::Scene::Vector3(s, s, 1.0f));
}

}  // namespace Codebase::Integrations::Ads

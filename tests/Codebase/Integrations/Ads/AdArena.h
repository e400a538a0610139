#pragma once
// The arena with the ad SDKs of a run installed: into its scene the local ad network (quick to
// start and load, 5 s ads) and the attribution SDK in memory; for the process the SDK settings.
// Its reward pools are the arena's: Health only, 5 per watched ad. Step frames by game time with
// RunUntil; while an ad is up the world is paused and only WatchTo or Close move on.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Arena.h"
#include "Codebase/Integrations/Ads/AdView.h"
#include "Codebase/Integrations/Ads/AdsInitialize.h"
#include "Engine/Sdk/AttributionSdk.h"
#include "Engine/Sdk/LocalAdNetwork.h"
#include "Engine/Sdk/SdkConfig.h"

namespace Tests {

inline Engine::Sdk::SdkConfig TestSdkConfig() {
    Engine::Sdk::SdkConfig config;
    config.MediationSdkKey = std::string(80, 'K') + "_key42";
    config.RewardedAdUnitId = "9e8d7c6b5a493827";
    config.AdRevenueEventToken = "zqwxyv";
    config.AnalyticsApiKey = "fedcba98-7654-4321-8765-0123456789ab";
    return config;
}

inline Engine::Sdk::AdNetworkSettings QuickNetwork(float fillRate = 1.0f) {
    Engine::Sdk::AdNetworkSettings settings;
    settings.InitSeconds = 2.0f;
    settings.LoadSeconds = 1.0f;
    settings.AdSeconds = 5.0f;
    settings.FillRate = fillRate;
    return settings;
}

class AdArena {
public:
    explicit AdArena(Engine::Sdk::AdNetworkSettings settings = QuickNetwork()) : network(settings, 5) {
        arena.Install<Engine::Sdk::AttributionSdk>(attribution);
        arena.Install<Engine::Sdk::MediationSdk>(network);
    }

    Engine::Sdk::SdkConfig config = TestSdkConfig();
    Engine::Sdk::SdkConfig::ScopedInstance installedConfig{config};
    Engine::Sdk::AttributionSdk attribution;
    Engine::Sdk::LocalAdNetwork network;
    Arena arena;

    void Load() { arena.Load(); }

    // Frames until the game clock reaches `seconds`; the world must not be paused.
    void RunUntil(float seconds) {
        while (arena.scene->ElapsedTime() < seconds - 1e-4f) {
            if (arena.scene->WorldPaused()) {
                throw std::logic_error("the game clock stands still while an ad is up: Close it first");
            }
            arena.Step();
        }
    }
    float Now() const { return arena.scene->ElapsedTime(); }

    Codebase::Analytics::UserModel& User() const {
        return Codebase::Core::World::Require<Codebase::Analytics::UserModel>();
    }
    Codebase::Integrations::Ads::AdsInitialize& Ads() const {
        return Codebase::Core::World::Require<Codebase::Integrations::Ads::AdsInitialize>();
    }
    Codebase::Integrations::Ads::AdView& View() const {
        return *arena.scene->FindObjectOfType<Codebase::Integrations::Ads::AdView>();
    }
    bool ButtonShown() const { return View().root->ActiveInHierarchy(); }

    // Presses the offer button as a click does, then lets the next frame open the ad.
    void Press() {
        View().button->Click();
        arena.Step();
    }
    // Frames until the ad shown has earned its reward, then the frame that delivers it.
    void WatchTo() {
        for (int i = 0; i < 60 * 60 && network.Showing() && !network.Showing()->Completed; ++i) {
            arena.Step();
        }
        arena.Step();
    }
    // The panel's close button, then the frame that delivers the notification.
    void Close() {
        network.CloseAd();
        arena.Step();
    }

    // The "rewarded" states sent so far, in order (e.g. "loaded", "watched:Health").
    std::vector<std::string> RewardedStates() const {
        std::vector<std::string> states;
        for (const std::string& line : arena.analytics.Lines()) {
            const auto json = nlohmann::json::parse(line);
            if (json["name"] != "rewarded") {
                continue;
            }
            for (const auto& [state, inner] : json["params"].items()) {
                const auto& key = inner["key"];
                states.push_back(key.is_string() && !key.get<std::string>().empty()
                                     ? state + ":" + key.get<std::string>()
                                     : state);
            }
        }
        return states;
    }

    const Codebase::Unit::StatModifierList& HealthModifiers() const {
        for (const auto& stat : arena.Player().Stats) {
            if (stat->Type == StatType::Health) {
                return *stat->Modifiers;
            }
        }
        throw std::logic_error("the arena's player has no Health stat");
    }

    int RewardedModifiers() const {
        int count = 0;
        for (const auto& m : HealthModifiers()) {
            count += m->Name == "rewarded" ? 1 : 0;
        }
        return count;
    }
};

}  // namespace Tests

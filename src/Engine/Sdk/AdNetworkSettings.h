#pragma once
// How the local ad network behaves: its delays, how often a load fills, the ad's length and what
// an impression pays. Part of the SDK settings (SdkConfig); never logged.
#include <string>

namespace Engine::Sdk {

struct AdNetworkSettings {
    // The bounds the settings file is held to: longer delays or ads, or more revenue, are typos
    // or forgeries, and would stall the ads or swamp the reports.
    static constexpr float MaxSeconds = 600.0f;
    static constexpr double MaxRevenue = 1000.0;

    // Real seconds from initialising the SDK to its initialised notification.
    float InitSeconds = 1.5f;
    // Real seconds a load takes, whether it fills or fails.
    float LoadSeconds = 3.0f;
    // Chance in [0, 1] that a load fills; 0 makes every load fail.
    float FillRate = 0.9f;
    // Length of an ad in real seconds; closing the panel earlier earns no reward.
    float AdSeconds = 30.0f;
    // Revenue of one impression in US dollars, drawn uniformly in [RevenueMin, RevenueMax].
    double RevenueMin = 0.005;
    double RevenueMax = 0.03;
    std::string NetworkName = "Local Network";
    std::string AdFormat = "REWARDED";
    std::string Placement = "rewarded_default";
};

}  // namespace Engine::Sdk

#pragma once
// Starts the analytics SDK when the application launches, before the scene loads, and tells it
// whether this device has run the game before.
#include <string_view>

namespace Codebase::Integrations::Analytics {

class AnalyticsActivator {
public:
    // The key-value store key of the first-launch marker: the integer 1 once the game has started.
    static constexpr std::string_view FIRST_START = "first_start";

    // Activates the SDK with the build's API key (Engine::Sdk::SdkConfig::Instance()), counting the
    // activation as an update when the game has started here before, then stores 1 under
    // FIRST_START without flushing: the next flush of the store keeps it.
    static void Activate();

    // True while FIRST_START does not hold 1 (an absent key reads as 0).
    static bool IsFirstLaunch();

    AnalyticsActivator() = delete;
};

}  // namespace Codebase::Integrations::Analytics

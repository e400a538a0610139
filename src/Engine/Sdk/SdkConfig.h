#pragma once
// The four SDK values of this build (keys and tokens the SDKs are started with). They are
// settings, read from a file of the build's values: they are never logged, never written to a
// sink, and error messages name the member that is wrong but never show its text.
#include <string>
#include <string_view>

#include "Engine/Sdk/AdNetworkSettings.h"
#include "Engine/Service/Installed.h"

namespace Engine::Sdk {

// The configuration of this run is installed for the process (SdkConfig::Instance(),
// ScopedInstance): the launcher installs the one it loaded before the SDKs start. Instance()
// throws when none is installed.
class SdkConfig : public Service::Installed<const SdkConfig> {
public:
    // 86 characters: letters, digits and underscores.
    std::string MediationSdkKey;
    // 16 lowercase hexadecimal digits.
    std::string RewardedAdUnitId;
    // 6 lowercase letters: the attribution event sent with every paid impression.
    std::string AdRevenueEventToken;
    // A lowercase UUID, 8-4-4-4-12 hexadecimal digits.
    std::string AnalyticsApiKey;
    // The local ad network's behaviour; each member defaults when absent.
    AdNetworkSettings AdNetwork;

    // Reads the object {"mediationSdkKey", "rewardedAdUnitId", "adRevenueEventToken",
    // "analyticsApiKey"} and the optional "adNetwork" {"initSeconds", "loadSeconds", "fillRate",
    // "adSeconds", "revenueMin", "revenueMax", "networkName", "adFormat", "placement"} from `text`. Throws
    // std::runtime_error "<what>: /<member>: ..." when a member is missing, not a string or not of its form,
    // appears twice, or is a number that is not finite or outside its bounds (AdNetworkSettings).
    static SdkConfig Parse(std::string_view text, std::string_view what);
    // Parse of the file at `path`; throws std::runtime_error naming the path when it cannot be read.
    static SdkConfig Load(const std::string& path);

    static bool IsAnalyticsApiKey(std::string_view text);
    static bool IsMediationSdkKey(std::string_view text);
    static bool IsAdUnitId(std::string_view text);
    static bool IsEventToken(std::string_view text);
};

}  // namespace Engine::Sdk

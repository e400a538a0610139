/*
 * Turns the settings text into an SdkConfig, checking members as they are read. Load reads a file
 * and hands its text to Parse, which parses the JSON and walks it with a JsonCursor. Failures go
 * through one JsonProblems in its Throw mode, so a wrong member ends the reading instead of
 * leaving a half-filled config. The four keys must be present and match their form, while the ad
 * network's settings are optional and start from the defaults of AdNetworkSettings.
 */
#include "Engine/Sdk/SdkConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonCursor.h"

namespace Engine::Sdk {
namespace {

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool AllOf(std::string_view text, bool (*predicate)(char)) {
    return std::all_of(text.begin(), text.end(), predicate);
}

// Reads one member, checked against its form; the message never includes the value itself.
std::string ReadMember(const Storage::JsonCursor& member, bool (*valid)(std::string_view), const char* form) {
    // The order matters: the value is looked at only once the member exists, and get<std::string>
    // would throw its own error on a value that is not a string.
    if (!member.Exists()) {
        member.Fail(std::string("missing; expected ") + form);
    } else if (!member.Value()->is_string()) {
        member.Fail(std::string("expected a string, ") + form);
    } else if (std::string value = member.Value()->get<std::string>(); valid(value)) {
        return value;
    } else {
        member.Fail(std::string("expected ") + form);
    }
    return "";
}

// Delays may be 0 but the ad's length may not, which is what zeroAllowed selects. The upper bound
// is inclusive: 600 passes and 600.5 does not. A NaN fails too, since its comparisons are false.
float Seconds(const Storage::JsonCursor& member, float fallback, bool zeroAllowed) {
    const float value = member.FloatOr(fallback);
    const std::string most = ", at most " + std::to_string(static_cast<int>(AdNetworkSettings::MaxSeconds));
    member.Check((zeroAllowed ? value >= 0.0f : value > 0.0f) && value <= AdNetworkSettings::MaxSeconds,
                 (zeroAllowed ? "expected seconds, 0 or more" : "expected seconds, more than 0") + most);
    return value;
}

// US dollars from `least` up to the bound.
double Dollars(const Storage::JsonCursor& member, double fallback, double least, const char* form) {
    // The amount passes through float, the default included. The minimum has been rounded the same
    // way by the time it serves as `least`, so a revenueMin and revenueMax that are both 0.01
    // still compare as equal and pass.
    const double value = member.FloatOr(static_cast<float>(fallback));
    member.Check(value >= least && value <= AdNetworkSettings::MaxRevenue,
                 std::string("expected US dollars, ") + form + ", at most " +
                     std::to_string(static_cast<int>(AdNetworkSettings::MaxRevenue)));
    return value;
}

// A missing member keeps the default, but one written as an empty string is refused rather than
// taken for missing.
std::string Name(const Storage::JsonCursor& member, const std::string& fallback) {
    if (!member.Exists()) {
        return fallback;
    }
    const auto value = member.String();
    if (value && value->empty()) {
        member.Fail("expected a name, not an empty string");
    }
    return value.value_or(fallback);
}

AdNetworkSettings ReadAdNetwork(const Storage::JsonCursor& object) {
    AdNetworkSettings settings;
    if (!object.Exists() ||
        !object.Object({"initSeconds", "loadSeconds", "fillRate", "adSeconds", "revenueMin", "revenueMax",
                        "networkName", "adFormat", "placement"})) {
        return settings;
    }
    settings.InitSeconds = Seconds(object["initSeconds"], settings.InitSeconds, true);
    settings.LoadSeconds = Seconds(object["loadSeconds"], settings.LoadSeconds, true);
    settings.AdSeconds = Seconds(object["adSeconds"], settings.AdSeconds, false);
    const auto fill = object["fillRate"];
    settings.FillRate = fill.FloatOr(settings.FillRate);
    fill.Check(settings.FillRate >= 0.0f && settings.FillRate <= 1.0f, "expected a chance from 0 to 1");
    // Read before the maximum, which it bounds from below. The bound also applies to the default
    // maximum: a revenueMin of 0.05 with no revenueMax fails against 0.03, so a higher minimum
    // needs both members.
    settings.RevenueMin = Dollars(object["revenueMin"], settings.RevenueMin, 0.0, "0 or more");
    settings.RevenueMax =
        Dollars(object["revenueMax"], settings.RevenueMax, settings.RevenueMin, "at least revenueMin");
    settings.NetworkName = Name(object["networkName"], settings.NetworkName);
    settings.AdFormat = Name(object["adFormat"], settings.AdFormat);
    settings.Placement = Name(object["placement"], settings.Placement);
    return settings;
}

}  // namespace

bool SdkConfig::IsAnalyticsApiKey(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphens follow groups of 8, 4, 4 and 4 digits: the first is at index 8, and each
        // next one is four digits and a hyphen further on, at 13, 18 and 23. The last 12 digits
        // fill 24 to 35, which makes 36 characters.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !IsLowerHex(text[i])) {
            return false;
        }
    }
    return true;
}

bool SdkConfig::IsMediationSdkKey(std::string_view text) {
    return text.size() == 86 && AllOf(text, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

bool SdkConfig::IsAdUnitId(std::string_view text) {
    return text.size() == 16 && AllOf(text, IsLowerHex);
}

bool SdkConfig::IsEventToken(std::string_view text) {
    return text.size() == 6 && AllOf(text, [](char c) { return c >= 'a' && c <= 'z'; });
}

namespace {

// The parser's reason for a broken text ends with what it last read, which can be a key's own
// characters: the settings' texts are secrets, so that part is never shown.
nlohmann::ordered_json ParseWithoutQuoting(std::string_view text, Storage::JsonProblems& problems) {
    try {
        return Storage::Json::ParseDocument(text, problems).value();
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        const auto lastRead = what.find("; last read: ");
        // Without that marker there is nothing to cut, and the caught exception goes on unchanged,
        // with its own type.
        if (lastRead == std::string::npos) {
            throw;
        }
        // Keeps only what stands before the marker. This is a new exception of the plain base
        // type, so callers cannot rely on a more specific one.
        throw std::runtime_error(what.substr(0, lastRead));
    }
}

}  // namespace

SdkConfig SdkConfig::Parse(std::string_view text, std::string_view what) {
    // Authored numbers: "NaN" and "Infinity" are texts, not seconds or dollars. A member written
    // twice is refused, not silently replaced by the last.
    Storage::JsonProblems problems(std::string(what), Storage::JsonProblems::Mode::Throw,
                                   Storage::JsonRules{false, false, 60});
    const auto json = ParseWithoutQuoting(text, problems);
    // The cursor is given the address of the parsed document, so `json` has to stay in place while
    // the root and its members are in use.
    const Storage::JsonCursor root(&json, "", problems);
    root.Object();
    SdkConfig config;
    // The forms given in words repeat the lengths and characters tested by the Is functions, so a
    // change to one needs the same change to the other.
    config.MediationSdkKey =
        ReadMember(root["mediationSdkKey"], IsMediationSdkKey, "86 letters, digits and underscores");
    config.RewardedAdUnitId =
        ReadMember(root["rewardedAdUnitId"], IsAdUnitId, "16 lowercase hexadecimal digits");
    config.AdRevenueEventToken = ReadMember(root["adRevenueEventToken"], IsEventToken, "6 lowercase letters");
    config.AnalyticsApiKey = ReadMember(root["analyticsApiKey"], IsAnalyticsApiKey,
                                        "a lowercase UUID (8-4-4-4-12 hexadecimal digits)");
    config.AdNetwork = ReadAdNetwork(root["adNetwork"]);
    return config;
}

SdkConfig SdkConfig::Load(const std::string& path) {
    // Binary mode hands the parser the file's bytes without any newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot open the SDK configuration");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace Engine::Sdk

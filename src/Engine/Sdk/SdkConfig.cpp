/*
 * Turns the JSON text of the SDK values into a checked SdkConfig. Load reads the whole file and
 * passes its text to Parse, with the path as the name used in messages. Parse reads four required
 * strings, each against its own form test, then the optional ad network object, whose absent
 * members keep the defaults of AdNetworkSettings.
 */
#include "Engine/Sdk/SdkConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonCursor.h"

namespace Engine::Sdk {
namespace {

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// True for an empty text, so the callers compare the length first.
bool AllOf(std::string_view text, bool (*predicate)(char)) {
    return std::all_of(text.begin(), text.end(), predicate);
}

// Reads one member, checked against its form; the message never includes the value itself.
std::string ReadMember(const Storage::JsonCursor& member, bool (*valid)(std::string_view), const char* form) {
    if (!member.Exists()) {
        member.Fail(std::string("missing; expected ") + form);
    } else if (!member.Value()->is_string()) {
        // The type is tested before get<std::string>(), which would throw the JSON library's own
        // exception on a number or an object instead of naming the member.
        member.Fail(std::string("expected a string, ") + form);
    } else if (std::string value = member.Value()->get<std::string>(); valid(value)) {
        return value;
    } else {
        member.Fail(std::string("expected ") + form);
    }
    return "";
}

// The check runs on the fallback too. With zeroAllowed false a value of 0 is reported; with it
// true, 0 passes and -1 is reported.
float Seconds(const Storage::JsonCursor& member, float fallback, bool zeroAllowed) {
    const float value = member.FloatOr(fallback);
    member.Check(zeroAllowed ? value >= 0.0f : value > 0.0f,
                 zeroAllowed ? "expected seconds, 0 or more" : "expected seconds, more than 0");
    return value;
}

// An absent member gives the fallback, while an empty string that is written out is reported and
// not replaced by it.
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
    const auto low = object["revenueMin"];
    const auto high = object["revenueMax"];
    settings.RevenueMin = low.FloatOr(static_cast<float>(settings.RevenueMin));
    settings.RevenueMax = high.FloatOr(static_cast<float>(settings.RevenueMax));
    low.Check(settings.RevenueMin >= 0.0, "expected US dollars, 0 or more");
    // Compared only after both ends are read, so either may come from the defaults. A minimum of
    // 0.05 with a maximum of 0.02 is reported at revenueMax; equal ends pass.
    high.Check(settings.RevenueMax >= settings.RevenueMin, "expected US dollars, at least revenueMin");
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
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 8+1+4 = 13, 18 and 23; 32
        // digits and 4 hyphens make the 36 characters. A hyphen anywhere else fails as a digit.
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

SdkConfig SdkConfig::Parse(std::string_view text, std::string_view what) {
    // Malformed text throws here, before any member is looked at.
    const auto json = Storage::Json::Parse(text, what);
    Storage::JsonProblems problems(std::string(what), Storage::JsonProblems::Mode::Throw,
                                   Storage::WrittenJson);
    // The cursor is given the address of json and uses problems for its reports, so both are
    // locals that outlive the reads below.
    const Storage::JsonCursor root(&json, "", problems);
    root.Object();
    SdkConfig config;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot open the SDK configuration");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and Parse then throws because that is not valid JSON.
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace Engine::Sdk

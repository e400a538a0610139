/*
 * Turns each report into one JSON line and hands it to the sink. Events given as text are parsed
 * to check them, events from a writer are checked by its state, and ad revenue builds its own
 * object; all three meet in Append, which adds the time and counts the name. Reports do not depend
 * on Activate, which only checks and keeps the configuration.
 */
#include "Engine/Sdk/AnalyticsSdk.h"

#include <exception>
#include <stdexcept>

#include "Engine/Scene/Time.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonCursor.h"
#include "Engine/Storage/JsonWriter.h"

namespace Engine::Sdk {

void AnalyticsSdk::SetDataDir(const std::string& dataDir) {
    sink_.Open(dataDir, FileName);
}

void AnalyticsSdk::Activate(const AnalyticsConfig& config) {
    if (!SdkConfig::IsAnalyticsApiKey(config.ApiKey)) {
        throw std::invalid_argument(
            "the analytics SDK's API key is not a lowercase UUID (8-4-4-4-12 hexadecimal digits)");
    }
    // Repeated activations are counted too, but the first configuration stays; a malformed key
    // throws before the count.
    ++activationCount_;
    if (!activated_) {
        activated_ = config;
    }
}

void AnalyticsSdk::ReportEvent(std::string_view name, std::string_view jsonParams) {
    if (name.empty()) {
        throw std::invalid_argument("an analytics event needs a name");
    }
    const std::string what = "the parameters of the analytics event '" + std::string(name) + "'";
    const auto params = Storage::Json::Parse(jsonParams, what);
    Storage::JsonProblems problems(what, Storage::JsonProblems::Mode::Throw, Storage::WrittenJson);
    // Valid JSON may also be an array or a number, so the kind of the top value is checked
    // separately.
    Storage::JsonCursor(&params, "", problems).Object();
    // The parsed value served only for the checks; the line gets the caller's own text.
    Append(name, jsonParams);
}

void AnalyticsSdk::ReportEvent(std::string_view name, const Storage::JsonWriter& params) {
    if (name.empty()) {
        throw std::invalid_argument("an analytics event needs a name");
    }
    // A complete writer's text is valid JSON; only its kind is left to check.
    if (!params.Complete() || params.Text().front() != '{') {
        throw std::invalid_argument("the parameters of the analytics event '" + std::string(name) +
                                    "' are not a complete JSON object");
    }
    Append(name, params.Text());
}

void AnalyticsSdk::ReportAdRevenue(const AdRevenue& revenue) {
    Storage::JsonWriter params;
    params.BeginObject()
        .Key("revenue")
        .Double(revenue.Revenue)
        .Key("currency")
        .String(revenue.Currency)
        .Key("adUnit")
        .String(revenue.AdUnit)
        .Key("adNetwork")
        .String(revenue.AdNetwork)
        .Key("placementName")
        .String(revenue.PlacementName)
        .Key("placementId")
        .String(revenue.PlacementId)
        .EndObject();
    Append(AdRevenueName, params.Text());
}

void AnalyticsSdk::Append(std::string_view name, std::string_view paramsObject) {
    line_.assign("{\"name\":");
    Storage::Json::AppendQuoted(line_, name);
    line_ += ",\"params\":";
    // Inserted without quotes, so it nests as an object: "start" with {"level":3} begins
    // {"name":"start","params":{"level":3}.
    line_ += paramsObject;
    line_ += ",\"time\":";
    Storage::Json::AppendFloatText(line_, static_cast<float>(Scene::Time::time));
    line_ += '}';

    // The map's transparent comparison finds a string_view directly; a string is made only for a
    // name's first report.
    const auto count = counts_.find(name);
    if (count != counts_.end()) {
        ++count->second;
    } else {
        counts_.emplace(std::string(name), 1);
    }

    // The count is already raised, so a line that fails to write is still counted.
    sink_.Append(line_, "the analytics line", name);
}

}  // namespace Engine::Sdk

#pragma once
// Stand-in for the analytics service's SDK. Every report becomes one JSON line
//     {"name":<event name>,"params":<the parameters object>,"time":<seconds>}
// where "time" is the game clock at the start of the frame (Engine::Scene::Time::time, 0 before
// the scene runs), so headless runs write the same lines for the same seed and input.
// With a data dir set, lines are appended to <data dir>/analytics.jsonl and flushed one by one, so
// a crash loses at most the line being written; without one (tests) they are kept in memory.
// The API key is checked and kept, and never written anywhere. Main thread only.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Sdk/JsonLinesSink.h"
#include "Engine/Service/Installed.h"

namespace Engine::Storage {
class JsonWriter;
}

namespace Engine::Sdk {

struct AnalyticsConfig {
    std::string ApiKey;
    // Counts the first activation on this device as an app update rather than a new install.
    bool HandleFirstActivationAsUpdate = false;
};

// One paid ad impression, in the revenue's currency.
struct AdRevenue {
    double Revenue = 0.0;
    std::string Currency;
    std::string AdUnit;
    std::string AdNetwork;
    std::string PlacementName;
    std::string PlacementId;
};

// The SDK of this run is installed for the process (AnalyticsSdk::Instance(), ScopedInstance);
// while none is, a built-in one keeps its lines in memory until the launcher gives it the data dir.
class AnalyticsSdk : public Service::Installed<AnalyticsSdk, Service::WhenNoneInstalled::UseBuiltIn> {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    // Prefix of the game's debug lines about this SDK.
    static constexpr const char* Tag = "AnalyticsSdk";
    // The event name of ad revenue lines.
    static constexpr const char* AdRevenueName = "ad_revenue";

    AnalyticsSdk() = default;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Appends every line from now on to `dataDir`/analytics.jsonl (created when missing) instead
    // of keeping it in memory. When it cannot be opened, logs one error line naming it and drops
    // every line from then on (the reports are still counted).
    void SetDataDir(const std::string& dataDir);
    // The sink file, or empty while lines are kept in memory or dropped.
    const std::string& SinkPath() const { return sink_.Path(); }
    // Lines of this run that did not reach the sink file.
    std::size_t UnwrittenLines() const { return sink_.Unwritten(); }

    // Starts the SDK. Throws std::invalid_argument when the API key is not a lowercase UUID (the
    // message does not show it). A second activation is ignored, as the service does.
    void Activate(const AnalyticsConfig& config);
    bool IsActivated() const { return activated_.has_value(); }
    // The flag the first activation was made with; false before activation.
    bool FirstActivationCountedAsUpdate() const {
        return activated_ && activated_->HandleFirstActivationAsUpdate;
    }
    std::size_t ActivationCount() const { return activationCount_; }

    // Reports an event; `jsonParams` must be the text of a JSON object, which the line holds as an
    // object. Throws std::invalid_argument naming the event when the name is empty or the
    // parameters are not an object. A line that cannot be written logs one error line.
    void ReportEvent(std::string_view name, std::string_view jsonParams);
    // The same from a writer holding a complete object, which needs no parsing: with a file sink
    // this allocates nothing once the buffers have grown. Throws std::invalid_argument naming the
    // event when the name is empty or the writer does not hold a complete object.
    void ReportEvent(std::string_view name, const Storage::JsonWriter& params);
    // Reports revenue as a line named "ad_revenue" with the params {"revenue","currency","adUnit",
    // "adNetwork","placementName","placementId"}.
    void ReportAdRevenue(const AdRevenue& revenue);

    // The lines reported while no data dir was set, oldest first.
    const std::vector<std::string>& Lines() const { return sink_.Lines(); }
    // How many lines of each name were reported in this run (in memory or to the file).
    const std::map<std::string, int, std::less<>>& CountsByName() const { return counts_; }

private:
    void Append(std::string_view name, std::string_view paramsObject);

    std::optional<AnalyticsConfig> activated_;
    std::size_t activationCount_ = 0;
    JsonLinesSink sink_{"the analytics sink"};
    // The line being written, reused from one report to the next.
    std::string line_;
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace Engine::Sdk

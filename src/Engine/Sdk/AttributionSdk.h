#pragma once
// Stand-in for the attribution service's SDK. It answers the device's attribution identifier
// through a callback and tracks ad-revenue records and events by token, each as one JSON line
//     {"kind":"ad_revenue","source":..,"revenue":..,"currency":..,"partnerParameters":{..},"time":..}
//     {"kind":"event","token":..,"time":..}
// where "time" is the game clock at the start of the frame. With a data dir set, lines are
// appended to <data dir>/attribution.jsonl and flushed one by one; without one (tests) they are
// kept in memory. The identifier is written nowhere. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Sdk/JsonLinesSink.h"

namespace Engine::Scene {
class Scene;
}

namespace Engine::Sdk {

struct AttributionAdRevenue {
    std::string Source;
    double Revenue = 0.0;
    std::string Currency;
    // Name/value pairs, written in this order.
    std::vector<std::pair<std::string, std::string>> PartnerParameters;
};

struct AttributionEvent {
    std::string Token;
};

// The SDK of this run is the scene's (Scene::Resource<AttributionSdk>): the one installed into it,
// else one the scene makes, which keeps its lines in memory.
class AttributionSdk {
public:
    static constexpr const char* FileName = "attribution.jsonl";
    // The source of revenue reported from the ad mediation SDK.
    static constexpr const char* AdRevenueSourceMediation = "ad_mediation_sdk";
    // Prefix of the game's debug lines about this SDK.
    static constexpr const char* Tag = "AttributionSdk";

    // `seed` makes the device's identifier, so runs with one seed see the same one.
    explicit AttributionSdk(std::uint64_t seed = 0x7e4d11);
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    // Appends every line from now on to `dataDir`/attribution.jsonl. When it cannot be opened,
    // logs one error line naming it and drops every line from then on (still counted).
    void SetDataDir(const std::string& dataDir);
    const std::string& SinkPath() const { return sink_.Path(); }
    // Lines of this run that did not reach the sink file.
    std::size_t UnwrittenLines() const { return sink_.Unwritten(); }

    // The identifier reaches `callback` at the start of the next frame of `scene` (at once when it
    // is null); dropped when this SDK is gone by then.
    void GetAttributionId(Scene::Scene* scene, std::function<void(const std::string&)> callback);
    void TrackAdRevenue(const AttributionAdRevenue& record);
    void TrackEvent(const AttributionEvent& event);

    const std::vector<std::string>& Lines() const { return sink_.Lines(); }
    int AdRevenueCount() const { return adRevenueCount_; }
    int EventCount() const { return eventCount_; }

private:
    std::shared_ptr<std::string> attributionId_;
    JsonLinesSink sink_{"the attribution sink"};
    int adRevenueCount_ = 0;
    int eventCount_ = 0;
};

}  // namespace Engine::Sdk

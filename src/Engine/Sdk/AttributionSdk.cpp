/*
 * Answers the device identifier through a callback and turns revenue records and events into JSON
 * lines for the sink. The identifier is drawn once from the seed, and the shared pointer holding
 * it doubles as the sign that the SDK still exists.
 */
#include "Engine/Sdk/AttributionSdk.h"

#include <cstdio>
#include <random>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Storage/JsonWriter.h"

namespace Engine::Sdk {

AttributionSdk::AttributionSdk(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // Two 64-bit numbers at 16 hexadecimal digits each take 32 characters plus the terminator.
    char id[40];
    std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    attributionId_ = std::make_shared<std::string>(id);
}

void AttributionSdk::SetDataDir(const std::string& dataDir) {
    sink_.Open(dataDir, FileName);
}

void AttributionSdk::GetAttributionId(Scene::Scene* scene, std::function<void(const std::string&)> callback) {
    // The answer may run after this SDK is destroyed, so it holds a weak pointer and not `this`;
    // an empty callback is skipped.
    auto answer = [weak = std::weak_ptr<std::string>(attributionId_), callback = std::move(callback)] {
        if (const auto id = weak.lock(); id && callback) {
            callback(*id);
        }
    };
    if (scene != nullptr) {
        scene->Post(std::move(answer));
    } else {
        // Without a scene the callback runs before this method returns.
        answer();
    }
}

void AttributionSdk::TrackAdRevenue(const AttributionAdRevenue& record) {
    Storage::JsonWriter line;
    line.BeginObject()
        .Key("kind")
        .String("ad_revenue")
        .Key("source")
        .String(record.Source)
        .Key("revenue")
        .Double(record.Revenue)
        .Key("currency")
        .String(record.Currency)
        .Key("partnerParameters")
        .BeginObject();
    for (const auto& [name, value] : record.PartnerParameters) {
        line.Key(name).String(value);
    }
    // The first EndObject closes partnerParameters, which puts "time" on the record itself.
    line.EndObject().Key("time").Float(Scene::Time::time).EndObject();
    // Counted before the write, so a failed line counts as well.
    ++adRevenueCount_;
    sink_.Append(line.Text(), "the attribution line of an ad revenue");
}

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
    Storage::JsonWriter line;
    line.BeginObject()
        .Key("kind")
        .String("event")
        .Key("token")
        .String(event.Token)
        .Key("time")
        .Float(Scene::Time::time)
        .EndObject();
    ++eventCount_;
    sink_.Append(line.Text(), "the attribution line of an event");
}

}  // namespace Engine::Sdk

#pragma once
// An analytics report: a constant event name and a payload of typed members, written as compact
// JSON in the order the event declares them. The name is never part of the payload.
#include <string>
#include <string_view>

namespace Engine::Storage {
class JsonWriter;
}

namespace Game::Core::Analytics {

class BaseAnalyticsEvent {
public:
    virtual ~BaseAnalyticsEvent() = default;

    virtual std::string_view Name() const = 0;

    // The payload object as compact JSON, e.g. {"time":0}.
    std::string ToJson() const;
    // The same text written into `writer`, cleared first, so a kept writer reuses its buffer.
    void WriteJson(Engine::Storage::JsonWriter& writer) const;

protected:
    // Writes the payload's members (keys and values) into the object ToJson has opened.
    virtual void WriteMembers(Engine::Storage::JsonWriter& writer) const = 0;
};

}  // namespace Game::Core::Analytics

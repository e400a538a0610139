#pragma once
// A completed minute of play; the total in minutes across launches.
#include <cstdint>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class PlaytimeEvent : public BaseAnalyticsEvent {
public:
    explicit PlaytimeEvent(std::int32_t playTime);

    const std::int32_t PlayTime;

    std::string_view Name() const override { return "playtime_event"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics

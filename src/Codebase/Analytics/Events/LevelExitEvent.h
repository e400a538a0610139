#pragma once
// A level left before its end, after `Time` seconds (part of the catalogue; this game sends none).
#include <cstdint>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class LevelExitEvent : public BaseAnalyticsEvent {
public:
    LevelExitEvent(std::int32_t levelNumber, std::int32_t time);

    const std::int32_t LevelNumber;
    const std::int32_t Time;

    std::string_view Name() const override { return "level_exit"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics

#pragma once
// A level ended, won or lost, after `Time` seconds (part of the catalogue; this game sends none).
#include <cstdint>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class LevelEndEvent : public BaseAnalyticsEvent {
public:
    LevelEndEvent(std::int32_t levelNumber, bool completed, std::int32_t time,
                  std::int32_t temporaryBoosters);

    const std::int32_t LevelNumber;
    const bool Completed;
    const std::int32_t Time;
    const std::int32_t TemporaryBoosters;

    std::string_view Name() const override { return "level_end"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics

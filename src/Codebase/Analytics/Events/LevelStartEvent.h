#pragma once
// A level started (part of the catalogue; this game sends none).
#include <cstdint>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class LevelStartEvent : public BaseAnalyticsEvent {
public:
    explicit LevelStartEvent(std::int32_t levelNumber);

    const std::int32_t LevelNumber;

    std::string_view Name() const override { return "level_start"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics

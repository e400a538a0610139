#pragma once
// The start of a launch, sent once the saved game is restored.
#include <cstdint>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class BootEvent : public BaseAnalyticsEvent {
public:
    explicit BootEvent(std::int32_t time);

    const std::int32_t Time;

    std::string_view Name() const override { return "boot"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics

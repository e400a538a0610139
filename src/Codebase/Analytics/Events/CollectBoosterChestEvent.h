#pragma once
// A booster chest collected (part of the catalogue; this game sends none).
#include <string>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class CollectBoosterChestEvent : public BaseAnalyticsEvent {
public:
    explicit CollectBoosterChestEvent(std::string boosterName);

    const std::string BoosterName;

    std::string_view Name() const override { return "collect_booster_chest"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics

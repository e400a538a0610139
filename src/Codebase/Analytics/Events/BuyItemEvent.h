#pragma once
// A purchase in a shop (part of the catalogue; this game sends none).
#include <string>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Game::Core::Analytics {

class BuyItemEvent : public BaseAnalyticsEvent {
public:
    BuyItemEvent(std::string placement, std::string itemName);

    const std::string Placement;
    const std::string ItemName;

    std::string_view Name() const override { return "buy_item"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Game::Core::Analytics

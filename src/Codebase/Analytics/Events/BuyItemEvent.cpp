/*
 * Moves its two by-value strings into const fields and writes them as "placement" and then
 * "itemName".
 */
#include "Codebase/Analytics/Events/BuyItemEvent.h"

#include <utility>

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

BuyItemEvent::BuyItemEvent(std::string placement, std::string itemName)
    : Placement(std::move(placement)), ItemName(std::move(itemName)) {}

void BuyItemEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("placement").String(Placement).Key("itemName").String(ItemName);
}

}  // namespace Game::Core::Analytics

/*
 * Keeps the booster's name and writes it as the payload's only member, under the shorter key
 * "booster".
 */
#include "Codebase/Analytics/Events/CollectBoosterChestEvent.h"

#include <utility>

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

CollectBoosterChestEvent::CollectBoosterChestEvent(std::string boosterName)
    : BoosterName(std::move(boosterName)) {}

void CollectBoosterChestEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("booster").String(BoosterName);
}

}  // namespace Game::Core::Analytics

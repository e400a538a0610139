/*
 * Files the key under its state name in a nested map, then writes each state as an object of its
 * own inside the payload, keeping the member even when its value is absent.
 */
#include "Codebase/Analytics/Events/RewardedEvent.h"

#include <utility>

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

RewardedEvent::RewardedEvent(std::string stateName, std::optional<std::string> key) {
    data[std::move(stateName)]["key"] = std::move(key);
}

void RewardedEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    for (const auto& [state, members] : data) {
        writer.Key(state).BeginObject();
        for (const auto& [name, value] : members) {
            writer.Key(name).OptionalString(value);
        }
        writer.EndObject();
    }
}

}  // namespace Game::Core::Analytics

/*
 * Carries a play time total from the constructor to the payload's only member, "playTime".
 */
#include "Codebase/Analytics/Events/PlaytimeEvent.h"

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

PlaytimeEvent::PlaytimeEvent(std::int32_t playTime) : PlayTime(playTime) {}

void PlaytimeEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("playTime").Int(PlayTime);
}

}  // namespace Game::Core::Analytics

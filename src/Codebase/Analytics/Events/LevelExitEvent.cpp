/*
 * Carries a level number and a time, and writes them as "levelNumber" followed by "time".
 */
#include "Codebase/Analytics/Events/LevelExitEvent.h"

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

LevelExitEvent::LevelExitEvent(std::int32_t levelNumber, std::int32_t time)
    : LevelNumber(levelNumber), Time(time) {}

void LevelExitEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("levelNumber").Int(LevelNumber).Key("time").Int(Time);
}

}  // namespace Game::Core::Analytics

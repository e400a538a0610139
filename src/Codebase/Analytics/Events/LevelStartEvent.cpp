/*
 * Carries the level's number from the constructor to the payload's only member, "levelNumber".
 */
#include "Codebase/Analytics/Events/LevelStartEvent.h"

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

LevelStartEvent::LevelStartEvent(std::int32_t levelNumber) : LevelNumber(levelNumber) {}

void LevelStartEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("levelNumber").Int(LevelNumber);
}

}  // namespace Game::Core::Analytics

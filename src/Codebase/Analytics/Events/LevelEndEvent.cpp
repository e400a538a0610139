/*
 * Carries the outcome of a level and writes it as four members in a fixed order. The writer calls
 * are chained, so each value must directly follow the key it belongs to.
 */
#include "Codebase/Analytics/Events/LevelEndEvent.h"

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

LevelEndEvent::LevelEndEvent(std::int32_t levelNumber, bool completed, std::int32_t time,
                             std::int32_t temporaryBoosters)
    : LevelNumber(levelNumber), Completed(completed), Time(time), TemporaryBoosters(temporaryBoosters) {}

void LevelEndEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("levelNumber")
        .Int(LevelNumber)
        .Key("completed")
        .Bool(Completed)
        .Key("time")
        .Int(Time)
        .Key("temporaryBoosters")
        .Int(TemporaryBoosters);
}

}  // namespace Game::Core::Analytics

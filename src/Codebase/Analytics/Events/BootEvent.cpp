/*
 * Keeps the given integer and writes it as the payload's single member, "time".
 */
#include "Codebase/Analytics/Events/BootEvent.h"

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

BootEvent::BootEvent(std::int32_t time) : Time(time) {}

void BootEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("time").Int(Time);
}

}  // namespace Game::Core::Analytics

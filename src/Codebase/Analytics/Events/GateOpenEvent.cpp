/*
 * Writes the gate's key as the single member "gate_number", whose value is a string, not a number.
 */
#include "Codebase/Analytics/Events/GateOpenEvent.h"

#include <utility>

#include "Engine/Storage/JsonWriter.h"

namespace Codebase::Analytics::Events {

GateOpenEvent::GateOpenEvent(std::string key) : Key(std::move(key)) {}

void GateOpenEvent::WriteMembers(Engine::Storage::JsonWriter& writer) const {
    writer.Key("gate_number").String(Key);
}

}  // namespace Codebase::Analytics::Events

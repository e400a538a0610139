/*
 * Turns an event into JSON: ToJson runs WriteJson on a temporary writer, and WriteJson wraps the
 * members written by the subclass in one object.
 */
#include "Codebase/Analytics/BaseAnalyticsEvent.h"

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

std::string BaseAnalyticsEvent::ToJson() const {
    Engine::Storage::JsonWriter writer;
    WriteJson(writer);
    return writer.Text();
}

void BaseAnalyticsEvent::WriteJson(Engine::Storage::JsonWriter& writer) const {
    writer.Clear();
    writer.BeginObject();
    WriteMembers(writer);
    writer.EndObject();
}

}  // namespace Game::Core::Analytics

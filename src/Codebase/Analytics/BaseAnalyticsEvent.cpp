#include "Codebase/Analytics/BaseAnalyticsEvent.h"

#include "Engine/Storage/JsonWriter.h"

namespace Game::Core::Analytics {

std::string BaseAnalyticsEvent::ToJson() const {
    Engine::Storage::JsonWriter writer;
    writer.BeginObject();
    WriteMembers(writer);
    writer.EndObject();
    return writer.Text();
}

}  // namespace Game::Core::Analytics

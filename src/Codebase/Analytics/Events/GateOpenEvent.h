#pragma once
// A gate opened for the first time in this game; the key is the gate's scene-object name.
#include <string>
#include <string_view>

#include "Codebase/Analytics/BaseAnalyticsEvent.h"

namespace Codebase::Analytics::Events {

class GateOpenEvent : public Game::Core::Analytics::BaseAnalyticsEvent {
public:
    explicit GateOpenEvent(std::string key);

    const std::string Key;

    std::string_view Name() const override { return "gate_open"; }

protected:
    void WriteMembers(Engine::Storage::JsonWriter& writer) const override;
};

}  // namespace Codebase::Analytics::Events

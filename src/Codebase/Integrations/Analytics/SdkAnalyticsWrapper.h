#pragma once
// Forwards the game's analytics events to the analytics SDK, one report per event, at once.
// Registered in World under this class, not under IAnalyticsWrapper. It holds no state, only the
// buffers it writes each report into, so that a report allocates nothing once they have grown.
#include <string>

#include "Codebase/Analytics/IAnalyticsWrapper.h"
#include "Engine/Storage/JsonWriter.h"

namespace Codebase::Integrations::Analytics {

class SdkAnalyticsWrapper : public Codebase::Analytics::IAnalyticsWrapper {
public:
    // Logs "[Analytics] Report - <name>: <payload>" and reports the event under its name.
    void Send(const Game::Core::Analytics::BaseAnalyticsEvent& event) override;

private:
    Engine::Storage::JsonWriter payload;
    std::string line;
};

}  // namespace Codebase::Integrations::Analytics

#pragma once
// Forwards the game's analytics events to the analytics SDK, one report per event, at once.
// Registered in World under this class, not under IAnalyticsWrapper. Stateless.
#include "Codebase/Analytics/IAnalyticsWrapper.h"

namespace Codebase::Integrations::Analytics {

class SdkAnalyticsWrapper : public Codebase::Analytics::IAnalyticsWrapper {
public:
    // Logs "[Analytics] Report - <name>: <payload>" and reports the event under its name.
    void Send(const Game::Core::Analytics::BaseAnalyticsEvent& event) override;
};

}  // namespace Codebase::Integrations::Analytics

/*
 * Serialises each event once into a reused buffer, then logs that text and reports the same
 * payload.
 */
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"

#include "Engine/Scene/Log.h"
#include "Engine/Sdk/AnalyticsSdk.h"

namespace Codebase::Integrations::Analytics {

void SdkAnalyticsWrapper::Send(const Game::Core::Analytics::BaseAnalyticsEvent& event) {
    event.WriteJson(payload);
    // Replaces the previous event's text; the appends below build on it.
    line.assign("[Analytics] Report - ");
    line += event.Name();
    line += ": ";
    line += payload.Text();
    Engine::Scene::Log::Debug(line);
    Engine::Sdk::AnalyticsSdk::Instance().ReportEvent(event.Name(), payload);
}

}  // namespace Codebase::Integrations::Analytics

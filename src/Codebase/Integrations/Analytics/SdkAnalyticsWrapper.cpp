#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"

#include <string>

#include "Engine/Scene/Log.h"
#include "Engine/Sdk/AnalyticsSdk.h"

namespace Codebase::Integrations::Analytics {

void SdkAnalyticsWrapper::Send(const Game::Core::Analytics::BaseAnalyticsEvent& event) {
    const std::string json = event.ToJson();
    Engine::Scene::Log::Debug("[Analytics] Report - " + std::string(event.Name()) + ": " + json);
    Engine::Sdk::AnalyticsSdk::Instance().ReportEvent(event.Name(), json);
}

}  // namespace Codebase::Integrations::Analytics

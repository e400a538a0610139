/*
 * Reads the launch marker, activates the analytics SDK with the answer, then stores the marker.
 */
#include "Codebase/Integrations/Analytics/AnalyticsActivator.h"

#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Storage/KeyValueStore.h"

namespace Codebase::Integrations::Analytics {

void AnalyticsActivator::Activate() {
    Engine::Sdk::AnalyticsConfig config;
    config.ApiKey = Engine::Sdk::SdkConfig::Instance().AnalyticsApiKey;
    // Has to be read before SetInt below stores 1, or a first launch would be reported as an
    // update.
    config.HandleFirstActivationAsUpdate = !IsFirstLaunch();
    Engine::Sdk::AnalyticsSdk::Instance().Activate(config);
    Engine::Storage::KeyValueStore::Instance().SetInt(FIRST_START, 1);
}

bool AnalyticsActivator::IsFirstLaunch() {
    return Engine::Storage::KeyValueStore::Instance().GetInt(FIRST_START, 0) != 1;
}

}  // namespace Codebase::Integrations::Analytics

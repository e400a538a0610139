#pragma once
// Starts the social network's SDK when its object is created, and once it is up reports the app
// activation and enables advertiser tracking and identifier collection.
#include "Engine/Scene/Component.h"

namespace Codebase::Integrations {

class SocialSdkInitializer : public Engine::Scene::Component {
public:
    void Awake() override;
    // The SDK's completion step; runs at once when the SDK was already initialised.
    void OnInitComplete();
};

}  // namespace Codebase::Integrations

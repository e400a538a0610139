#include "Codebase/Integrations/SocialSdkInitializer.h"

#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/SocialSdk.h"

namespace Codebase::Integrations {

void SocialSdkInitializer::Awake() {
    auto& sdk = GetScene().Resource<Engine::Sdk::SocialSdk>();
    if (sdk.IsInitialized()) {
        OnInitComplete();
        return;
    }
    // The completion comes in a later frame; by then this component may be gone.
    sdk.Init(&GetScene(), [self = Engine::Scene::Ref<SocialSdkInitializer>(this)] {
        if (self) {
            self->OnInitComplete();
        }
    });
}

void SocialSdkInitializer::OnInitComplete() {
    auto& sdk = GetScene().Resource<Engine::Sdk::SocialSdk>();
    sdk.ActivateApp();
    sdk.SetAdvertiserTrackingEnabled(true);
    sdk.SetAdvertiserIDCollectionEnabled(true);
}

}  // namespace Codebase::Integrations

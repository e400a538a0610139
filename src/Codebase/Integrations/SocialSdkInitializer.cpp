#include "Codebase/Integrations/SocialSdkInitializer.h"

#include "Engine/Scene/Ref.h"
#include "Engine/Sdk/SocialSdk.h"

namespace Codebase::Integrations {

void SocialSdkInitializer::Awake() {
    Engine::Sdk::SocialSdk& sdk = Engine::Sdk::SocialSdk::Instance();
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
    Engine::Sdk::SocialSdk& sdk = Engine::Sdk::SocialSdk::Instance();
    sdk.ActivateApp();
    sdk.SetAdvertiserTrackingEnabled(true);
    sdk.SetAdvertiserIDCollectionEnabled(true);
}

}  // namespace Codebase::Integrations

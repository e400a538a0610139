#include "Codebase/Analytics/UserPlaytimeUpdater.h"

#include <algorithm>

#include "Codebase/Analytics/Events/PlaytimeEvent.h"
#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Analytics {

void UserPlaytimeUpdater::Start() {
    userModel = &Core::World::Require<UserModel>();
    analyticsWrapper = &Core::World::Require<Integrations::Analytics::SdkAnalyticsWrapper>();
    elapsed = userModel->Elapsed->Value();
    seconds = userModel->Seconds->Value();
}

void UserPlaytimeUpdater::Update() {
    if (userModel == nullptr || analyticsWrapper == nullptr) {
        // The first frame failed to find its services and has logged why; count nothing.
        return;
    }
    // Real time, so slowed game time still counts; a stall or a return from the background
    // counts as one second at most.
    elapsed += std::min(Engine::Scene::Time::unscaledDeltaTime, 1.0f);
    if (elapsed < 1.0f) {
        return;
    }
    elapsed -= 1.0f;
    ++seconds;
    if (seconds % 60 != 0) {
        return;
    }
    userModel->Seconds->SetValue(seconds);
    userModel->Elapsed->SetValue(elapsed);
    userModel->Minutes->SetValue(userModel->Minutes->Value() + 1);
    analyticsWrapper->Send(Game::Core::Analytics::PlaytimeEvent(userModel->Minutes->Value()));
}

}  // namespace Codebase::Analytics

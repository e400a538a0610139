#include "Codebase/Analytics/UserPlaytimeUpdater.h"

#include <algorithm>

#include "Codebase/Analytics/Events/PlaytimeEvent.h"
#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Text/NumberFormat.h"

namespace Codebase::Analytics {

void UserPlaytimeUpdater::Start() {
    userModel = &Core::World::Require<UserModel>();
    analyticsWrapper = &Core::World::Require<Integrations::Analytics::SdkAnalyticsWrapper>();
    elapsed = userModel->Elapsed->Value();
    seconds = userModel->Seconds->Value();
    // A fraction beyond a second would count a second on every frame, a negative one none for long.
    if (!(elapsed >= 0.0f && elapsed < 1.0f)) {
        Engine::Scene::Log::Error("UserPlaytimeUpdater: the stored \"" + userModel->Elapsed->Key() + "\" " +
                                  Engine::Text::NumberFormat::General(elapsed) +
                                  " is not a fraction of a second; counting from 0");
        elapsed = 0.0f;
    }
}

void UserPlaytimeUpdater::Update() {
    if (userModel == nullptr || analyticsWrapper == nullptr) {
        // The first frame failed to find its services and has logged why; count nothing.
        return;
    }
    // A desktop's pause menu keeps stepping behind another window; that is not play.
    if (!GetScene().WindowFocused()) {
        return;
    }
    // Real time, so slowed game time still counts; a stall or a return from the background
    // counts as one second at most.
    elapsed += std::min(Engine::Scene::Time::unscaledDeltaTime, 1.0f);
    if (elapsed < 1.0f) {
        return;
    }
    elapsed -= 1.0f;
    seconds = UserModel::OneMore(seconds);
    if (seconds % 60 != 0) {
        return;
    }
    userModel->Seconds->SetValue(seconds);
    userModel->Elapsed->SetValue(elapsed);
    userModel->Minutes->SetValue(UserModel::OneMore(userModel->Minutes->Value()));
    analyticsWrapper->Send(Game::Core::Analytics::PlaytimeEvent(userModel->Minutes->Value()));
}

}  // namespace Codebase::Analytics

#pragma once
// Counts real play time into the user model and reports every completed minute. Play goes on
// while a screen, the pause menu or an ad pauses the world; frames stepped while the window has lost
// its focus are not play. Counting is in memory; the store is written only at whole minutes, so a
// launch resumes from the last one.
#include <cstdint>

#include "Codebase/Analytics/IAnalyticsWrapper.h"
#include "Codebase/Analytics/UserModel.h"
#include "Engine/Scene/Component.h"

namespace Codebase::Analytics {

class UserPlaytimeUpdater : public Engine::Scene::Component {
public:
    // The player is still in the game under a screen that pauses the world.
    static constexpr bool RunsWhilePaused = true;

    void Start() override;
    void Update() override;

private:
    UserModel* userModel = nullptr;
    IAnalyticsWrapper* analyticsWrapper = nullptr;
    // Seconds of the current second counted so far.
    float elapsed = 0.0f;
    // Seconds of play counted, across launches.
    std::int32_t seconds = 0;
};

}  // namespace Codebase::Analytics

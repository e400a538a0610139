#include "Codebase/UI/DefeatView.h"

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Time.h"

namespace Codebase::UI {

void DefeatView::Start() {
    if (const auto* model = Core::World::Find<Player::PlayerModel>()) {
        seenRevives = model->ReviveCount();
    }
    if (auto* notice = root.Get()) {
        notice->SetActive(false);
    }
}

void DefeatView::LateUpdate() {
    const auto* model = Core::World::Find<Player::PlayerModel>();
    if (model != nullptr && model->ReviveCount() != seenRevives) {
        seenRevives = model->ReviveCount();
        timer = ShowSeconds;
    }
    // Real time: the notice goes on schedule even if a menu froze the world meanwhile.
    timer -= Engine::Scene::Time::unscaledDeltaTime;
    if (auto* notice = root.Get()) {
        notice->SetActive(timer > 0.0f);
    }
}

}  // namespace Codebase::UI

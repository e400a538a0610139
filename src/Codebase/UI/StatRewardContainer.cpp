/*
 * Turns each granted stat reward into a popup line and keeps the living lines stacked by age. The
 * event reaches Create, which instantiates a line, appends its handle and has Reposition hand out
 * the targets. When a line's animation ends, its callback removes the handle, closes the gap and
 * destroys the line.
 */
#include "Codebase/UI/StatRewardContainer.h"

#include <stdexcept>

#include "Codebase/Audio/GameSounds.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/SpawnerEvents.h"
#include "Codebase/UI/StatRewardView.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

using Engine::Scene::Ref;

void StatRewardContainer::Awake() {
    Core::World::Set<StatRewardContainer>(this);
    Core::Events::Listen<Enemy::StatRewardGranted>(*this, &StatRewardContainer::Create);
}

void StatRewardContainer::Create(const std::string& value) {
    if (!template_) {
        throw std::logic_error("the stat reward popups '" + GetGameObject().Name() +
                               "' have no line template");
    }
    // Switched on before the line is instantiated, so the line is created under an active parent.
    Engine::Scene::GameObject* shown = stack.Get();
    if (shown != nullptr) {
        shown->SetActive(true);
    }
    Engine::Scene::GameObject& obj =
        GetScene().Instantiate(*template_, shown != nullptr ? &shown->GetTransform() : &GetTransform());
    obj.SetActive(true);
    auto* line = obj.GetComponent<StatRewardView>();
    // The faulty line is destroyed before the throw, so a bad template leaves no stray object
    // behind.
    if (line == nullptr || line->Text() == nullptr) {
        GetScene().Destroy(obj);
        throw std::logic_error("the stat reward template '" + template_->Name() +
                               "' has no StatRewardView with a label");
    }
    line->Text()->text = value;
    Audio::GameSounds::Play(Audio::SoundCue::StatReward);
    // Weak handles: the container and the line may go in either order.
    Ref<StatRewardContainer> self(this);
    Ref<StatRewardView> handle(line);
    line->OnAnimationEnd = [self, handle] {
        StatRewardView* ended = handle.Get();
        if (ended == nullptr) {
            return;
        }
        // With the container already gone, only the restacking is skipped; the line is still
        // destroyed below.
        if (StatRewardContainer* container = self.Get()) {
            std::erase(container->activeRewards, handle);
            container->Reposition();
        }
        ended->GetScene().Destroy(ended->GetGameObject());
    };
    activeRewards.push_back(handle);
    Reposition();
}

void StatRewardContainer::Reposition() {
    // Lines destroyed from outside drop out of the stack here.
    std::erase_if(activeRewards, [](const Ref<StatRewardView>& line) { return !line; });
    if (Engine::Scene::GameObject* shown = stack.Get(); shown != nullptr && activeRewards.empty()) {
        shown->SetActive(false);
    }
    // The index is the line's rank by age: with a spacing of -40, three lines get y 0, -40 and
    // -80, and once the first goes the other two get 0 and -40.
    for (std::size_t i = 0; i < activeRewards.size(); ++i) {
        activeRewards[i]->TargetPosition = {0.0f, verticalSpacing * static_cast<float>(i)};
    }
}

}  // namespace Codebase::UI

#pragma once
// Stacks the stat reward lines that are alive at once, oldest lowest, and lets the younger ones
// glide down a place when the oldest goes.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Template.h"

namespace Codebase::UI {

class StatRewardView;

class StatRewardContainer : public Engine::Scene::Component {
public:
    std::shared_ptr<const Engine::Scene::Template> template_;  // of a StatRewardView
    float verticalSpacing = 60.0f;                             // UI units between stacked lines
    // Where the lines go, active only while it holds one (so what places the stack knows when it
    // shows); none: the container's own object, always active.
    Engine::Scene::Ref<Engine::Scene::GameObject> stack;

    void Awake() override;

    // Shows `value` (rich text) as a new line on top of the stack.
    void Create(const std::string& value);
    // Gives every line its place in the stack: the oldest at 0, each younger one a step higher.
    void Reposition();

    const std::vector<Engine::Scene::Ref<StatRewardView>>& ActiveRewards() const { return activeRewards; }

private:
    std::vector<Engine::Scene::Ref<StatRewardView>> activeRewards;  // oldest first
};

}  // namespace Codebase::UI

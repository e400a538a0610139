#include "Engine/Scene/GameObject.h"

#include "Engine/Scene/Scene.h"

namespace Engine::Scene {

GameObject::GameObject(Scene& scene, std::string name)
    : id_(NextInstanceID()), transform_(*this), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate,
                        bool runsWhilePaused, TypeKeyValue list) {
    if (destroyed_) {
        throw std::logic_error("cannot add a component to the destroyed object '" + name_ + "'");
    }
    Component& c = *component;
    c.owner_ = this;
    c.hasUpdate_ = hasUpdate;
    c.hasLateUpdate_ = hasLateUpdate;
    c.runsWhilePaused_ = runsWhilePaused;
    components_.push_back(std::move(component));
    if (components_.size() <= QuickCount) {
        quick_[components_.size() - 1] = QuickComponent{c.exactType_, &c};
    }
    // Listed before it wakes, so its own Awake already finds it there.
    if (list != nullptr) {
        scene_.Join(list, c);
    }
    scene_.Register(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::OnParentChanged() {
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.Parent();
    const bool effective = activeSelf_ && (parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
    if (effective == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = effective;
    scene_.ActivationChanged(*this, effective);
    // Children follow. By index, not over a copy, so toggling a widget allocates nothing; a callback
    // that re-parents a child only shortens the walk.
    const auto& children = transform_.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->GetGameObject().RefreshActive();
    }
}

void GameObject::ResumeComponents() {
    for (const auto& c : components_) {
        c->Resume();
    }
}

}  // namespace Engine::Scene

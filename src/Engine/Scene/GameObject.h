#pragma once
// A scene object: a name, an own and an effective active flag, a transform, an identity number
// and its components. Scene objects are created and owned by the Scene.
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/SceneHeap.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/TypeKey.h"
#include "Engine/Scene/TypeName.h"

namespace Engine::Scene {

class Scene;

class alignas(64) GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // Made in the scene heap, beside the other things of its size.
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return SceneHeap::Allocate(size, alignment);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
        SceneHeap::Free(block, size, alignment);
    }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Identity number, unique among live objects of this run.
    int GetInstanceID() const { return id_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Brings every component of this object that rests (Component::Rest) back into the walks.
    void ResumeComponents();

    // True from the moment Destroy without delay was called (or a delayed one fell due).
    bool IsDestroyed() const { return destroyed_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        // A component that cannot work without another names it (`using RequiredComponent = X;`):
        // X comes first, so whatever is built next on or under this object already finds it.
        if constexpr (requires { typename T::RequiredComponent; }) {
            if (GetComponent<typename T::RequiredComponent>() == nullptr) {
                AddComponent<typename T::RequiredComponent>();
            }
        }
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // A component is visited per frame only when its class overrides the step.
        constexpr bool update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        constexpr bool late = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        constexpr bool always = requires {
            requires T::RunsWhilePaused;
        };
        TypeKeyValue list = nullptr;
        if constexpr (requires { typename T::SceneList; }) {
            static_assert(std::is_base_of_v<typename T::SceneList, T>,
                          "SceneList must name the class or a base");
            list = TypeKey<typename T::SceneList>();
        }
        ref.exactType_ = TypeKey<T>();
        Attach(std::move(component), update, late, always, list);
        return ref;
    }

    // The exact type is matched by key; a class marked final needs nothing more, so looking one up
    // on an object that lacks it costs no run-time type checks, and among the first four components
    // it reads nothing but the object itself.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            for (const QuickComponent& q : quick_) {
                if (q.type == TypeKey<T>()) {
                    return static_cast<T*>(q.component);
                }
            }
            for (std::size_t i = QuickCount; i < components_.size(); ++i) {
                if (components_[i]->exactType_ == TypeKey<T>()) {
                    return static_cast<T*>(components_[i].get());
                }
            }
            return nullptr;
        }
        for (const auto& c : components_) {
            if (c->exactType_ == TypeKey<T>()) {
                return static_cast<T*>(c.get());
            }
            if constexpr (!std::is_final_v<T>) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // Like GetComponent, but a missing component is an error naming the object and the type.
    template <class T>
    T& RequireComponent() const {
        if (T* t = GetComponent<T>()) {
            return *t;
        }
        throw std::runtime_error("scene object '" + name_ + "' has no " + ShortTypeName<T>() + " component");
    }

    // This object's component first, then its children's, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const Transform* child : transform_.Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const Transform* child : transform_.Children()) {
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    // `list`: the key of the scene list the component joins, or null.
    void Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate,
                bool runsWhilePaused, TypeKeyValue list);
    void OnParentChanged();
    void RefreshActive();

    // The first components' exact types and addresses, in order; empty past the last component.
    struct QuickComponent {
        TypeKeyValue type = nullptr;
        Component* component = nullptr;
    };
    static constexpr std::size_t QuickCount = 4;

    // The flags and the transform's hot part share the object's first cache line (a walk over a
    // crowd's widgets reads each one's flags through its transform), the first components come
    // next; the name, read by nothing that runs every frame, comes last.
    int id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool dying_ = false;  // being removed at this very moment
    Transform transform_;
    std::array<QuickComponent, QuickCount> quick_{};
    Scene& scene_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
};

}  // namespace Engine::Scene

#pragma once
// A first-in first-out pool of deactivated instances of one component type. Pools never destroy
// anything and make no more instances than they are asked for. Instances are owned by the scene;
// the pool holds weak references, so callers must not destroy pooled instances: the Spawn that
// picks a destroyed one fails.
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Codebase/Utilities/ObjectPool/PoolInstance.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/TypeName.h"

namespace Tarnwick::Utilities {

template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<Engine::Scene::Component, T>, "ObjectPool needs a component type");

public:
    using Template = Engine::Scene::Template;
    using Transform = Engine::Scene::Transform;
    using Vector3 = Engine::Scene::Vector3;
    using Quaternion = Engine::Scene::Quaternion;
    using Scene = Engine::Scene::Scene;

    T& Spawn(const Template& source, Vector3 position, Transform* parent) {
        return Spawn(&source, position, Engine::Scene::IdentityRotation(), parent);
    }
    T& Spawn(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
        return Spawn(&source, position, rotation, parent);
    }
    // The instance returned longest ago, moved to `position` and `rotation` and activated (it keeps
    // its current parent); else a new instance of `source` under `parent`, which must then be set.
    // `source` may be null as long as an instance is waiting.
    T& Spawn(const Template* source, Vector3 position, Quaternion rotation, Transform* parent) {
        return Spawn(source, position, rotation,
                     parent != nullptr ? &parent->GetGameObject().GetScene() : nullptr, parent);
    }

    // As above, but a new instance goes to the root of `scene`.
    T& Spawn(const Template& source, Vector3 position, Scene& scene) {
        return Spawn(&source, position, Engine::Scene::IdentityRotation(), &scene, nullptr);
    }
    T& Spawn(const Template& source, Vector3 position, Quaternion rotation, Scene& scene) {
        return Spawn(&source, position, rotation, &scene, nullptr);
    }
    T& Spawn(const Template* source, Vector3 position, Quaternion rotation, Scene& scene) {
        return Spawn(source, position, rotation, &scene, nullptr);
    }

    // Deactivates `obj` and queues it for reuse. The pool does not check where it came from, nor
    // whether it is queued already (returning it twice hands it out twice).
    void Despawn(T& obj) {
        obj.GetGameObject().SetActive(false);
        RemoveFirst(_activePool, &obj);
        _inactivePool.push_back(Engine::Scene::Ref<T>(obj));
    }

    static void AddPoolInstance(const Template& source, Engine::Scene::GameObject& obj) {
        obj.AddComponent<PoolInstance>().SourceTemplateHash = source.GetInstanceID();
    }

    // The instance the next Spawn would reuse, or null when none waits (or it was destroyed).
    T* GetInactiveObjectFromPool() const {
        return _inactivePool.empty() ? nullptr : _inactivePool.front().Get();
    }

private:
    // A new instance goes under `parent`, else at the root of `scene`.
    T& Spawn(const Template* source, Vector3 position, Quaternion rotation, Scene* scene, Transform* parent) {
        if (!_inactivePool.empty()) {
            const Engine::Scene::Ref<T> picked = _inactivePool.front();
            T* obj = picked.Get();
            if (obj == nullptr) {
                throw std::logic_error("a pooled " + Engine::Scene::ShortTypeName<T>() +
                                       " was destroyed while it waited for reuse; pooled instances must be "
                                       "returned to their pool, not destroyed");
            }
            // Placed before activation so the instance wakes up at its new place.
            obj->GetTransform().SetPositionAndRotation(position, rotation);
            obj->GetGameObject().SetActive(true);
            RemoveFirst(_inactivePool, obj);
            _activePool.push_back(picked);
            return *obj;
        }
        if (source == nullptr) {
            throw std::invalid_argument("cannot create a new " + Engine::Scene::ShortTypeName<T>() +
                                        ": the pool was given no template");
        }
        if (scene == nullptr) {
            throw std::logic_error("cannot instantiate template '" + source->Name() +
                                   "': there is no scene; give a parent or the scene to spawn into");
        }
        Engine::Scene::GameObject& instance = scene->Instantiate(*source, position, rotation, parent);
        T* obj = instance.GetComponent<T>();
        if (obj == nullptr) {
            scene->Destroy(instance);
            throw std::invalid_argument("template '" + source->Name() + "' has no " +
                                        Engine::Scene::ShortTypeName<T>() + " component on its root");
        }
        AddPoolInstance(*source, instance);
        _activePool.push_back(Engine::Scene::Ref<T>(obj));
        return *obj;
    }

    template <class List>
    static void RemoveFirst(List& list, const T* obj) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [obj](const Engine::Scene::Ref<T>& r) { return r.Get() == obj; });
        if (it != list.end()) {
            list.erase(it);
        }
    }

    std::vector<Engine::Scene::Ref<T>> _activePool;   // handed out, not yet returned
    std::deque<Engine::Scene::Ref<T>> _inactivePool;  // returned, oldest first
};

}  // namespace Tarnwick::Utilities

#pragma once
// A registry of pools keyed by template, one registry per component type, for callers that keep
// no pool of their own. An instance made through it leads back to its template's pool by the
// PoolInstance marker; an object no pool made gets a pool of its own, keyed by its own identity.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Codebase/Utilities/ObjectPool/ObjectPool.h"
#include "Codebase/Utilities/ObjectPool/PoolInstance.h"

namespace Tarnwick::Utilities {

template <class T>
class ObjectPoolUtility {
public:
    ObjectPoolUtility() = delete;

    static ObjectPool<T>& GetPool(const Engine::Scene::Template& source) {
        return PoolFor(source.GetInstanceID());
    }

    static ObjectPool<T>& GetPool(const T& obj) {
        const Engine::Scene::GameObject& go = obj.GetGameObject();
        std::int32_t key = go.GetInstanceID();
        if (const PoolInstance* marker = go.GetComponent<PoolInstance>()) {
            key = marker->SourceTemplateHash;
        }
        return PoolFor(key);
    }

    static T& Spawn(const Engine::Scene::Template& source, Engine::Scene::Transform* parent) {
        return GetPool(source).Spawn(source, Engine::Scene::Vector3(0.0f), parent);
    }

    static T& Spawn(const Engine::Scene::Template& source, Engine::Scene::Vector3 position,
                    Engine::Scene::Transform* parent) {
        return GetPool(source).Spawn(source, position, parent);
    }

    static void Despawn(T& obj) { GetPool(obj).Despawn(obj); }

private:
    static ObjectPool<T>& PoolFor(std::int32_t key) {
        auto& slot = Pools()[key];
        if (!slot) {
            slot = std::make_unique<ObjectPool<T>>();
        }
        return *slot;
    }

    // Made when T is first used; lives for the whole run.
    static std::unordered_map<std::int32_t, std::unique_ptr<ObjectPool<T>>>& Pools() {
        static std::unordered_map<std::int32_t, std::unique_ptr<ObjectPool<T>>> _pools;
        return _pools;
    }
};

}  // namespace Tarnwick::Utilities

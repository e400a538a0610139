#pragma once
// The service registry: one entry per exact static type. Models and systems registered by the
// boot sequence are owned here for the whole run; components register themselves by weak
// reference, so a destroyed component reads as null rather than dangling.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "Engine/Scene/Ref.h"
#include "Engine/Scene/TypeKey.h"
#include "Engine/Scene/TypeName.h"

namespace Codebase::Core {

class World {
public:
    // Stores an object the registry owns from now on (last registration wins).
    template <class T>
    static void Set(std::unique_ptr<T> instance) {
        Entry& e = Services()[Key<T>()];
        e.owned = std::shared_ptr<void>(std::move(instance));
        e.raw = e.owned.get();
        e.token = Engine::Scene::LifeMark{};
    }

    // Stores a scene object or authored asset that someone else owns. Scene things (anything
    // with a liveness token) read as null once they are destroyed.
    template <class T>
    static void Set(T* instance) {
        Entry& e = Services()[Key<T>()];
        e.owned.reset();
        e.raw = instance;
        e.token = Engine::Scene::LifeMark{};
        if constexpr (requires(T * t) { t->LifeToken(); }) {
            if (instance != nullptr) {
                e.token = instance->LifeToken();
            }
        }
    }

    // The object stored under exactly T; throws when T was never registered. An entry that holds
    // null (or a destroyed scene object) yields nullptr.
    template <class T>
    static T* Get() {
        const auto& services = Services();
        const auto it = services.find(Key<T>());
        if (it == services.end()) {
            throw std::runtime_error("[GameContext] No service found for type " +
                                     Engine::Scene::ShortTypeName<T>());
        }
        return Read<T>(it->second);
    }

    // The object stored under exactly T, or nullptr when T was never registered, is registered as
    // null or was a scene object since destroyed: for services that may not be there (yet).
    template <class T>
    static T* Find() {
        const auto& services = Services();
        const auto it = services.find(Key<T>());
        return it == services.end() ? nullptr : Read<T>(it->second);
    }

    // Like Get, but a null entry is an error too; for callers that cannot go on without it.
    template <class T>
    static T& Require() {
        if (T* t = Get<T>()) {
            return *t;
        }
        throw std::runtime_error("the service " + Engine::Scene::ShortTypeName<T>() +
                                 " is registered as null");
    }

    template <class T>
    static bool Has() {
        return Services().count(Key<T>()) > 0;
    }

    static void Clear() { Services().clear(); }

private:
    struct Entry {
        std::shared_ptr<void> owned;
        void* raw = nullptr;
        Engine::Scene::LifeMark token;  // of a scene thing; none for everything else
    };
    using KeyType = Engine::Scene::TypeKeyValue;

    template <class T>
    static KeyType Key() {
        return Engine::Scene::TypeKey<T>();
    }

    template <class T>
    static T* Read(const Entry& e) {
        if (e.token.generation != 0 && !e.token.Alive()) {
            return nullptr;
        }
        return static_cast<T*>(e.raw);
    }

    static std::unordered_map<KeyType, Entry>& Services() {
        static std::unordered_map<KeyType, Entry> services;
        return services;
    }
};

}  // namespace Codebase::Core

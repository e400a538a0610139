#pragma once
// A process-wide engine service: one that must exist before the scene, because the analytics SDK
// starts before the scene loads (the key-value store, the SDK settings, the analytics SDK; the
// reasons are listed in Engine/Scene/Scene.h). Every other service of a run is the scene's own
// (Scene::Resource). The launcher installs the run's own object before the scene loads; a test
// installs its own for a scope. A service class derives from Installed<Self> (Installed<const Self>
// for read-only settings) and says what Instance() gives while none is installed: a built-in one of
// its own, or an error that names the fix.
#include <stdexcept>
#include <string>

#include "Engine/Scene/TypeName.h"

namespace Engine::Service {

enum class WhenNoneInstalled { Throw, UseBuiltIn };

template <class T, WhenNoneInstalled Fallback = WhenNoneInstalled::Throw>
class Installed {
public:
    // The installed T; else the built-in one, or a std::logic_error naming T and the fix.
    static T& Instance() {
        if (T* installed = Slot()) {
            return *installed;
        }
        if constexpr (Fallback == WhenNoneInstalled::UseBuiltIn) {
            static T builtIn;
            return builtIn;
        } else {
            const std::string& name = Scene::ShortTypeName<T>();
            throw std::logic_error("no " + name + " is installed: call " + name +
                                   "::SetInstance with the one of this run first (a test can hold a " + name +
                                   "::ScopedInstance)");
        }
    }

    // Something is installed (the built-in one does not count).
    static bool HasInstance() { return Slot() != nullptr; }

    // Installs `service` (not owned; it must outlive its use), or uninstalls with nullptr.
    static void SetInstance(T* service) { Slot() = service; }

    // Installs a service for the life of this object, then restores the one installed before.
    class ScopedInstance {
    public:
        explicit ScopedInstance(T& service) : previous_(Slot()) { Slot() = &service; }
        ~ScopedInstance() { Slot() = previous_; }
        ScopedInstance(const ScopedInstance&) = delete;
        ScopedInstance& operator=(const ScopedInstance&) = delete;

    private:
        T* previous_;
    };

protected:
    Installed() = default;
    ~Installed() = default;

private:
    static T*& Slot() {
        static T* installed = nullptr;
        return installed;
    }
};

}  // namespace Engine::Service

#pragma once
// Behaviour attached to a scene object. The scene calls the steps a component overrides:
//   Awake      once, when the object first becomes active (at load, in Instantiate, or on activation)
//   OnEnable   each time it becomes active in the hierarchy, right after Awake the first time
//   Start      once, at the start of the first Update or LateUpdate phase it takes part in
//   Update     every frame while active (only visited when overridden)
//   LateUpdate every frame after the routines have been resumed (only visited when overridden)
//   OnDisable  each time it stops being active, and before destruction
//   OnDestroy  when its object is destroyed (if it was ever awake)
// A class that declares `static constexpr bool RunsWhilePaused = true;` keeps its Update,
// LateUpdate and routines while the scene's world is paused (screens and their widgets); every
// other component waits (see Scene::RequestPause).
// A class that declares `using SceneList = X;` (X itself or a base of it) is listed by its
// scene from AddComponent until its object is destroyed: scene.All<X>() answers with it.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "Engine/Scene/Coroutine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/SceneHeap.h"
#include "Engine/Scene/TypeKey.h"

namespace Engine::Scene {

class GameObject;
class Transform;
class Scene;

// Cache-line aligned: a crowd's components are read one line each per step, the header (type,
// flags, owner) and the first fields together.
class alignas(64) Component : public Object {
public:
    ~Component() override = default;

    // Made in the scene heap, beside the other things of its size.
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return SceneHeap::Allocate(size, alignment);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
        SceneHeap::Free(block, size, alignment);
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    // Active in the hierarchy and not marked for destruction.
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; the scene resumes it from then on.
    // The routine is stopped when this component is destroyed or its object deactivated.
    void StartCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Back into the Update and LateUpdate walks after Rest: for whatever gives a resting component
    // something to do again. Does nothing to one that is not resting.
    void Resume();
    bool Resting() const { return resting_; }

protected:
    // Leaves the Update and LateUpdate walks while there is nothing to do, until Resume: a crowd's
    // idle components then cost the walks no memory of their own. Its other steps go on as before.
    void Rest();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    TypeKeyValue exactType_ = nullptr;  // the class it was added as
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool runsWhilePaused_ = false;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;  // on the scene's list of components waiting for their Start
    bool resting_ = false;      // out of the Update and LateUpdate walks (Rest)
    // Where the scene lists it for its Update and LateUpdate phases, if it does.
    static constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t updateSlot_ = NoSlot;
    std::uint32_t lateSlot_ = NoSlot;
    // When it joined its scene, counted over the scene's components: Starts run in this order.
    std::uint64_t joinOrder_ = 0;
};

}  // namespace Engine::Scene

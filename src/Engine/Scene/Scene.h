#pragma once
// The one scene of a run: owns every scene object, runs the frame phases and the lifecycle.
//
// A frame (Step):
//   1. queued platform events (Post) are delivered
//   2. BeforeUpdate hooks
//   3. Update phase: Start for components not yet started, then Update in creation order
//   4. AfterUpdate hooks (navigation moves its agents here)
//   5. stepped routines are resumed
//   6. LateUpdate phase: Start for components not yet started, then LateUpdate in creation order
//   7. Render hooks
//   8. destructions that have fallen due are carried out
// A component created during a phase joins from the next phase; one deactivated or destroyed
// during a phase is skipped for the rest of it. An exception out of any step is logged as one
// error line and the frame goes on.
//
// A scene keeps what is its own: its objects, the lists of listed components (its cameras, lights,
// canvases), its resources (Resource: the services a run installs into it, such as the ad SDKs and
// the speaker, and the scene-wide state of types it does not know, such as the UI's sprite atlas
// and focus), its world pause, its window's focus and its count of error lines. Two scenes in one process
// still share what is process-wide, listed here once with the reason each is:
//   - Time: the game clock, which the rules read as statics from models and systems that have no
//     scene at hand. Each scene's Step sets it, so scenes stepped in turn share one clock.
//   - Screen: the size of the one window, read by the cameras' aspect and the UI's scale.
//   - Random: the one seedable generator behind the rules' static Random::Range; a run's sequence
//     is the order of every draw, whoever draws.
//   - Log's sink (the file, stderr, captures, tallies): set before any scene exists and written by
//     the loader, the launcher and the SDKs too; a scene's ErrorCount is one tally on it.
//   - The process-wide services (Service::Installed): the key-value store, the SDK settings and
//     the analytics SDK. The analytics activator starts the SDK with its settings and writes the
//     store before the first scene loads, and the game reaches them where no scene is at hand (the
//     saved game, the user model's stored values, the analytics wrapper in World, the report).
//   - SceneHeap's blocks and LifeTable's slots: the memory and the liveness of every scene's things,
//     shared so a Ref's check is one read from a table that never moves.
//   - The identity numbers of objects and templates, unique in the process, so a pool keyed on a
//     template's identity never takes one template for another.
//   - Keyboard and Gamepad: the state of the one keyboard and pad, which the window's loop writes.
//   - Per-type keys and names (TypeKey, TypeIndex, ShortTypeName): constants of the type.
//   - In the game: World and ObjectPoolUtility's pools, static as the game's rules define them; the
//     Hud's templates (the health bars', the spawner view's), immutable and built once; the health
//     bar's text buffer, one for all bars so a redraw allocates nothing (main thread only).
//   - In the launcher: the quit flag its signal handler sets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/ComponentList.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/TypeKey.h"
#include "Engine/Scene/TypeName.h"

namespace Engine::Scene {

class Scene {
public:
    enum class Hook { BeforeUpdate, AfterUpdate, Render };

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates every object of the scene inside `build`, then wakes them all (Awake and OnEnable
    // of every active component in creation order). Start follows in the first frame.
    void Load(const std::function<void(Scene&)>& build);

    // An empty object, child of `parent` at its origin (or at the scene root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // A fresh instance of `t` at this world placement. Awake runs before this returns.
    GameObject& Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // A fresh instance of `t` keeping the template's own placement relative to `parent`.
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);

    template <class T, class... Args>
    T& InstantiateAs(const Template& t, Args&&... args) {
        return Instantiate(t, std::forward<Args>(args)...).template RequireComponent<T>();
    }

    // Removes the object and its children at the end of this frame, or at the end of the first
    // frame whose game clock is `delaySeconds` later.
    void Destroy(GameObject& obj, float delaySeconds = 0.0f);

    // One frame. Headless runs pass a fixed step; deltaTime is capped at Time::MaximumDeltaTime.
    void Step(float deltaTime) { Step(deltaTime, deltaTime); }
    void Step(float deltaTime, float unscaledDeltaTime);

    // Queues an event for delivery at the start of the next frame; safe from any thread.
    void Post(std::function<void()> event);

    // Runs only the Render hooks: draws the current state without stepping (a paused window,
    // or a repeat draw of the last frame for a screenshot).
    void RunRenderHooks() { RunHooks(Hook::Render); }

    int AddHook(Hook hook, std::function<void()> fn);
    void RemoveHook(int id);

    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (!o->IsDestroyed()) {
                if (T* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // The live components of this scene listed under T (see Component), in creation order,
    // active or not. Allocates nothing.
    template <class T>
    ComponentList<T> All() const {
        static_assert(std::is_same_v<typename T::SceneList, T>, "All<T> needs the type T lists itself under");
        return ComponentList<T>(ListOf(TypeKey<T>()));
    }

    // This scene's T: the one installed into it (Install), else the one the scene made on first use
    // (default-constructed, destroyed with the scene after its objects). A T the scene cannot make
    // (an interface, such as the ad mediation SDK) must be installed first; asking for it before
    // throws std::logic_error naming T and the fix. While there is one, a lookup is one indexed read
    // and allocates nothing.
    template <class T>
    T& Resource() {
        if (T* found = FindResource<T>()) {
            return *found;
        }
        return MakeResource<T>();
    }

    // This scene's T, installed or made so far; null while it has none (none is made).
    template <class T>
    T* FindResource() const {
        const std::size_t index = TypeIndex<T>();
        return index < resources_.size() ? static_cast<T*>(resources_[index]) : nullptr;
    }

    // Makes `resource` this scene's T from now on, in place of any it had: the launcher installs
    // the run's services before it builds the scene, a test its own. T is named, never deduced, so
    // a derived service is found under the type its users ask for. Not owned: it must outlive the
    // scene.
    template <class T>
    void Install(std::type_identity_t<T>& resource) {
        ResourceSlot(TypeIndex<T>()) = &resource;
    }

    // Error lines logged while this scene lives: its components' failures and whatever else the
    // run logs meanwhile.
    std::size_t ErrorCount() const { return errors_.Errors(); }

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Game clock after the last completed frame.
    double ElapsedTime() const { return elapsed_; }
    // Real seconds stepped after the last completed frame, paused frames included.
    double UnscaledElapsedTime() const { return unscaledElapsed_; }

    // The world pause, for screens and panels that stop the game while they show. While at least
    // one request is held, from the next frame on: the game clock stands still (deltaTime 0, so
    // hooks such as navigation move nothing), and only components that declare RunsWhilePaused
    // (see Component) get their Update, LateUpdate and routines; Start, events, hooks and
    // drawing go on. Each RequestPause needs one ReleasePause; releasing more than was requested
    // throws std::logic_error.
    void RequestPause() { ++pauseRequests_; }
    void ReleasePause();
    bool WorldPaused() const { return pauseRequests_ > 0; }
    int PauseRequests() const { return pauseRequests_; }

    // Whether the window has the input focus, as the loop that steps the scene reports it. A scene
    // with no window (headless, tests) counts as focused.
    void SetWindowFocused(bool focused) { windowFocused_ = focused; }
    bool WindowFocused() const { return windowFocused_; }

    // A quit asked for from inside the game (a menu's Quit): the run that steps the scene ends
    // after the current frame, as if the window had been closed.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Runs one step of a component, logging what it throws as one error line.
    template <class F>
    void Guard(Component& c, const char* step, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogFailure(c, step, e.what());
        } catch (...) {
            LogFailure(c, step, "unknown exception");
        }
    }

private:
    friend class GameObject;
    friend class Component;

    struct Routine {
        Component* owner;
        Coroutine routine;
        bool stopped = false;
        bool running = false;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        double due;  // game clock
    };
    struct ListEntry {
        TypeKeyValue key;
        std::vector<Component*> members;
    };
    // A component in a phase and whether it is live (awake, its object active and not destroyed,
    // not resting), kept beside it so a walk passes over a crowd's inactive and resting components
    // without reading them.
    struct PhaseEntry {
        Component* component = nullptr;
        bool live = false;
    };
    // A component keeps its slot in a phase in the member `slot` names.
    struct Phase {
        explicit Phase(std::uint32_t Component::*slotMember) : slot(slotMember) {}

        std::uint32_t Component::*slot;
        std::vector<PhaseEntry> entries;
        std::size_t holes = 0;  // entries whose component is gone, closed up now and then

        void Add(Component& c, bool live);
        void SetLive(const Component& c, bool live);
        // Nulls its entry; the walk passes over the hole until CloseUp.
        void Remove(Component& c);
        // Closes up the holes once they are many, telling the moved components their new slots.
        void CloseUp();
    };
    struct HookEntry {
        int id;
        Hook hook;
        std::function<void()> fn;
    };

    template <class T>
    T& MakeResource() {
        if constexpr (std::is_default_constructible_v<T>) {
            auto made = std::make_shared<T>();
            T& resource = *made;
            ResourceSlot(TypeIndex<T>()) = &resource;
            made_.push_back(std::move(made));
            return resource;
        } else {
            throw std::logic_error(NotInstalled(ShortTypeName<T>()));
        }
    }
    // The table's entry for a type's index, the table grown to hold it.
    void*& ResourceSlot(std::size_t index);
    static std::string NotInstalled(const std::string& typeName);

    // Creates the root, places it, runs the template's builder, then wakes the new tree.
    GameObject& Build(const Template& t, Transform* parent, const std::function<void(Transform&)>& place);
    void Register(Component& c);
    void Join(TypeKeyValue list, Component& c);
    const std::vector<Component*>* ListOf(TypeKeyValue list) const;
    void WakeOrQueue(Component& c);
    void Wake(Component& c);
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    void ActivationChanged(GameObject& obj, bool nowActive);
    void StartRoutine(Component& owner, Coroutine routine);
    void StopRoutines(const Component& owner);
    // Lists a live component that has not started for the next Start pass, in join order.
    void QueueStart(Component& c);
    void RunStarts();
    void RunPhase(Phase& phase, bool late);
    void ResumeRoutines();
    void RunHooks(Hook hook);
    void CarryOutDestructions();
    void MarkDestroyed(GameObject& obj);
    // Marks one object destroyed and takes its components out of the walks.
    void SetDestroyed(GameObject& obj);
    // Writes whether `c` is live into its phase entries; called wherever that may have changed.
    void Relist(Component& c);
    void DestroyNow(GameObject& root, bool callbacks);
    // The two halves of DestroyNow: Doom runs the callbacks of `root`'s tree, detaches it and
    // marks it dying; Sweep removes every dying object and component from the scene's lists.
    void Doom(GameObject& root, bool callbacks);
    void Sweep();
    void LogFailure(const Component& c, const char* step, const char* message);
    static bool Live(const Component& c);
    // How many list entries ahead a phase asks for a component's memory.
    static constexpr std::size_t PrefetchAhead = 8;

    // Declared before the objects, so they outlive them.
    Log::Tally errors_;
    std::vector<std::shared_ptr<void>> made_;  // the resources the scene made, in the order made
    std::vector<void*> resources_;             // by TypeIndex: the installed or made one, or null
    std::vector<ListEntry> lists_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    Phase updaters_{&Component::updateSlot_};
    Phase laters_{&Component::lateSlot_};
    // The live components that have not started, in join order. One that is not live (asleep, or
    // its object inactive) waits off it, costing the passes nothing, until Relist finds it live.
    std::vector<Component*> starting_;
    // Where the Start pass is in `starting_` while it runs (NotStarting otherwise): a component
    // queued in front of it waits for the next pass.
    static constexpr std::size_t NotStarting = std::numeric_limits<std::size_t>::max();
    std::size_t startCursor_ = NotStarting;
    std::uint64_t joined_ = 0;        // components that have joined the scene so far
    std::size_t unstartedCount_ = 0;  // and of those, the ones neither started nor destroyed
    std::vector<Component*> pendingWake_;
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Ref<GameObject>> dueNow_;
    std::vector<GameObject*> doomedScratch_;
    std::vector<GameObject*> stackScratch_;
    // Marked dying since the last Sweep, which removes them from the scene's lists.
    std::vector<GameObject*> dyingObjects_;
    std::vector<Component*> dyingComponents_;
    bool destroying_ = false;
    std::vector<HookEntry> hooks_;
    int nextHookId_ = 1;
    int constructionDepth_ = 0;
    bool tearingDown_ = false;
    double elapsed_ = 0.0;
    double unscaledElapsed_ = 0.0;
    int pauseRequests_ = 0;
    bool windowFocused_ = true;
    bool quitRequested_ = false;
    bool pausedFrame_ = false;  // the world pause as the current frame saw it
    std::mutex eventsMutex_;
    std::vector<std::function<void()>> events_;
};

}  // namespace Engine::Scene

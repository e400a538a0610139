#include "Engine/Scene/Scene.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Engine/Scene/TypeName.h"

namespace Engine::Scene {

Scene::Scene() = default;

Scene::~Scene() {
    // Teardown runs no callbacks: the services they would reach may already be gone.
    tearingDown_ = true;
    routines_.clear();
    updaters_.entries.clear();
    laters_.entries.clear();
    starting_.clear();
    pendingWake_.clear();
    lists_.clear();
    while (!objects_.empty()) {
        objects_.pop_back();
    }
}

void*& Scene::ResourceSlot(std::size_t index) {
    if (index >= resources_.size()) {
        resources_.resize(index + 1, nullptr);
    }
    return resources_[index];
}

std::string Scene::NotInstalled(const std::string& typeName) {
    return "no " + typeName + " is installed: call Scene::Install<" + typeName +
           "> with the one of this run before the scene asks for it";
}

bool Scene::Live(const Component& c) {
    return c.awoken_ && c.IsActiveAndEnabled();
}

void Scene::LogFailure(const Component& c, const char* step, const char* message) {
    Log::Error("exception in " + ShortTypeName(typeid(c)) + "." + step + " on '" + c.GetGameObject().Name() +
               "': " + message);
}

void Scene::Load(const std::function<void(Scene&)>& build) {
    BeginConstruction();
    try {
        build(*this);
    } catch (...) {
        EndConstruction();
        throw;
    }
    EndConstruction();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    if (parent != nullptr) {
        obj.transform_.SetParent(parent, false);
    }
    return obj;
}

GameObject& Scene::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return Build(t, parent, [&](Transform& root) { root.SetPositionAndRotation(position, rotation); });
}

GameObject& Scene::Instantiate(const Template& t, Transform* parent) {
    return Build(t, parent, [&](Transform& root) {
        root.SetLocalPosition(t.LocalPosition());
        root.SetLocalRotation(t.LocalRotation());
    });
}

GameObject& Scene::Build(const Template& t, Transform* parent, const std::function<void(Transform&)>& place) {
    BeginConstruction();
    GameObject& root = CreateObject(t.Name(), parent);
    place(root.GetTransform());
    try {
        t.Build(root);
    } catch (...) {
        // A half-built instance never joins the scene.
        DestroyNow(root, false);
        EndConstruction();
        throw;
    }
    EndConstruction();
    return root;
}

void Scene::Register(Component& c) {
    if (c.hasUpdate_) {
        updaters_.Add(c, Live(c));
    }
    if (c.hasLateUpdate_) {
        laters_.Add(c, Live(c));
    }
    c.joinOrder_ = joined_++;
    // Room on the start list for every component that has not started, so queueing one when it is
    // activated never allocates.
    ++unstartedCount_;
    if (starting_.capacity() < unstartedCount_) {
        starting_.reserve(std::max(unstartedCount_, 2 * starting_.capacity()));
    }
    WakeOrQueue(c);
}

void Scene::Join(TypeKeyValue list, Component& c) {
    for (auto& l : lists_) {
        if (l.key == list) {
            l.members.push_back(&c);
            return;
        }
    }
    lists_.push_back(ListEntry{list, {&c}});
}

const std::vector<Component*>* Scene::ListOf(TypeKeyValue list) const {
    for (const auto& l : lists_) {
        if (l.key == list) {
            return &l.members;
        }
    }
    return nullptr;
}

void Scene::WakeOrQueue(Component& c) {
    if (constructionDepth_ > 0) {
        pendingWake_.push_back(&c);
    } else {
        Wake(c);
    }
}

void Scene::Relist(Component& c) {
    // The phases are gone by the time teardown destroys anything.
    if (tearingDown_) {
        return;
    }
    const bool live = Live(c);
    // A resting component is passed over by the walks but still starts.
    const bool walked = live && !c.resting_;
    updaters_.SetLive(c, walked);
    laters_.SetLive(c, walked);
    if (live && !c.started_ && !c.startQueued_) {
        QueueStart(c);
    }
}

void Scene::QueueStart(Component& c) {
    c.startQueued_ = true;
    // Mostly a new component, which joined last; an older one woken or activated goes in its place.
    if (starting_.empty() || (starting_.back() != nullptr && starting_.back()->joinOrder_ < c.joinOrder_)) {
        starting_.push_back(&c);
        return;
    }
    // Holes (components destroyed while queued) are passed over: where one lay matters to nobody.
    auto at = starting_.end();
    while (at != starting_.begin() && (*(at - 1) == nullptr || (*(at - 1))->joinOrder_ > c.joinOrder_)) {
        --at;
    }
    const auto index = static_cast<std::size_t>(at - starting_.begin());
    starting_.insert(at, &c);
    if (startCursor_ != NotStarting && index <= startCursor_) {
        ++startCursor_;
    }
}

void Scene::Phase::Add(Component& c, bool live) {
    c.*slot = static_cast<std::uint32_t>(entries.size());
    entries.push_back(PhaseEntry{&c, live});
}

void Scene::Phase::SetLive(const Component& c, bool live) {
    if (c.*slot != Component::NoSlot) {
        entries[c.*slot].live = live;
    }
}

void Scene::Phase::Remove(Component& c) {
    if (c.*slot != Component::NoSlot) {
        entries[c.*slot] = PhaseEntry{};
        ++holes;
        c.*slot = Component::NoSlot;
    }
}

void Scene::Phase::CloseUp() {
    // Holes cost a walk next to nothing; closing up moves every later entry and writes its new
    // slot into the component, so it waits until a quarter of the entries are holes.
    if (holes == 0 || holes * 4 < entries.size()) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PhaseEntry e = entries[i];
        if (e.component == nullptr) {
            continue;
        }
        if (i != kept) {
            e.component->*slot = static_cast<std::uint32_t>(kept);
            entries[kept] = e;
        }
        ++kept;
    }
    entries.resize(kept);
    holes = 0;
}

void Scene::Wake(Component& c) {
    if (tearingDown_ || c.owner_->IsDestroyed() || !c.owner_->ActiveInHierarchy()) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        Relist(c);
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    if (!c.enabledCalled_ && c.owner_->ActiveInHierarchy() && !c.owner_->IsDestroyed()) {
        c.enabledCalled_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Scene::EndConstruction() {
    if (--constructionDepth_ > 0) {
        return;
    }
    // Waking may create more objects; those wake inside their own Instantiate call.
    std::vector<Component*> batch;
    batch.swap(pendingWake_);
    for (Component* c : batch) {
        // Null where a failed build took its half-made instance away again.
        if (c != nullptr) {
            Wake(*c);
        }
    }
}

void Scene::ActivationChanged(GameObject& obj, bool nowActive) {
    if (tearingDown_) {
        return;
    }
    // Index loop: a callback may add components to this very object.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        Relist(c);
        if (nowActive) {
            // Components still being built wake when their construction ends.
            if (constructionDepth_ == 0 || c.awoken_) {
                Wake(c);
            }
        } else if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            StopRoutines(c);
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
}

void Scene::StartRoutine(Component& owner, Coroutine routine) {
    if (!owner.IsActiveAndEnabled()) {
        throw std::logic_error("cannot start a routine on '" + owner.GetGameObject().Name() +
                               "': the object is inactive or destroyed");
    }
    auto entry = std::make_unique<Routine>(Routine{&owner, std::move(routine)});
    Routine& r = *entry;
    routines_.push_back(std::move(entry));
    r.running = true;
    try {
        r.routine.Resume();
    } catch (...) {
        r.running = false;
        r.stopped = true;
        throw;
    }
    r.running = false;
    if (r.routine.Done()) {
        r.stopped = true;
    }
}

void Scene::StopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) {
            r->stopped = true;
        }
    }
}

void Scene::ResumeRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        if (r.stopped || (pausedFrame_ && !r.owner->runsWhilePaused_) ||
            !r.routine.Ready(Time::frameCount, Time::time)) {
            continue;
        }
        r.running = true;
        Guard(*r.owner, "routine", [&] { r.routine.Resume(); });
        r.running = false;
        if (r.routine.Done()) {
            r.stopped = true;
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return r->stopped && !r->running; });
}

void Scene::RunStarts() {
    // As if every unstarted component were walked in join order, each looked at as the walk reaches
    // it: one that joins during the pass, or is queued behind where the pass already is, starts in
    // the next one. A started one keeps its entry (and so its place) until the pass is over.
    const std::uint64_t joinedBefore = joined_;
    for (startCursor_ = 0; startCursor_ < starting_.size(); ++startCursor_) {
        Component* c = starting_[startCursor_];
        if (c == nullptr || c->started_ || !Live(*c)) {
            continue;
        }
        if (c->joinOrder_ >= joinedBefore) {
            break;
        }
        c->startQueued_ = false;
        c->started_ = true;
        --unstartedCount_;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    startCursor_ = NotStarting;
    // Those that stopped being live wait off the list again.
    std::erase_if(starting_, [](Component* c) {
        if (c == nullptr || c->started_) {
            return true;
        }
        if (!Live(*c)) {
            c->startQueued_ = false;
            return true;
        }
        return false;
    });
}

void Scene::RunPhase(Phase& phase, bool late) {
    RunStarts();
    const std::size_t count = phase.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A phase mixes components of every size, each size in memory of its own: ask for a coming
        // one's memory early, so its cache miss overlaps with this one's work instead of following it.
        // Two lines: the header fills most of the first, so a step's own fields begin in the second.
        if (i + PrefetchAhead < count && phase.entries[i + PrefetchAhead].live) {
            PrefetchLines(phase.entries[i + PrefetchAhead].component, 2 * alignof(Component));
        }
        const PhaseEntry entry = phase.entries[i];
        if (!entry.live) {
            continue;
        }
        Component* c = entry.component;
        if (!c->started_ || (pausedFrame_ && !c->runsWhilePaused_)) {
            continue;
        }
        if (late) {
            Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
        } else {
            Guard(*c, "Update", [&] { c->Update(); });
        }
    }
}

void Scene::RunHooks(Hook hook) {
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks_[i].hook != hook) {
            continue;
        }
        // Copy: a hook may add or remove hooks.
        auto fn = hooks_[i].fn;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in a frame hook: ") + e.what());
        }
    }
}

int Scene::AddHook(Hook hook, std::function<void()> fn) {
    hooks_.push_back(HookEntry{nextHookId_, hook, std::move(fn)});
    return nextHookId_++;
}

void Scene::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void Scene::Post(std::function<void()> event) {
    std::lock_guard lock(eventsMutex_);
    events_.push_back(std::move(event));
}

void Scene::Step(float deltaTime, float unscaledDeltaTime) {
    ++Time::frameCount;
    Time::time = elapsed_;
    Time::unscaledTime = unscaledElapsed_;
    pausedFrame_ = WorldPaused();
    Time::deltaTime = pausedFrame_ ? 0.0f : std::min(deltaTime, Time::MaximumDeltaTime);
    Time::unscaledDeltaTime = unscaledDeltaTime;

    std::vector<std::function<void()>> events;
    {
        std::lock_guard lock(eventsMutex_);
        events.swap(events_);
    }
    for (auto& e : events) {
        try {
            e();
        } catch (const std::exception& ex) {
            Log::Error(std::string("exception in an event handler: ") + ex.what());
        }
    }

    RunHooks(Hook::BeforeUpdate);
    RunPhase(updaters_, false);
    RunHooks(Hook::AfterUpdate);
    ResumeRoutines();
    RunPhase(laters_, true);
    RunHooks(Hook::Render);
    CarryOutDestructions();

    elapsed_ += Time::deltaTime;
    unscaledElapsed_ += unscaledDeltaTime;
}

void Scene::ReleasePause() {
    if (pauseRequests_ <= 0) {
        throw std::logic_error("ReleasePause without a pause request: call it once per RequestPause");
    }
    --pauseRequests_;
}

void Scene::Destroy(GameObject& obj, float delaySeconds) {
    if (obj.destroyed_) {
        return;
    }
    if (delaySeconds <= 0.0f) {
        // Marked at once so the rest of this frame's phases skip it.
        MarkDestroyed(obj);
        pendingDestroy_.push_back(
            PendingDestroy{Ref<GameObject>(obj), -std::numeric_limits<float>::infinity()});
    } else {
        pendingDestroy_.push_back(PendingDestroy{Ref<GameObject>(obj), Time::time + delaySeconds});
    }
}

void Scene::MarkDestroyed(GameObject& obj) {
    // Recursion rather than a work list: marking allocates nothing, and trees are shallow.
    SetDestroyed(obj);
    for (Transform* child : obj.transform_.Children()) {
        MarkDestroyed(child->GetGameObject());
    }
}

void Scene::SetDestroyed(GameObject& obj) {
    obj.destroyed_ = true;
    for (const auto& c : obj.components_) {
        Relist(*c);
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyed() && o->Name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

void Scene::CarryOutDestructions() {
    // OnDestroy may destroy more objects; keep going until nothing due is left. The lists are
    // members and split in place, so a frame with nothing due allocates nothing.
    for (int round = 0; round < 16; ++round) {
        dueNow_.clear();
        std::size_t kept = 0;
        for (auto& p : pendingDestroy_) {
            if (!p.object) {
                continue;
            }
            if (p.due <= Time::time) {
                dueNow_.push_back(std::move(p.object));
            } else {
                pendingDestroy_[kept++] = std::move(p);
            }
        }
        pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(kept),
                              pendingDestroy_.end());
        if (dueNow_.empty()) {
            return;
        }
        // Moved out first: destroying may queue more, and the next round takes those.
        std::vector<Ref<GameObject>> batch;
        batch.swap(dueNow_);
        for (const auto& o : batch) {
            // An earlier entry of this round may have taken it along as a child.
            if (GameObject* obj = o.Get(); obj != nullptr && !obj->dying_) {
                Doom(*obj, true);
            }
        }
        // One pass over the scene's lists for the whole round, not one per destroyed object.
        Sweep();
        batch.clear();
        dueNow_.swap(batch);
    }
}

void Scene::DestroyNow(GameObject& root, bool callbacks) {
    Doom(root, callbacks);
    Sweep();
}

void Scene::Doom(GameObject& root, bool callbacks) {
    // The scene's own scratch lists, so destroying allocates nothing once they have grown; a
    // destruction nested in another's callbacks gets lists of its own.
    std::vector<GameObject*> ownDoomed;
    std::vector<GameObject*> ownStack;
    const bool nested = destroying_;
    destroying_ = true;
    std::vector<GameObject*>& doomed = nested ? ownDoomed : doomedScratch_;
    std::vector<GameObject*>& stack = nested ? ownStack : stackScratch_;
    doomed.clear();
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        doomed.push_back(o);
        SetDestroyed(*o);
        for (Transform* child : o->transform_.Children()) {
            stack.push_back(&child->GetGameObject());
        }
    }
    if (callbacks && !tearingDown_) {
        for (GameObject* o : doomed) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                StopRoutines(c);
                if (c.enabledCalled_) {
                    c.enabledCalled_ = false;
                    Guard(c, "OnDisable", [&] { c.OnDisable(); });
                }
                if (c.awoken_) {
                    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
                }
            }
        }
    }
    root.transform_.SetParent(nullptr, true);

    for (GameObject* o : doomed) {
        o->dying_ = true;
        dyingObjects_.push_back(o);
        for (const auto& c : o->components_) {
            dyingComponents_.push_back(c.get());
        }
    }
    destroying_ = nested;
}

void Scene::Sweep() {
    // Looked up among the few dying ones by address: reading every listed component's owner
    // would touch the memory of every object in the scene.
    std::sort(dyingComponents_.begin(), dyingComponents_.end());
    std::sort(dyingObjects_.begin(), dyingObjects_.end());
    auto dead = [this](Component* c) {
        return c != nullptr && std::binary_search(dyingComponents_.begin(), dyingComponents_.end(), c);
    };
    // Entries are nulled, not erased, so a phase walking the list keeps its indices. A phase's
    // entries are found through the slots the dying components keep.
    for (Component* c : dyingComponents_) {
        updaters_.Remove(*c);
        laters_.Remove(*c);
        if (!c->started_) {
            --unstartedCount_;
        }
    }
    for (auto* list : {&starting_, &pendingWake_}) {
        std::replace_if(list->begin(), list->end(), dead, nullptr);
    }
    for (auto& l : lists_) {
        std::erase_if(l.members, dead);
    }
    // A routine of a dying component loses its owner; it is dropped now unless it is the one running.
    for (auto& r : routines_) {
        if (r->owner != nullptr && r->owner->owner_->dying_) {
            r->stopped = true;
            r->owner = nullptr;
        }
    }
    std::erase_if(routines_,
                  [](const std::unique_ptr<Routine>& r) { return r->owner == nullptr && !r->running; });
    // The objects lie in the order they were made, which is the order of their identity numbers:
    // each dying one is found by halving, and the list is closed up only from the first of them
    // on (mostly near the end: what dies soonest was made last), not read whole.
    auto from = objects_.end();
    for (const GameObject* o : dyingObjects_) {
        const auto at = std::lower_bound(
            objects_.begin(), objects_.end(), o->id_,
            [](const std::unique_ptr<GameObject>& listed, int id) { return listed->id_ < id; });
        from = std::min(from, at);
    }
    objects_.erase(std::remove_if(from, objects_.end(),
                                  [this](const std::unique_ptr<GameObject>& o) {
                                      return std::binary_search(dyingObjects_.begin(), dyingObjects_.end(),
                                                                o.get());
                                  }),
                   objects_.end());
    dyingComponents_.clear();
    dyingObjects_.clear();
    if (constructionDepth_ == 0) {
        updaters_.CloseUp();
        laters_.CloseUp();
    }
}

}  // namespace Engine::Scene

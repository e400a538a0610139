#include "Engine/Navigation/NavMesh.h"

#include <fmt/format.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshBuilder.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

namespace Engine::Navigation {

using Scene::Vector3;

namespace {

// Agents ahead in a walk over the stepped ones whose memory is asked for early.
constexpr std::size_t PrefetchAhead = 16;
// Polygons a straight offstage walk may cross; a longer line is left to the crowd.
constexpr int StraightWalkPolygons = 64;

// Runs one agent's share of a step; a failure is logged naming the step and the agent, and the
// other agents still move. False when it failed.
template <class F>
bool Guarded(const char* step, NavMeshAgent& agent, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Scene::Log::Error(std::string("exception in NavMeshAgent.") + step + " on '" +
                          agent.GetGameObject().Name() + "': " + e.what());
        return false;
    }
}

// Nodes the query's searches may open; long walks across a big level need a few thousand.
constexpr int QueryNodes = 8192;
constexpr int MaxPathPolygons = 4096;

struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

dtCrowdAgentParams AgentParams(const NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.radius, 0.0f);
    p.height = agent.height > 0.0f ? agent.height : 0.01f;
    p.maxAcceleration = agent.acceleration > 0.0f ? agent.acceleration : 1e6f;
    p.maxSpeed = std::max(agent.speed, 0.0f);
    const float reach = std::max(p.radius, 0.1f);
    p.collisionQueryRange = reach * 8.0f;
    p.pathOptimizationRange = reach * 30.0f;
    // No separation steering: it keeps agents that have arrived side by side drifting apart. Overlaps
    // are still pushed apart, and avoidance steers around other agents.
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = NavMesh::FullAvoidance;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

struct NavMesh::Impl {
    BuiltNavMesh built;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    CrowdPtr crowd;
    int capacity = 0;
    // The filter every path, steer and Move uses: closed gates are left out.
    dtQueryFilter filter;
    std::vector<bool> gateOpen;
    // The polygons and corners of the last planned walk, sized for the longest one on first use and
    // kept: filling them afresh for each plan cost more than most searches.
    std::vector<dtPolyRef> pathPolygons;
    std::vector<Vector3> pathCorners;

    CrowdPtr MakeCrowd(int maxAgents, float maxAgentRadius) {
        CrowdPtr c(dtAllocCrowd());
        if (!c || !c->init(maxAgents, maxAgentRadius, built.Mesh.get())) {
            throw std::runtime_error(fmt::format("navmesh: could not make a crowd of {} agents", maxAgents));
        }
        *c->getEditableFilter(0) = filter;
        // Cheap avoidance: the crowd may hold thousands of agents.
        dtObstacleAvoidanceParams avoid = *c->getObstacleAvoidanceParams(0);
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 1;
        // A short horizon: with the default 2.5 s, an agent a step short of its spot behind others
        // that have stopped finds no velocity it likes and stays there.
        avoid.horizTime = 1.0f;
        c->setObstacleAvoidanceParams(FullAvoidance, &avoid);
        // Away from the focus fewer directions are tried: nobody watches those agents closely.
        avoid.adaptiveRings = 1;
        c->setObstacleAvoidanceParams(CheapAvoidance, &avoid);
        return c;
    }

    std::size_t GateIndex(const std::string& name) const {
        for (std::size_t i = 0; i < built.Gates.size(); ++i) {
            if (built.Gates[i].Name == name) {
                return i;
            }
        }
        throw std::invalid_argument("navmesh: no gate named '" + name + "'");
    }
};

NavMesh::NavMesh(const LevelGeometry& geometry, const NavMeshSettings& settings)
    : NavMesh(geometry, settings, nullptr) {}

NavMesh::NavMesh(const LevelGeometry& geometry, const NavMeshSettings& settings, NavMesh* prebuilt)
    : settings_(settings), geometry_(geometry) {
    if (prebuilt != nullptr && prebuilt->impl_ && prebuilt->scene_ == nullptr && prebuilt->agents_.empty() &&
        NavMeshBuilder::SameMesh(prebuilt->settings_, settings) && prebuilt->geometry_ == geometry) {
        NavMeshBuilder::CheckSettings(settings);
        impl_ = std::move(prebuilt->impl_);
        // Every gate starts closed here, whatever was done to the mesh before.
        for (const auto& gate : impl_->built.Gates) {
            for (const std::uint32_t ref : gate.Polygons) {
                impl_->built.Mesh->setPolyFlags(ref, Walkable | ClosedGate);
            }
        }
    } else {
        impl_ = std::make_unique<Impl>();
        impl_->built = NavMeshBuilder::Build(geometry, settings);
        impl_->query.reset(dtAllocNavMeshQuery());
        if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->built.Mesh.get(), QueryNodes))) {
            throw std::runtime_error("navmesh: could not make the path query");
        }
        impl_->filter.setIncludeFlags(Walkable);
        impl_->filter.setExcludeFlags(ClosedGate);
    }
    impl_->capacity = settings.MaxAgents;
    impl_->crowd = impl_->MakeCrowd(impl_->capacity, settings.MaxAgentRadius);
    impl_->gateOpen.assign(impl_->built.Gates.size(), false);
}

NavMesh::~NavMesh() {
    // Agents still standing here outlive the mesh: they read as off any mesh from now on.
    for (NavMeshAgent* agent : agents_) {
        agent->joined_ = false;
        agent->crowdIndex_ = -1;
        if (agent->offstage_) {
            agent->offstage_ = false;
            agent->GetTransform().Watch(nullptr);
        }
        agent->listSlot_ = -1;
    }
    if (scene_ != nullptr) {
        scene_->RemoveHook(hookId_);
    }
}

NavMesh* NavMesh::Of(Scene::Scene& scene) {
    NavMesh* found = nullptr;
    for (NavMesh* n : scene.All<NavMesh>()) {
        if (n->scene_ == &scene) {
            return n;
        }
        if (found == nullptr && !n->GetGameObject().IsDestroyed()) {
            found = n;
        }
    }
    // Not yet woken (an agent created earlier in the same load asks first).
    if (found != nullptr) {
        found->Attach(scene);
    }
    return found;
}

void NavMesh::Awake() {
    Attach(GetScene());
}

void NavMesh::Attach(Scene::Scene& scene) {
    if (scene_ == &scene) {
        return;
    }
    for (const NavMesh* other : scene.All<NavMesh>()) {
        if (other != this && other->scene_ == &scene) {
            throw std::logic_error("the scene already has a NavMesh on '" + other->GetGameObject().Name() +
                                   "'; a scene holds one, built from the whole level");
        }
    }
    scene_ = &scene;
    hookId_ = scene.AddHook(Scene::Scene::Hook::AfterUpdate, [this] { Tick(Scene::Time::deltaTime); });
}

void NavMesh::Join(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    // Room for every agent in each list now, so moving agents between them never allocates.
    for (auto* list : {&stepped_, &toSendOffstage_, &movedOffstage_}) {
        list->reserve(agents_.capacity());
    }
    offstage_.reserve(agents_.capacity());
    agent.offstage_ = false;
    ListStepped(agent);
}

void NavMesh::ListStepped(NavMeshAgent& agent) {
    agent.listSlot_ = static_cast<int>(stepped_.size());
    stepped_.push_back(&agent);
}

void NavMesh::Leave(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) {
        impl_->crowd->removeAgent(agent.crowdIndex_);
        --crowdCount_;
    }
    agent.crowdIndex_ = -1;
    agent.joined_ = false;
    Unlist(agent);
    if (agent.offstage_) {
        agent.GetTransform().Watch(nullptr);
    }
    agent.offstage_ = false;
    std::erase(agents_, &agent);
    std::erase(toSendOffstage_, &agent);
    std::erase(movedOffstage_, &agent);
}

// Takes the agent out of its list by moving the last one into its slot: the order in which agents
// are stepped does not matter, as each step reads only the crowd's state from the step before.
void NavMesh::Unlist(NavMeshAgent& agent) {
    if (agent.listSlot_ < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(agent.listSlot_);
    if (agent.offstage_) {
        offstage_[slot] = offstage_.back();
        offstage_[slot].agent->listSlot_ = static_cast<int>(slot);
        offstage_.pop_back();
    } else {
        stepped_[slot] = stepped_.back();
        stepped_[slot]->listSlot_ = static_cast<int>(slot);
        stepped_.pop_back();
    }
    agent.listSlot_ = -1;
}

void NavMesh::SendOffstage(NavMeshAgent& agent) {
    if (agent.offstage_ || agent.crowdIndex_ < 0) {
        return;
    }
    // What the crowd would answer while the agent stands offstage.
    agent.offstageRemaining_ = agent.destination_ ? agent.PathDistance() : 0.0f;
    agent.velocity_ = Vector3(0.0f);
    const float* at = impl_->crowd->getAgent(agent.crowdIndex_)->npos;
    impl_->crowd->removeAgent(agent.crowdIndex_);
    --crowdCount_;
    agent.crowdIndex_ = -1;
    Unlist(agent);
    agent.offstage_ = true;
    agent.listSlot_ = static_cast<int>(offstage_.size());
    offstage_.push_back(OffstageAgent{Vector3(at[0], 0.0f, at[2]), &agent});
    // Only the transform's own moves are watched: an agent under a parent keeps stepping.
    agent.GetTransform().Watch(&agent);
}

void NavMesh::NoteMovedOffstage(NavMeshAgent& agent) {
    if (std::find(movedOffstage_.begin(), movedOffstage_.end(), &agent) == movedOffstage_.end()) {
        movedOffstage_.push_back(&agent);
    }
}

void NavMesh::BringOnstage(NavMeshAgent& agent) {
    if (!agent.offstage_) {
        return;
    }
    Unlist(agent);
    agent.offstage_ = false;
    agent.GetTransform().Watch(nullptr);
    ListStepped(agent);
}

bool NavMesh::WalkStraight(NavMeshAgent& agent, Vector3 target) {
    if (!agent.offstage_) {
        return false;
    }
    const Vector3 from = agent.lastWritten_;
    dtPolyRef start = 0;
    if (!Nearest(from, settings_.SearchDistance, &start)) {
        return false;
    }
    // The polygons the line crosses are not needed, only whether a wall or closed gate cuts it.
    float hit = 0.0f;
    float normal[3];
    int crossed = 0;
    dtPolyRef polygons[StraightWalkPolygons];
    const dtStatus status = impl_->query->raycast(start, &from.x, &target.x, &impl_->filter, &hit, normal,
                                                  polygons, &crossed, StraightWalkPolygons);
    if (dtStatusFailed(status) || (status & DT_BUFFER_TOO_SMALL) != 0 || hit != FLT_MAX) {
        return false;
    }
    agent.walkTarget_ = target;
    agent.offstageRemaining_ = glm::distance(from, target);
    offstage_[static_cast<std::size_t>(agent.listSlot_)].walking = true;
    return true;
}

void NavMesh::StopWalking(NavMeshAgent& agent) {
    agent.velocity_ = Vector3(0.0f);
    if (agent.offstage_) {
        offstage_[static_cast<std::size_t>(agent.listSlot_)].walking = false;
    }
}

void NavMesh::StepOffstageWalkers(float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return;
    }
    // The walkers lie all over memory, each with its transform elsewhere: both are asked for early.
    for (std::size_t i = 0; i < offstage_.size(); ++i) {
        if (i + PrefetchAhead < offstage_.size() && offstage_[i + PrefetchAhead].walking) {
            Scene::PrefetchLines(offstage_[i + PrefetchAhead].agent, sizeof(NavMeshAgent));
        }
        if (i + PrefetchAhead / 2 < offstage_.size() && offstage_[i + PrefetchAhead / 2].walking) {
            __builtin_prefetch(&offstage_[i + PrefetchAhead / 2].agent->GetTransform());
        }
        OffstageAgent& entry = offstage_[i];
        if (!entry.walking) {
            continue;
        }
        NavMeshAgent& agent = *entry.agent;
        bool arrived = true;
        Guarded("WalkStep", agent, [&] { arrived = agent.WalkStep(deltaTime); });
        entry.walking = !arrived;
        entry.at = Vector3(agent.lastWritten_.x, 0.0f, agent.lastWritten_.z);
    }
}

std::optional<Vector3> NavMesh::Nearest(Vector3 point, float maxDistance, unsigned int* polygon) const {
    if (polygon != nullptr) {
        *polygon = 0;
    }
    if (!Finite(point) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest(0.0f);
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, extents, &impl_->filter, &ref, &nearest.x)) ||
        ref == 0) {
        return std::nullopt;
    }
    if (glm::distance(nearest, point) > maxDistance) {
        return std::nullopt;
    }
    if (polygon != nullptr) {
        *polygon = ref;
    }
    return nearest;
}

std::optional<Vector3> NavMesh::SamplePosition(Vector3 point, float maxDistance) const {
    return Nearest(point, maxDistance, nullptr);
}

int NavMesh::PlanPath(Vector3 from, Vector3 to) const {
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    const auto start = Nearest(from, settings_.SearchDistance, &startRef);
    const auto end = Nearest(to, settings_.SearchDistance, &endRef);
    if (!start || !end) {
        return 0;
    }
    std::vector<dtPolyRef>& polys = impl_->pathPolygons;
    std::vector<Vector3>& corners = impl_->pathCorners;
    if (polys.empty()) {
        polys.resize(MaxPathPolygons);
        corners.resize(MaxPathPolygons);
    }
    int count = 0;
    const dtStatus status = impl_->query->findPath(startRef, endRef, &start->x, &end->x, &impl_->filter,
                                                   polys.data(), &count, MaxPathPolygons);
    // A path that stops short of the end polygon is the walk toward a closed gate or a gap.
    if (dtStatusFailed(status) || count == 0 || polys[static_cast<std::size_t>(count - 1)] != endRef) {
        return 0;
    }
    int cornerCount = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(&start->x, &end->x, polys.data(), count, &corners[0].x,
                                                      nullptr, nullptr, &cornerCount, MaxPathPolygons))) {
        return 0;
    }
    return cornerCount;
}

std::vector<Vector3> NavMesh::FindPath(Vector3 from, Vector3 to) const {
    std::vector<Vector3> corners;
    FindPath(from, to, corners);
    return corners;
}

bool NavMesh::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    const int count = PlanPath(from, to);
    const auto planned = impl_->pathCorners.begin();
    corners.assign(planned, planned + count);
    return count > 0;
}

bool NavMesh::IsReachable(Vector3 from, Vector3 to) const {
    return PlanPath(from, to) > 0;
}

std::optional<float> NavMesh::PathLength(Vector3 from, Vector3 to) const {
    const auto count = static_cast<std::size_t>(PlanPath(from, to));
    if (count == 0) {
        return std::nullopt;
    }
    const std::vector<Vector3>& corners = impl_->pathCorners;
    float length = 0.0f;
    for (std::size_t i = 1; i < count; ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

void NavMesh::SetGateOpen(const std::string& name, bool open) {
    const std::size_t index = impl_->GateIndex(name);
    const unsigned short flags = open ? Walkable : (Walkable | ClosedGate);
    for (const std::uint32_t ref : impl_->built.Gates[index].Polygons) {
        impl_->built.Mesh->setPolyFlags(ref, flags);
    }
    if (impl_->gateOpen[index] == open) {
        return;
    }
    impl_->gateOpen[index] = open;
    // Paths planned before the change may stop short of the gate or run through it.
    for (NavMeshAgent* agent : agents_) {
        if (agent->offstage_ && agent->destination_) {
            // It may have come to rest before this gate, waiting for it to open.
            agent->ComeOnstage();
            continue;
        }
        if (agent->crowdIndex_ < 0 || !agent->destination_) {
            continue;
        }
        dtPolyRef ref = 0;
        if (const auto target = Nearest(*agent->destination_, settings_.SearchDistance, &ref)) {
            impl_->crowd->requestMoveTarget(agent->crowdIndex_, ref, &target->x);
        }
    }
}

bool NavMesh::IsGateOpen(const std::string& name) const {
    return impl_->gateOpen[impl_->GateIndex(name)];
}

std::vector<std::string> NavMesh::GateNames() const {
    std::vector<std::string> names;
    for (const auto& gate : impl_->built.Gates) {
        names.push_back(gate.Name);
    }
    return names;
}

int NavMesh::PolygonCount() const {
    return impl_->built.PolygonCount;
}

int NavMesh::AgentCount() const {
    return crowdCount_ + OffstageCount();
}

int NavMesh::CrowdCapacity() const {
    return impl_->capacity;
}

int NavMesh::AddToCrowd(NavMeshAgent& agent, Vector3 position) {
    const dtCrowdAgentParams params = AgentParams(agent);
    int index = impl_->crowd->addAgent(&position.x, &params);
    if (index < 0) {
        Resize(impl_->capacity * 2);
        index = impl_->crowd->addAgent(&position.x, &params);
    }
    if (index < 0) {
        throw std::runtime_error("navmesh: the crowd could not take the agent on '" +
                                 agent.GetGameObject().Name() + "'");
    }
    ++crowdCount_;
    BringOnstage(agent);
    return index;
}

void NavMesh::Resize(int capacity) {
    CrowdPtr resized = impl_->MakeCrowd(capacity, settings_.MaxAgentRadius);
    dtCrowd& old = *impl_->crowd;
    // By old slot, so the new crowd holds them in the same order: its neighbour searches and path
    // requests go by slot.
    std::vector<int> slots(static_cast<std::size_t>(impl_->capacity), -1);
    std::vector<NavMeshAgent*> bySlot(static_cast<std::size_t>(impl_->capacity), nullptr);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ >= 0) {
            bySlot[static_cast<std::size_t>(agent->crowdIndex_)] = agent;
        }
    }
    for (std::size_t i = 0; i < bySlot.size(); ++i) {
        NavMeshAgent* agent = bySlot[i];
        if (agent == nullptr) {
            continue;
        }
        const dtCrowdAgent& from = *old.getAgent(static_cast<int>(i));
        const int index = resized->addAgent(from.npos, &from.params);
        if (index < 0) {
            throw std::runtime_error(
                fmt::format("navmesh: could not move agents into a crowd of {}", capacity));
        }
        slots[i] = index;
        agent->crowdIndex_ = index;
    }
    for (std::size_t i = 0; i < bySlot.size(); ++i) {
        if (slots[i] < 0) {
            continue;
        }
        const dtCrowdAgent& from = *old.getAgent(static_cast<int>(i));
        dtCrowdAgent& to = *resized->getEditableAgent(slots[i]);
        to.state = from.state;
        to.partial = from.partial;
        to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
        to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                                from.corridor.getPathCount());
        // Plain values behind a copy the library does not declare.
        std::memcpy(static_cast<void*>(&to.boundary), &from.boundary, sizeof(dtLocalBoundary));
        to.topologyOptTime = from.topologyOptTime;
        to.nneis = from.nneis;
        for (int n = 0; n < from.nneis; ++n) {
            to.neis[n].idx = slots[static_cast<std::size_t>(from.neis[n].idx)];
            to.neis[n].dist = from.neis[n].dist;
        }
        to.desiredSpeed = from.desiredSpeed;
        dtVcopy(to.npos, from.npos);
        dtVcopy(to.disp, from.disp);
        dtVcopy(to.dvel, from.dvel);
        dtVcopy(to.nvel, from.nvel);
        dtVcopy(to.vel, from.vel);
        std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
        std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
        std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
        to.ncorners = from.ncorners;
        to.targetState = from.targetState;
        to.targetRef = from.targetRef;
        dtVcopy(to.targetPos, from.targetPos);
        to.targetReplan = from.targetReplan;
        to.targetReplanTime = from.targetReplanTime;
        if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            to.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
        }
    }
    impl_->crowd = std::move(resized);
    impl_->capacity = capacity;
}

void NavMesh::ShrinkIfSparse() {
    const int floor = std::max(settings_.MinCapacity, 1);
    if (impl_->capacity <= floor || crowdCount_ * 4 > impl_->capacity) {
        return;
    }
    for (const NavMeshAgent* agent : stepped_) {
        if (agent->crowdIndex_ >= 0 && impl_->crowd->getAgent(agent->crowdIndex_)->targetState ==
                                           DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            return;
        }
    }
    Resize(std::max(floor, crowdCount_ * 2));
}

void NavMesh::Tick(float deltaTime) {
    // Index loops: a failing agent is logged and skipped, the others still move.
    auto each = [&](const char* step, auto&& f) {
        for (std::size_t i = 0; i < stepped_.size(); ++i) {
            if (i + PrefetchAhead < stepped_.size()) {
                // The list is in no order of memory: the agents' misses overlap when asked for early.
                Scene::PrefetchLines(stepped_[i + PrefetchAhead], sizeof(NavMeshAgent));
            }
            NavMeshAgent& agent = *stepped_[i];
            Guarded(step, agent, [&] { f(agent); });
        }
    };
    focusPoints_.clear();
    for (const NavMeshAgent* agent : stepped_) {
        if (agent->avoidanceFocus && agent->crowdIndex_ >= 0) {
            const float* at = impl_->crowd->getAgent(agent->crowdIndex_)->npos;
            focusPoints_.push_back(Vector3(at[0], 0.0f, at[2]));
        }
    }
    BringOnstageNearFocus();
    StepOffstageWalkers(deltaTime);
    each("BeforeCrowdUpdate", [&](NavMeshAgent& a) { a.BeforeCrowdUpdate(deltaTime, focusPoints_); });
    if (deltaTime > 0.0f && crowdCount_ > 0) {
        impl_->crowd->update(deltaTime, nullptr);
    }
    each("AfterCrowdUpdate", [&](NavMeshAgent& a) {
        a.AfterCrowdUpdate(deltaTime);
        if (a.crowdIndex_ >= 0 && a.MayGoOffstage(*impl_->crowd->getAgent(a.crowdIndex_))) {
            toSendOffstage_.push_back(&a);
        }
    });
    for (NavMeshAgent* agent : toSendOffstage_) {
        SendOffstage(*agent);
    }
    toSendOffstage_.clear();
    ShrinkIfSparse();
}

void NavMesh::BringOnstageNearFocus() {
    for (NavMeshAgent* agent : movedOffstage_) {
        Guarded("ComeOnstage", *agent, [agent] { agent->ComeOnstage(); });
    }
    movedOffstage_.clear();
    const float range = settings_.AvoidanceRange * settings_.AvoidanceRange;
    // With no focus agent left every agent counts as near, as it does when the crowd never had one.
    const bool all = focusPoints_.empty();
    // By index, without stepping on after one comes back: that moves the last offstage agent into its slot.
    std::size_t i = 0;
    while (i < offstage_.size()) {
        const Vector3 at = offstage_[i].at;
        const bool near =
            all || std::any_of(focusPoints_.begin(), focusPoints_.end(), [&](const Vector3& focus) {
                const float dx = at.x - focus.x;
                const float dz = at.z - focus.z;
                return dx * dx + dz * dz <= range;
            });
        if (!near) {
            ++i;
            continue;
        }
        NavMeshAgent* agent = offstage_[i].agent;
        Guarded("ComeOnstage", *agent, [agent] { agent->ComeOnstage(); });
        if (agent->offstage_) {
            // Could not be put back on the mesh: it stays offstage.
            ++i;
        }
    }
}

dtCrowd& NavMesh::Crowd() const {
    return *impl_->crowd;
}

dtNavMeshQuery& NavMesh::Query() const {
    return *impl_->query;
}

const dtQueryFilter& NavMesh::Filter() const {
    return impl_->filter;
}

}  // namespace Engine::Navigation

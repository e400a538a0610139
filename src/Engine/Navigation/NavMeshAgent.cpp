#include "Engine/Navigation/NavMeshAgent.h"

#include <fmt/format.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine::Navigation {

using Scene::Vector3;

namespace {

// Closer than this (squared world units) the transform counts as where the agent left it.
constexpr float MovedByCodeSquared = 1e-6f;
// Below this horizontal speed the facing is left alone.
constexpr float TurningSpeed = 0.1f;
// Seconds ahead the crowd's obstacle avoidance looks (its horizon time).
constexpr float AvoidanceHorizon = 1.0f;
// An agent far from every focus agent goes offstage once it is this near the end of its walk
// (world units) and slower than this (world units per second): unseen, it stops creeping.
constexpr float OffstageDistance = 0.1f;
constexpr float OffstageSpeed = 0.25f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 ToVector(const float* p) {
    return Vector3(p[0], p[1], p[2]);
}

bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Whether another agent of last step's neighbours, within `near` of this one, would touch it within
// the avoidance horizon at both agents' present velocities (or overlaps it and is closing in).
// Agents walking side by side or apart need no avoidance: overlaps are pushed apart anyway.
bool ClosingIn(dtCrowd& crowd, const dtCrowdAgent& ag, float near) {
    for (int i = 0; i < ag.nneis; ++i) {
        if (ag.neis[i].dist > near * near) {
            break;  // nearest first, as squared distances
        }
        const dtCrowdAgent& other = *crowd.getAgent(ag.neis[i].idx);
        const float px = other.npos[0] - ag.npos[0];
        const float pz = other.npos[2] - ag.npos[2];
        const float vx = other.vel[0] - ag.vel[0];
        const float vz = other.vel[2] - ag.vel[2];
        const float closing = px * vx + pz * vz;
        if (closing >= 0.0f) {
            continue;
        }
        const float touch = ag.params.radius + other.params.radius;
        const float gap = px * px + pz * pz - touch * touch;
        if (gap <= 0.0f) {
            return true;
        }
        // |p + v t| = touch has its first root at t <= horizon.
        const float speed = vx * vx + vz * vz;
        const float disc = closing * closing - speed * gap;
        if (disc >= 0.0f && -closing - std::sqrt(disc) <= AvoidanceHorizon * speed) {
            return true;
        }
    }
    return false;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // Scene teardown runs no OnDisable: leave the crowd here so it never holds a dead agent.
    if (joined_) {
        if (NavMesh* nav = navMesh_.Get()) {
            nav->Leave(*this);
        }
    }
}

void NavMeshAgent::OnEnable() {
    JoinIfPossible();
}

void NavMeshAgent::OnDisable() {
    if (NavMesh* nav = CurrentNavMesh()) {
        nav->Leave(*this);
    }
    joined_ = false;
    crowdIndex_ = -1;
    ForgetCrowdState();
}

void NavMeshAgent::ForgetCrowdState() {
    destination_.reset();
    velocity_ = Vector3(0.0f);
    moveDisplacement_ = Vector3(0.0f);
}

NavMesh* NavMeshAgent::CurrentNavMesh() const {
    return joined_ ? navMesh_.Get() : nullptr;
}

void NavMeshAgent::JoinIfPossible() {
    if (joined_ && navMesh_) {
        return;
    }
    joined_ = false;
    crowdIndex_ = -1;
    if (!IsActiveAndEnabled()) {
        return;
    }
    NavMesh* nav = navMesh_.Get();
    if (nav == nullptr) {
        nav = NavMesh::Of(GetScene());
    }
    if (nav == nullptr) {
        return;
    }
    navMesh_ = nav;
    nav->Join(*this);
    joined_ = true;
    const Vector3 position = GetTransform().Position();
    lastWritten_ = position;
    PlaceAt(position, false);
}

NavMesh& NavMeshAgent::RequireNavMesh(const char* operation) {
    JoinIfPossible();
    if (!IsActiveAndEnabled()) {
        throw std::logic_error(
            fmt::format("NavMeshAgent.{} on '{}': the object is inactive; activate it first", operation,
                        GetGameObject().Name()));
    }
    NavMesh* nav = CurrentNavMesh();
    if (nav == nullptr) {
        throw std::logic_error(fmt::format(
            "NavMeshAgent.{} on '{}': the scene has no NavMesh; the level must build one before agents move",
            operation, GetGameObject().Name()));
    }
    return *nav;
}

void NavMeshAgent::RequireOnMesh(const char* operation) const {
    // An offstage agent is on the mesh, but what follows needs it back in the crowd.
    if (!IsOnNavMesh() || crowdIndex_ < 0) {
        const Vector3 p = GetTransform().Position();
        throw std::logic_error(fmt::format(
            "NavMeshAgent.{} on '{}': the agent is not on the navmesh (no mesh point within {} of ({}, {}, "
            "{})); "
            "Warp it onto the mesh first",
            operation, GetGameObject().Name(), CurrentNavMesh()->Settings().SearchDistance, p.x, p.y, p.z));
    }
}

bool NavMeshAgent::PlaceAt(Vector3 position, bool keepPath) {
    NavMesh& nav = *CurrentNavMesh();
    unsigned int ref = 0;
    const auto snapped = nav.Nearest(position, nav.Settings().SearchDistance, &ref);
    if (!snapped) {
        return false;
    }
    if (crowdIndex_ < 0) {
        crowdIndex_ = nav.AddToCrowd(*this, *snapped);
    } else {
        dtCrowdAgent* ag = nav.Crowd().getEditableAgent(crowdIndex_);
        ag->corridor.reset(ref, &snapped->x);
        ag->boundary.reset();
        dtVcopy(ag->npos, &snapped->x);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->disp, 0, 0, 0);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        ag->partial = false;
        ag->topologyOptTime = 0.0f;
        ag->ncorners = 0;
        ag->nneis = 0;
    }
    // Taken only now: adding may have grown the crowd into a new one.
    dtCrowd& crowd = nav.Crowd();
    unsigned int targetRef = 0;
    const auto target = keepPath && destination_
                            ? nav.Nearest(*destination_, nav.Settings().SearchDistance, &targetRef)
                            : std::nullopt;
    if (target) {
        crowd.requestMoveTarget(crowdIndex_, targetRef, &target->x);
    } else {
        crowd.resetMoveTarget(crowdIndex_);
        destination_.reset();
    }
    WriteTransform(*snapped);
    return true;
}

void NavMeshAgent::WriteTransform(Vector3 position) {
    Scene::Transform& t = GetTransform();
    writing_ = true;
    t.SetPosition(position);
    writing_ = false;
    // Read back: a parent's placement may round the value.
    lastWritten_ = t.Position();
}

void NavMeshAgent::SyncFromTransform() {
    if (CurrentNavMesh() == nullptr) {
        return;
    }
    if (offstage_) {
        ComeOnstage();
        return;
    }
    const Vector3 p = GetTransform().Position();
    const Vector3 d = p - lastWritten_;
    if (glm::dot(d, d) <= MovedByCodeSquared) {
        return;
    }
    lastWritten_ = p;
    moveDisplacement_ = Vector3(0.0f);
    PlaceAt(p, true);
}

void NavMeshAgent::ComeOnstage() {
    if (offstage_ && CurrentNavMesh() != nullptr) {
        // The transform is where the agent stood or walked to, or where code put it; put off the
        // mesh, the agent goes back where it was, as a stepped agent would.
        if (!PlaceAt(GetTransform().Position(), true)) {
            PlaceAt(lastWritten_, true);
        }
    }
}

void NavMeshAgent::TransformMoved() {
    if (NavMesh* nav = CurrentNavMesh(); nav != nullptr && offstage_ && !writing_) {
        nav->NoteMovedOffstage(*this);
    }
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavMesh& nav = RequireNavMesh("SetDestination");
    if (!Finite(target)) {
        throw std::invalid_argument(
            fmt::format("NavMeshAgent.SetDestination on '{}': ({}, {}, {}) is not a point",
                        GetGameObject().Name(), target.x, target.y, target.z));
    }
    unsigned int ref = 0;
    std::optional<Vector3> snapped;
    if (offstage_) {
        // Offstage, a walk the mesh holds in a straight line needs no crowd.
        snapped = nav.Nearest(target, nav.Settings().SearchDistance, &ref);
        if (!snapped) {
            return false;
        }
        if (nav.WalkStraight(*this, *snapped)) {
            destination_ = snapped;
            return true;
        }
    }
    SyncFromTransform();
    RequireOnMesh("SetDestination");
    if (!snapped) {
        snapped = nav.Nearest(target, nav.Settings().SearchDistance, &ref);
        if (!snapped) {
            return false;
        }
    }
    nav.Crowd().requestMoveTarget(crowdIndex_, ref, &snapped->x);
    destination_ = snapped;
    return true;
}

void NavMeshAgent::Move(Vector3 offset) {
    NavMesh& nav = RequireNavMesh("Move");
    if (!Finite(offset)) {
        throw std::invalid_argument(fmt::format("NavMeshAgent.Move on '{}': ({}, {}, {}) is not an offset",
                                                GetGameObject().Name(), offset.x, offset.y, offset.z));
    }
    SyncFromTransform();
    RequireOnMesh("Move");
    dtCrowdAgent* ag = nav.Crowd().getEditableAgent(crowdIndex_);
    const Vector3 start = ToVector(ag->npos);
    // The corridor slides along the surface with the gate-aware filter and keeps any path. It
    // searches only a few polygons per move, so a long offset (a fast unit, a long frame) goes in
    // strides no longer than MaxMoveStride, each from where the last one ended.
    const float length = glm::length(offset);
    const int strides = std::max(1, static_cast<int>(std::ceil(std::min(length / MaxMoveStride, 1e4f))));
    const Vector3 stride = offset / static_cast<float>(strides);
    for (int i = 0; i < strides; ++i) {
        const Vector3 desired = ToVector(ag->corridor.getPos()) + stride;
        if (!ag->corridor.movePosition(&desired.x, &nav.Query(), &nav.Filter())) {
            break;
        }
    }
    const Vector3 reached = ToVector(ag->corridor.getPos());
    dtVcopy(ag->npos, &reached.x);
    moveDisplacement_ += reached - start;
    WriteTransform(reached);
}

bool NavMeshAgent::Warp(Vector3 position) {
    RequireNavMesh("Warp");
    if (!Finite(position)) {
        throw std::invalid_argument(fmt::format("NavMeshAgent.Warp on '{}': ({}, {}, {}) is not a point",
                                                GetGameObject().Name(), position.x, position.y, position.z));
    }
    if (!PlaceAt(position, false)) {
        return false;
    }
    velocity_ = Vector3(0.0f);
    moveDisplacement_ = Vector3(0.0f);
    return true;
}

void NavMeshAgent::ResetPath() {
    if (NavMesh* nav = CurrentNavMesh(); nav != nullptr && crowdIndex_ >= 0) {
        nav->Crowd().resetMoveTarget(crowdIndex_);
    }
    destination_.reset();
    offstageRemaining_ = 0.0f;
    if (NavMesh* nav = CurrentNavMesh(); nav != nullptr && offstage_) {
        nav->StopWalking(*this);
    }
}

bool NavMeshAgent::IsOnNavMesh() const {
    NavMesh* nav = CurrentNavMesh();
    if (nav != nullptr && offstage_) {
        return true;
    }
    if (nav == nullptr || crowdIndex_ < 0) {
        return false;
    }
    const dtCrowdAgent* ag = nav->Crowd().getAgent(crowdIndex_);
    return ag != nullptr && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::HasPath() const {
    if (!destination_ || !IsOnNavMesh()) {
        return false;
    }
    // Only an agent whose path was found goes offstage with a destination.
    return offstage_ ||
           CurrentNavMesh()->Crowd().getAgent(crowdIndex_)->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

bool NavMeshAgent::PathPending() const {
    return HasPath() && !offstage_ && Pending(CurrentNavMesh()->Crowd().getAgent(crowdIndex_)->targetState);
}

std::optional<Vector3> NavMeshAgent::Destination() const {
    return destination_;
}

float NavMeshAgent::RemainingDistance() const {
    if (!HasPath()) {
        return 0.0f;
    }
    if (offstage_) {
        return offstageRemaining_;
    }
    if (PathPending()) {
        const dtCrowdAgent* ag = CurrentNavMesh()->Crowd().getAgent(crowdIndex_);
        return glm::distance(ToVector(ag->npos), *destination_);
    }
    return PathDistance();
}

float NavMeshAgent::PathDistance() const {
    const dtCrowdAgent* ag = CurrentNavMesh()->Crowd().getAgent(crowdIndex_);
    Vector3 from = ToVector(ag->npos);
    const Vector3 end = ToVector(ag->corridor.getTarget());
    if (ag->ncorners == 0) {
        return glm::distance(from, end);
    }
    // The crowd keeps only the next few corners; past the last of them count the straight line.
    float distance = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 corner = ToVector(&ag->cornerVerts[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
    }
    if ((ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        distance += glm::distance(from, end);
    }
    return distance;
}

void NavMeshAgent::BeforeCrowdUpdate(float, const std::vector<Vector3>& focusPoints) {
    SyncFromTransform();
    if (crowdIndex_ < 0) {
        return;
    }
    dtCrowdAgent* ag = CurrentNavMesh()->Crowd().getEditableAgent(crowdIndex_);
    ag->params.radius = std::max(radius, 0.0f);
    ag->params.height = height > 0.0f ? height : 0.01f;
    ag->params.maxAcceleration = acceleration > 0.0f ? acceleration : 1e6f;
    // Brake so the agent comes to rest at the stopping distance: the fastest speed from which the
    // acceleration can still stop it in the distance left.
    float maxSpeed = std::max(speed, 0.0f);
    if (HasPath()) {
        const float left = RemainingDistance() - std::max(stoppingDistance, 0.0f);
        if (left <= 0.01f) {
            maxSpeed = 0.0f;
        } else if (acceleration > 0.0f) {
            maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * acceleration * left));
        }
    }
    ag->params.maxSpeed = maxSpeed;
    // Still moving while it brakes to a stop, so it keeps steering until it rests.
    const bool moving = (HasPath() && maxSpeed > 0.0f) || dtVlenSqr(ag->vel) > 1e-6f;
    ChooseSteering(moving, focusPoints);
}

void NavMeshAgent::ChooseSteering(bool moving, const std::vector<Vector3>& focusPoints) {
    const NavMesh& nav = *CurrentNavMesh();
    const NavMeshSettings& settings = nav.Settings();
    dtCrowdAgent* ag = nav.Crowd().getEditableAgent(crowdIndex_);
    const float reach = std::max(ag->params.radius, 0.1f);
    const float fullRange = reach * 8.0f;
    farFromFocus_ = false;
    unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    // The shortcut looks past the next corner; with the path's end as the next corner the walk is
    // already straight and a shortcut cannot change it.
    if (ag->ncorners > 1 || (ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END) == 0)) {
        flags |= DT_CROWD_OPTIMIZE_VIS;
    }
    if (settings.AvoidEverywhere) {
        ag->params.updateFlags = flags | DT_CROWD_OBSTACLE_AVOIDANCE;
        ag->params.obstacleAvoidanceType = NavMesh::FullAvoidance;
        ag->params.collisionQueryRange = fullRange;
        return;
    }
    // Squared ground distance to the nearest focus agent.
    float focusDistance = focusPoints.empty() ? 0.0f : std::numeric_limits<float>::max();
    for (const Vector3& focus : focusPoints) {
        const float dx = ag->npos[0] - focus.x;
        const float dz = ag->npos[2] - focus.z;
        focusDistance = std::min(focusDistance, dx * dx + dz * dz);
    }
    const float touching = reach + settings.MaxAgentRadius;
    if (focusDistance > settings.AvoidanceRange * settings.AvoidanceRange) {
        farFromFocus_ = !avoidanceFocus;
        ag->params.updateFlags = flags;
        ag->params.collisionQueryRange = touching;
        return;
    }
    const bool nearFocus = !focusPoints.empty() && focusDistance <= settings.FocusRange * settings.FocusRange;
    const float near = std::max(reach * settings.NearRadii, touching);
    const bool nearOthers = moving && !nearFocus && ClosingIn(nav.Crowd(), *ag, near);
    if (moving && (nearFocus || nearOthers)) {
        ag->params.updateFlags = flags | DT_CROWD_OBSTACLE_AVOIDANCE;
        ag->params.obstacleAvoidanceType = nearFocus ? NavMesh::FullAvoidance : NavMesh::CheapAvoidance;
        ag->params.collisionQueryRange = fullRange;
    } else {
        // Neighbours are only looked for as far as "near": enough to push overlaps apart and to
        // notice, for the next step, that another agent came close.
        ag->params.updateFlags = flags;
        ag->params.collisionQueryRange = near;
    }
}

bool NavMeshAgent::MayGoOffstage(const dtCrowdAgent& ag) const {
    // The velocity counts this frame's Move too. Under a parent the world placement may change
    // without the transform being set, which only the agent's own transform would tell.
    if (!farFromFocus_ || glm::dot(velocity_, velocity_) > OffstageSpeed * OffstageSpeed ||
        GetTransform().Parent() != nullptr) {
        return false;
    }
    if (destination_) {
        // Arrived (or as near as a closed gate lets it), path found and not re-planning. The last
        // centimetres of braking, which the crowd creeps through for seconds, are skipped.
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.state != DT_CROWDAGENT_STATE_WALKING ||
            PathDistance() - std::max(stoppingDistance, 0.0f) > OffstageDistance) {
            return false;
        }
    } else if (ag.targetState != DT_CROWDAGENT_TARGET_NONE) {
        return false;
    }
    // An overlap is pushed apart first.
    const float touching = std::max(ag.params.radius, 0.1f) + CurrentNavMesh()->Settings().MaxAgentRadius;
    return ag.nneis == 0 || ag.neis[0].dist > touching * touching;
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
    if (crowdIndex_ < 0) {
        velocity_ = Vector3(0.0f);
        moveDisplacement_ = Vector3(0.0f);
        return;
    }
    const dtCrowdAgent* ag = CurrentNavMesh()->Crowd().getAgent(crowdIndex_);
    WriteTransform(ToVector(ag->npos));
    velocity_ = ToVector(ag->vel);
    if (deltaTime > 0.0f) {
        velocity_ += moveDisplacement_ / deltaTime;
    }
    moveDisplacement_ = Vector3(0.0f);

    TurnToward(ToVector(ag->vel), deltaTime);
}

void NavMeshAgent::TurnToward(Vector3 velocity, float deltaTime) {
    const Vector3 flat(velocity.x, 0.0f, velocity.z);
    if (updateRotation && destination_ && glm::length(flat) > TurningSpeed) {
        Scene::Transform& t = GetTransform();
        t.SetRotation(
            Scene::RotateTowards(t.Rotation(), Scene::LookRotation(flat), angularSpeed * deltaTime));
    }
}

bool NavMeshAgent::WalkStep(float deltaTime) {
    // At full speed from the first step to the stopping distance: nobody watches it brake.
    const Vector3 from = lastWritten_;
    const Vector3 towards = walkTarget_ - from;
    const float left = glm::length(towards);
    const float stop = std::max(stoppingDistance, 0.0f);
    const float stride = std::max(speed, 0.0f) * deltaTime;
    const bool arrives = left - stop <= stride;
    const float moved = arrives ? std::max(left - stop, 0.0f) : stride;
    const Vector3 to = left > 0.0f ? from + towards * (moved / left) : from;
    WriteTransform(to);
    velocity_ = arrives ? Vector3(0.0f) : (to - from) / deltaTime;
    TurnToward(velocity_, deltaTime);
    offstageRemaining_ = left - moved;
    return arrives;
}

}  // namespace Engine::Navigation

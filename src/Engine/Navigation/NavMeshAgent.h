#pragma once
// Moves its scene object over the scene's NavMesh: toward a destination (path following, steering
// around other agents), by an offset (kept on the mesh), or by teleport.
//
// While active it stands in the NavMesh's crowd: on enable it is placed at its transform's position,
// snapped to the nearest mesh point; on disable it leaves, forgetting its path. Each frame, after the
// Update phase, it writes its position into its transform. Code may move the transform directly at
// any time (a pool placing an object before activating it, a script); the agent then continues from
// the transform's new position.
//
// Far from every focus agent, an agent with nothing left to walk goes offstage, out of the crowd's
// step, and walks straight lines there (see NavMesh::SendOffstage). Nobody sees it, so it skips
// the crowd's last centimetres of braking and walks at full speed; the queries answer as usual.
//
// Without a NavMesh in the scene, or while inactive, SetDestination, Move and Warp throw
// std::logic_error naming the object; the queries read as standing still with no path.
#include <optional>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Transform.h"

struct dtCrowdAgent;

namespace Engine::Navigation {

class NavMesh;

class NavMeshAgent : public Scene::Component, private Scene::TransformWatcher {
public:
    // Settings, set on the template before the object wakes; changes apply from the next frame.
    float speed = 3.5f;             // world units per second along a path
    float acceleration = 8.0f;      // world units per second squared; 0 or less reaches speed at once
    float angularSpeed = 120.0f;    // degrees per second the object turns toward its travel on a path
    float stoppingDistance = 0.0f;  // the agent brakes to a stop this far from its destination
    float radius = 0.5f;            // kept clear of other agents
    float height = 2.0f;
    // Turn the object toward its direction of travel while following a path (never during Move).
    bool updateRotation = true;
    // Agents near this one (the player) steer around each other at full quality; see NavMeshSettings.
    bool avoidanceFocus = false;

    ~NavMeshAgent() override;
    void OnEnable() override;
    void OnDisable() override;

    // Walks to the mesh point nearest `target` (within the NavMesh's SearchDistance). A closed gate in
    // the way leaves the agent at the nearest reachable point until the gate opens. Returns false,
    // changing nothing, when no mesh point lies near `target`. Throws when the agent is not on the mesh.
    bool SetDestination(Scene::Vector3 target);

    // Moves at once by `offset` along the mesh surface, sliding along walls and closed gates, and
    // writes the transform. A path being followed is kept. Throws when the agent is not on the mesh.
    // Any length is followed whole, in strides of at most MaxMoveStride world units.
    void Move(Scene::Vector3 offset);
    static constexpr float MaxMoveStride = 0.5f;

    // Teleports to the mesh point nearest `position` and forgets any path. Returns false, leaving the
    // agent where it was, when no mesh point lies within the NavMesh's SearchDistance.
    bool Warp(Scene::Vector3 position);

    // Stops following the path; the agent brakes at its acceleration.
    void ResetPath();

    // Velocity over the last navigation step in world units per second: the crowd's steering velocity
    // plus the distance moved by Move during that frame divided by its deltaTime.
    Scene::Vector3 Velocity() const { return velocity_; }

    // A destination is set and not reset, including while its path is still being planned; stays true
    // after arrival.
    bool HasPath() const;
    bool PathPending() const;
    // The destination as snapped onto the mesh.
    std::optional<Scene::Vector3> Destination() const;
    // Distance along the path still to walk (to its reachable end when a gate is in the way); the
    // straight-line distance while the path is being planned; 0 with no path.
    float RemainingDistance() const;

    bool IsOnNavMesh() const;

private:
    friend class NavMesh;

    // The agent's NavMesh, joining it first if need be; throws when there is none.
    NavMesh& RequireNavMesh(const char* operation);
    NavMesh* CurrentNavMesh() const;
    void RequireOnMesh(const char* operation) const;
    void JoinIfPossible();
    // Puts the agent at the mesh point nearest `position`; false when there is none near.
    bool PlaceAt(Scene::Vector3 position, bool keepPath);
    void ForgetCrowdState();
    void SyncFromTransform();
    // An offstage agent back into the crowd where its transform stands, keeping its destination.
    void ComeOnstage();
    // An offstage agent's transform moved by code: it comes back at the next step, there.
    void TransformMoved() override;
    // One step of an offstage walk; true on arrival.
    bool WalkStep(float deltaTime);
    // Turns toward a travel velocity, as the crowd's agents do.
    void TurnToward(Scene::Vector3 velocity, float deltaTime);
    void WriteTransform(Scene::Vector3 position);
    float PathDistance() const;
    void BeforeCrowdUpdate(float deltaTime, const std::vector<Scene::Vector3>& focusPoints);
    // Chooses this step's steering work from last step's neighbours and the focus points.
    void ChooseSteering(bool moving, const std::vector<Scene::Vector3>& focusPoints);
    void AfterCrowdUpdate(float deltaTime);
    // Whether the agent, just stepped, may go offstage (see NavMesh::SendOffstage).
    bool MayGoOffstage(const dtCrowdAgent& ag) const;

    Scene::Ref<NavMesh> navMesh_;
    bool joined_ = false;
    int crowdIndex_ = -1;
    std::optional<Scene::Vector3> destination_;
    Scene::Vector3 velocity_{0.0f};
    Scene::Vector3 moveDisplacement_{0.0f};
    Scene::Vector3 lastWritten_{0.0f};
    // Out of the crowd's step, with what the crowd would answer meanwhile, and an offstage walk.
    bool offstage_ = false;
    float offstageRemaining_ = 0.0f;
    Scene::Vector3 walkTarget_{0.0f};
    bool writing_ = false;       // the agent itself is setting its transform
    int listSlot_ = -1;          // in the NavMesh's stepped or offstage list
    bool farFromFocus_ = false;  // beyond AvoidanceRange of every focus agent at the last step
};

}  // namespace Engine::Navigation

#pragma once
// The level's navigation mesh and the crowd that moves every NavMeshAgent over it.
//
// The level builder adds one NavMesh component to a scene object of its own, built at once from the
// level geometry (so a bad level fails while loading). From then on the scene steps the crowd once
// per frame, after the Update phase: agents steered or moved during Update show their new positions
// from the LateUpdate phase on. Whether the NavMesh's own object is active does not matter.
//
// Gates start closed: no path, steering or Move crosses a closed gate. SetGateOpen toggles a gate at
// once, without rebuilding anything.
//
// A NavMesh built outside any scene (tools, benchmarks) answers queries; its crowd advances only when
// Tick is called.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Navigation/LevelGeometry.h"
#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine::Scene {
class Scene;
}

namespace Engine::Navigation {

class NavMeshAgent;

class NavMesh : public Scene::Component {
public:
    using SceneList = NavMesh;

    // Builds the mesh; throws std::invalid_argument naming the bad shape or setting.
    explicit NavMesh(const LevelGeometry& geometry, const NavMeshSettings& settings = {});
    // The same mesh, taken over from `prebuilt` when it can be: a mesh made outside any scene from
    // the same geometry (the level loader checks the level on one), with no agents and sampled
    // with the same settings, gives up its polygons (it answers nothing from then on) and only
    // the crowd is made anew, so a level's mesh is built once. Otherwise, or when `prebuilt` is
    // null or already given up, the mesh is built as above.
    NavMesh(const LevelGeometry& geometry, const NavMeshSettings& settings, NavMesh* prebuilt);
    ~NavMesh() override;

    // The scene's navigation mesh, or nullptr when it has none. This is how agents find theirs; it
    // works from the moment the NavMesh component exists, even before it has woken.
    static NavMesh* Of(Scene::Scene& scene);

    // Throws when the scene already has another NavMesh.
    void Awake() override;

    // The point of the mesh nearest to `point`, if one lies within `maxDistance` (closed gates excluded).
    std::optional<Scene::Vector3> SamplePosition(Scene::Vector3 point, float maxDistance) const;

    // The corners of the shortest walk from `from` to `to` (both snapped to the mesh within
    // Settings().SearchDistance), first the start and last the end; empty when either end is off the
    // mesh or a closed gate or gap separates them.
    std::vector<Scene::Vector3> FindPath(Scene::Vector3 from, Scene::Vector3 to) const;
    // The same corners written into `corners` (emptied first and kept at the room it has grown to,
    // so a caller that plans every frame allocates nothing); false when there is no such walk.
    bool FindPath(Scene::Vector3 from, Scene::Vector3 to, std::vector<Scene::Vector3>& corners) const;
    bool IsReachable(Scene::Vector3 from, Scene::Vector3 to) const;
    // Length of that walk in world units, or nothing when there is none.
    std::optional<float> PathLength(Scene::Vector3 from, Scene::Vector3 to) const;

    // Opens or closes every gate box of that name. Agents with a destination plan again at once.
    // Throws std::invalid_argument naming an unknown gate.
    void SetGateOpen(const std::string& name, bool open);
    bool IsGateOpen(const std::string& name) const;
    std::vector<std::string> GateNames() const;

    const NavMeshSettings& Settings() const { return settings_; }
    // False once another NavMesh has taken its polygons over.
    bool HasPolygons() const { return impl_ != nullptr; }
    int PolygonCount() const;
    // Agents standing on the mesh (offstage ones included), and how many the crowd holds before it grows.
    int AgentCount() const;
    // Agents out of the crowd's step, far from every focus agent (see SendOffstage).
    int OffstageCount() const { return static_cast<int>(offstage_.size()); }
    int CrowdCapacity() const;

    // Advances every agent by `deltaTime` seconds: respects transforms moved by code, steers, then
    // writes the new positions into the agents' transforms. The scene calls it once per frame.
    void Tick(float deltaTime);

    // The crowd's obstacle avoidance settings, by quality.
    static constexpr unsigned char FullAvoidance = 0;
    static constexpr unsigned char CheapAvoidance = 1;

private:
    friend class NavMeshAgent;
    struct Impl;

    void Attach(Scene::Scene& scene);
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // Offstage: an agent at rest, with nothing left to walk, farther than AvoidanceRange from every
    // focus agent, leaves the crowd's step (and the steps around it). Nobody sees it there, and a
    // crowd of thousands then costs what its agents near the player cost. Sent somewhere new while
    // offstage, it walks a straight line at its speed when nothing stands in the way on the mesh
    // (a closed gate counts), still out of the crowd, and rests again at the end. It comes back
    // into the crowd, where it stands and with its destination, on a destination the straight
    // line cannot reach, a move or warp, a gate change, its transform moved by code, or a focus
    // agent coming within AvoidanceRange. Other agents walk through offstage ones; overlaps left
    // that way are pushed apart once they are back.
    void SendOffstage(NavMeshAgent& agent);
    // Back into the crowd's step; the caller puts it into the crowd again.
    void BringOnstage(NavMeshAgent& agent);
    void Unlist(NavMeshAgent& agent);
    void ListStepped(NavMeshAgent& agent);
    // Brings back the offstage agents moved by code and those within AvoidanceRange of a focus agent.
    void BringOnstageNearFocus();
    void NoteMovedOffstage(NavMeshAgent& agent);
    // Sends an offstage agent straight to `target` when the mesh holds the straight line; false
    // (changing nothing) when something is in the way.
    bool WalkStraight(NavMeshAgent& agent, Scene::Vector3 target);
    void StopWalking(NavMeshAgent& agent);
    void StepOffstageWalkers(float deltaTime);
    // Plans the walk of FindPath into the query's own buffers; its corner count, 0 when there is
    // no walk. The corners stay there until the next plan.
    int PlanPath(Scene::Vector3 from, Scene::Vector3 to) const;
    // Nearest mesh point within SearchDistance, with its polygon (0 when none).
    std::optional<Scene::Vector3> Nearest(Scene::Vector3 point, float maxDistance,
                                          unsigned int* polygon) const;
    // Adds the agent to the crowd at `position` (already on the mesh); grows the crowd when full.
    int AddToCrowd(NavMeshAgent& agent, Scene::Vector3 position);
    // Moves every agent into a new crowd of `capacity` (at least the agents it holds), in the order
    // of their slots, with all of its state; a path still being planned is asked for again.
    void Resize(int capacity);
    // Shrinks a crowd that holds no more than a quarter of its capacity (see MinCapacity), unless a
    // path is being planned, which the move would ask for again.
    void ShrinkIfSparse();
    dtCrowd& Crowd() const;
    dtNavMeshQuery& Query() const;
    const dtQueryFilter& Filter() const;

    NavMeshSettings settings_;
    LevelGeometry geometry_;  // what the polygons were built from, for a NavMesh taking them over
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;
    // The joined agents split in two, each agent knowing its slot: those the crowd steps, and
    // those offstage with their ground point and whether they walk (so a frame reads no agent that
    // stands offstage).
    struct OffstageAgent {
        Scene::Vector3 at;
        NavMeshAgent* agent;
        bool walking = false;
    };
    std::vector<NavMeshAgent*> stepped_;
    std::vector<OffstageAgent> offstage_;
    std::vector<NavMeshAgent*> toSendOffstage_;  // chosen during a step, moved after it
    std::vector<NavMeshAgent*> movedOffstage_;   // offstage agents moved by code since the last step
    // Ground positions of the focus agents, gathered at the start of each Tick.
    std::vector<Scene::Vector3> focusPoints_;
    Scene::Scene* scene_ = nullptr;
    int hookId_ = 0;
    int crowdCount_ = 0;
};

}  // namespace Engine::Navigation

#pragma once
// How a navigation mesh is built and how its crowd runs. Distances are world units.
namespace Engine::Navigation {

struct NavMeshSettings {
    // The walkable area keeps this far from walls, obstacles, closed gates and ground edges.
    float AgentRadius = 0.5f;
    // Clearance an agent needs under an overhang.
    float AgentHeight = 2.0f;
    // Largest step up or down an agent takes.
    float MaxClimb = 0.4f;
    float MaxSlopeDegrees = 45.0f;
    // Horizontal and vertical size of the voxels the level is sampled with: smaller is finer and
    // slower to build.
    float CellSize = 0.25f;
    float CellHeight = 0.2f;

    // Agents the crowd holds before it has to grow (it doubles when full, a rare, slower step). A
    // level sizes it to its spawners; every empty slot costs a little on each step.
    int MaxAgents = 32;
    // Each step walks the crowd's whole capacity, so once it holds no more than a quarter of it
    // (agents gone offstage or away) it shrinks to twice what it holds, never below this many.
    // Growing and shrinking keep every agent's state: paths, velocities, neighbours.
    int MinCapacity = 256;
    // Largest radius agents are expected to have; sizes the crowd's neighbour search.
    float MaxAgentRadius = 1.0f;
    // How far from a requested point (agent placement, warp, destination, path ends) the nearest
    // point of the mesh may lie.
    float SearchDistance = 5.0f;

    // Where the crowd spends its steering work ("near", in world units on the ground plane):
    // - a moving agent within FocusRange of a focus agent (the player) steers around others at full
    //   quality;
    // - a moving agent farther off but within AvoidanceRange of a focus agent (or anywhere, when
    //   the crowd has no focus agent) steers around others with fewer samples when another agent's
    //   centre lies within NearRadii of its own radii (2 units for the usual 0.5) and the two, at
    //   their present velocities, would touch within the avoidance horizon of 1 s (or already
    //   overlap and close in);
    // - every other agent, and any agent standing still, just follows its path; overlaps are still
    //   pushed apart. Beyond AvoidanceRange (off the screen, for the game's camera) agents never
    //   steer around each other and look for neighbours only as far as two agents can touch.
    // Decided per agent each step from the step before.
    float FocusRange = 6.0f;
    float NearRadii = 4.0f;
    float AvoidanceRange = 25.0f;
    // Every agent avoids at full quality all the time: the plain crowd, for comparison.
    bool AvoidEverywhere = false;
};

}  // namespace Engine::Navigation

#pragma once
// Turns level geometry into a single-tile Detour navigation mesh (voxelise, erode, mark gates, build
// polygons). Engine-internal: the game reaches the mesh through NavMesh and NavMeshAgent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Navigation/LevelGeometry.h"
#include "Engine/Navigation/NavMeshSettings.h"

class dtNavMesh;

namespace Engine::Navigation {

// Polygon flags of the built mesh. The query filter includes Walkable and excludes ClosedGate.
enum PolyFlags : unsigned short {
    Walkable = 1,
    ClosedGate = 2,
};

struct BuiltNavMesh {
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct Gate {
        std::string Name;
        // Polygon references (Detour's 32-bit dtPolyRef) of every box with this name.
        std::vector<std::uint32_t> Polygons;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> Mesh;
    // One entry per distinct gate name, in the order names first appear; every gate starts closed.
    std::vector<Gate> Gates;
    int PolygonCount = 0;
};

class NavMeshBuilder {
public:
    // Throws std::invalid_argument naming the shape or setting that is wrong, and
    // std::runtime_error naming the build step that failed.
    static BuiltNavMesh Build(const LevelGeometry& geometry, const NavMeshSettings& settings);
    // Throws std::invalid_argument naming the setting that is wrong (Build checks them too).
    static void CheckSettings(const NavMeshSettings& settings);
    // Whether meshes built from one geometry with `a` and with `b` are the same: only the crowd's
    // and the queries' settings differ.
    static bool SameMesh(const NavMeshSettings& a, const NavMeshSettings& b);
};

}  // namespace Engine::Navigation

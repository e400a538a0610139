/*
 * Voxelises level boxes and rectangles with Recast and packs the result into a single-tile Detour
 * mesh, with gate polygons listed by gate name. Build checks its input, then rasterises the
 * ground, fills obstacle columns, filters, erodes by the agent radius, marks gates and traces
 * polygons; each stage consumes the previous one's output, so the order is fixed. A gate's
 * position in the input list chooses its area id, which travels through the Recast stages and is
 * turned back into a name at the end. Failures surface as exceptions, and owning pointers release
 * the intermediate structures on the way out.
 */
#include "Engine/Navigation/NavMeshBuilder.h"

#include <fmt/format.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine::Navigation {

using Scene::Vector2;
using Scene::Vector3;

// Detour compiled with DT_POLYREF64 has 64-bit references; such a build stops here instead of
// letting references be cut short.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are expected to be 32-bit");

// The mesh comes from dtAllocNavMesh, so it must go back through Detour's own free function. That
// also releases the tile data, which the mesh owns once Build has loaded it.
void BuiltNavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Grids wider than this are a sign of a wrong cell size rather than a real level.
constexpr int MaxCellsPerSide = 4096;
// Area ids 1..62 tell gates apart; 63 (RC_WALKABLE_AREA) is open ground and 0 is blocked.
constexpr int GateAreaCount = RC_WALKABLE_AREA - 1;

// Ids wrap round after 62 gates: index 0 gives 1, index 61 gives 62, and index 62 gives 1 again.
// The result is never 0 or 63, so a gate can't be mistaken for blocked or open ground.
unsigned char GateArea(std::size_t gateIndex) {
    return static_cast<unsigned char>(1 + gateIndex % GateAreaCount);
}

// Keeps Recast's error lines so a failed step can say why.
class BuildContext : public rcContext {
public:
    // Passing true switches on logging, without which Recast would not call doLog; it also
    // switches on timers, which are turned off again.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    // A later error replaces an earlier one. The length is held at 0 or more because a negative
    // int would become a huge size_t.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            lastError.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
        }
    }
};

// A failed allocation logs nothing through Recast, so the message may name just the step.
[[noreturn]] void Fail(const BuildContext& ctx, const char* step) {
    std::string message = std::string("navmesh build failed while ") + step;
    if (!ctx.lastError.empty()) {
        message += ": " + ctx.lastError;
    }
    throw std::runtime_error(message);
}

// Recast structures must be released by the matching rcFree function, not by delete, since Recast
// has its own allocator. These deleters let unique_ptr do that when Fail throws midway.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// NaN compares false, so it counts as not positive.
bool Positive(Vector3 v) {
    return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f;
}
bool Positive(Vector2 v) {
    return v.x > 0.0f && v.y > 0.0f;
}

std::string Text(Vector3 v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}
std::string Text(Vector2 v) {
    return fmt::format("({}, {})", v.x, v.y);
}

// Unusable input throws invalid_argument, while a failure inside Recast or Detour throws
// runtime_error, so callers can tell the two apart.
void Bad(const std::string& what) {
    throw std::invalid_argument("navmesh: " + what);
}

// Stops at the first bad entry and names it by index and place. Obstacles and gates may be absent,
// but at least one ground rectangle is required, because Build takes its bounds from the ground.
void Validate(const LevelGeometry& g, const NavMeshSettings& s) {
    NavMeshBuilder::CheckSettings(s);
    if (g.Ground.empty()) {
        Bad("the level has no walkable ground");
    }
    for (std::size_t i = 0; i < g.Ground.size(); ++i) {
        const GroundRect& r = g.Ground[i];
        if (!Finite(r.Center) || !Finite(r.Size) || !Positive(r.Size)) {
            Bad(fmt::format("ground {} at {} has size {}; sizes must be positive and finite", i,
                            Text(r.Center), Text(r.Size)));
        }
    }
    for (std::size_t i = 0; i < g.Obstacles.size(); ++i) {
        const ObstacleBox& b = g.Obstacles[i];
        if (!Finite(b.Center) || !Finite(b.Size) || !Positive(b.Size) || !std::isfinite(b.YawDegrees)) {
            Bad(fmt::format("obstacle {} at {} has size {} and yaw {}; sizes must be positive and finite", i,
                            Text(b.Center), Text(b.Size), b.YawDegrees));
        }
    }
    for (std::size_t i = 0; i < g.Gates.size(); ++i) {
        const GateBox& b = g.Gates[i];
        // The name is the key under which Build groups polygons. Two gates may share one; they
        // then form a single entry.
        if (b.Name.empty()) {
            Bad(fmt::format("gate {} at {} has no name", i, Text(b.Center)));
        }
        if (!Finite(b.Center) || !Finite(b.Size) || !Positive(b.Size) || !std::isfinite(b.YawDegrees)) {
            Bad(fmt::format("gate '{}' at {} has size {} and yaw {}; sizes must be positive and finite",
                            b.Name, Text(b.Center), Text(b.Size), b.YawDegrees));
        }
    }
}

// The four corners of a box's footprint, widened by `grow` on every side.
std::array<Vector3, 4> Footprint(Vector3 center, Vector3 size, float yawDegrees, float grow) {
    const Scene::Quaternion turn = Scene::EulerDegrees(0.0f, yawDegrees, 0.0f);
    // Growth is added before turning, so it runs along the box's own axes: a size of 2 by 1 with
    // grow 0.5 gives half extents 1.5 and 1.0 at any yaw.
    const float hx = size.x * 0.5f + grow;
    const float hz = size.z * 0.5f + grow;
    // The corners run round the outline in order, as rcMarkConvexPolyArea needs; swapping two
    // would make the outline cross itself.
    std::array<Vector3, 4> corners{Vector3(-hx, 0, -hz), Vector3(hx, 0, -hz), Vector3(hx, 0, hz),
                                   Vector3(-hx, 0, hz)};
    for (Vector3& c : corners) {
        c = center + turn * c;
        c.y = center.y;
    }
    return corners;
}

// The cell index of a grid coordinate, clamped to [low, high] before converting: a box far
// outside the grid must not convert a float out of int range.
int Cell(float coordinate, int low, int high) {
    const float clamped =
        std::clamp(std::floor(coordinate), static_cast<float>(low), static_cast<float>(high));
    // NaN passes through clamp unchanged because its comparisons are false, and converting it to
    // int is undefined, so it becomes low.
    return std::isnan(clamped) ? low : static_cast<int>(clamped);
}

// Fills every voxel column the box touches with solid, unwalkable space. Filling columns (rather than
// rasterising faces) keeps the ground under a big box from becoming a walkable pocket inside it.
void AddSolidBox(BuildContext& ctx, rcHeightfield& hf, const ObstacleBox& box, const NavMeshSettings& s,
                 int mergeThreshold) {
    // Cell centres are turned into the box's own frame, where the overlap test is a plain
    // comparison with the half extents.
    const Scene::Quaternion toLocal = glm::inverse(Scene::EulerDegrees(0.0f, box.YawDegrees, 0.0f));
    // A cell counts as covered when any part of it may overlap the box, so thin walls still block.
    const float hx = box.Size.x * 0.5f + hf.cs * 0.5f;
    // A wall 0.1 thick with cells of 0.3 gets a half extent of 0.05 + 0.15 = 0.2. The strip is
    // then 0.4 wide, more than the spacing of cell centres, so no gap opens along the wall.
    const float hz = box.Size.z * 0.5f + hf.cs * 0.5f;
    const auto corners = Footprint(box.Center, box.Size, box.YawDegrees, hf.cs * 0.5f);
    float minX = corners[0].x, maxX = corners[0].x, minZ = corners[0].z, maxZ = corners[0].z;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z);
        maxZ = std::max(maxZ, c.z);
    }
    // The differing clamp limits make the loops empty for a box outside the grid: wholly to the
    // left gives x0 = 0 and x1 = -1, wholly to the right gives x0 = width and x1 = width - 1. The
    // z range works the same way.
    const int x0 = Cell((minX - hf.bmin[0]) / hf.cs, 0, hf.width);
    const int x1 = Cell((maxX - hf.bmin[0]) / hf.cs, -1, hf.width - 1);
    const int z0 = Cell((minZ - hf.bmin[2]) / hf.cs, 0, hf.height);
    const int z1 = Cell((maxZ - hf.bmin[2]) / hf.cs, -1, hf.height - 1);

    const float bottom = box.Center.y - box.Size.y * 0.5f;
    // A low box is filled up to agent height: 0.2 tall with an agent of 2 becomes 2 tall. Recast
    // keeps a merged column walkable when the two tops differ by no more than the climb, and would
    // also let agents step onto a low top, so a small box would otherwise not block.
    const float top = std::max(box.Center.y + box.Size.y * 0.5f, bottom + s.AgentHeight);
    const int maxSpan = RC_SPAN_MAX_HEIGHT;
    // The bottom rounds down and the top rounds up, so the column covers the whole box. The top is
    // kept at least one voxel above the bottom, so the span is never empty, and both stay within
    // the span height Recast can store.
    const int smin = Cell((bottom - hf.bmin[1]) / hf.ch, 0, maxSpan - 1);
    const int smax = std::max(smin + 1, Cell(std::ceil((top - hf.bmin[1]) / hf.ch), 0, maxSpan));

    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // Using the box's own height leaves no vertical offset, so the test below is purely
            // horizontal.
            const Vector3 cell(hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs, box.Center.y,
                               hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs);
            const Vector3 local = toLocal * (cell - box.Center);
            // The loops cover the bounding rectangle of the turned box; this drops the cells in
            // its corners that the box itself doesn't reach.
            if (std::fabs(local.x) > hx || std::fabs(local.z) > hz) {
                continue;
            }
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), RC_NULL_AREA, mergeThreshold)) {
                Fail(ctx, "adding an obstacle");
            }
        }
    }
}

}  // namespace

void NavMeshBuilder::CheckSettings(const NavMeshSettings& s) {
    // The checks are written as negated comparisons so that NaN fails them too; testing for <= 0
    // would let it through.
    if (!(s.CellSize > 0.0f) || !(s.CellHeight > 0.0f)) {
        Bad(fmt::format("cell size {} and cell height {} must be positive", s.CellSize, s.CellHeight));
    }
    if (!(s.AgentRadius >= 0.0f) || !(s.AgentHeight > 0.0f) || !(s.MaxClimb >= 0.0f)) {
        Bad(fmt::format(
            "agent radius {}, height {} and climb {} must be positive (radius and climb may be 0)",
            s.AgentRadius, s.AgentHeight, s.MaxClimb));
    }
    if (!(s.MaxSlopeDegrees > 0.0f && s.MaxSlopeDegrees < 90.0f)) {
        Bad(fmt::format("max slope {} must lie between 0 and 90 degrees", s.MaxSlopeDegrees));
    }
    if (s.MaxAgents < 1 || !(s.MaxAgentRadius > 0.0f) || !(s.SearchDistance > 0.0f)) {
        Bad(fmt::format("max agents {}, max agent radius {} and search distance {} must be positive",
                        s.MaxAgents, s.MaxAgentRadius, s.SearchDistance));
    }
}

// Compares the settings that shape Build's output. Agent limits and search distance are left out,
// so changing only those doesn't call for a new mesh. The comparison is exact: the smallest
// difference in a value counts.
bool NavMeshBuilder::SameMesh(const NavMeshSettings& a, const NavMeshSettings& b) {
    return a.AgentRadius == b.AgentRadius && a.AgentHeight == b.AgentHeight && a.MaxClimb == b.MaxClimb &&
           a.MaxSlopeDegrees == b.MaxSlopeDegrees && a.CellSize == b.CellSize && a.CellHeight == b.CellHeight;
}

// Throws rather than returning a partial mesh. In the result, gate polygons start out flagged as
// closed.
BuiltNavMesh NavMeshBuilder::Build(const LevelGeometry& g, const NavMeshSettings& s) {
    Validate(g, s);

    // Bounds: the ground, a margin of a few cells, and enough height for every obstacle.
    float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max()};
    // The bounds start inside out, so the first rectangle sets them.
    float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::lowest()};
    for (const GroundRect& r : g.Ground) {
        // Size is two-dimensional: its y runs along the world's z axis.
        bmin[0] = std::min(bmin[0], r.Center.x - r.Size.x * 0.5f);
        bmax[0] = std::max(bmax[0], r.Center.x + r.Size.x * 0.5f);
        bmin[2] = std::min(bmin[2], r.Center.z - r.Size.y * 0.5f);
        bmax[2] = std::max(bmax[2], r.Center.z + r.Size.y * 0.5f);
        bmin[1] = std::min(bmin[1], r.Center.y);
        bmax[1] = std::max(bmax[1], r.Center.y);
    }
    const float margin = s.CellSize * 3.0f;
    bmin[0] -= margin;
    bmin[2] -= margin;
    bmax[0] += margin;
    bmax[2] += margin;
    // The lowest ground lies just under a voxel boundary, so its surface comes out at its own height
    // rather than up to one cell height above it.
    const float floorCells = std::ceil(1.0f / s.CellHeight);
    // With a cell height of 0.2 and ground at 0, floorCells is 5 and the grid starts at -0.998.
    // The ground then lies 4.99 cells up and rounds up to 5, which puts its surface at 0.002.
    // Without the small shift, rounding error could lift it a whole cell.
    bmin[1] = bmin[1] - floorCells * s.CellHeight + s.CellHeight * 0.01f;
    bmax[1] += s.AgentHeight * 2.0f + 1.0f;

    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.MaxSlopeDegrees;
    // Rounding goes against the agent, so the mesh doesn't promise room that isn't there. With
    // cells of 0.3 both ways, a height of 2 needs 7 cells, a climb of 0.4 allows 1, and a radius
    // of 0.5 takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.MaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    // Twelve world units expressed in cells: 48 with cells of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, so their real size follows the cell size. With cells of 0.25,
    // isolated islands under 4 square units vanish, and regions under 25 are merged into
    // neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the grid is allocated. Cells of 0.25 allow a side of 1024 units, margin
    // included.
    if (cfg.width > MaxCellsPerSide || cfg.height > MaxCellsPerSide) {
        throw std::invalid_argument(
            fmt::format("navmesh: the level spans {} x {} cells of size {}; at most {} per side fit, so "
                        "raise the cell size",
                        cfg.width, cfg.height, cfg.cs, MaxCellsPerSide));
    }

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Fail(ctx, "creating the heightfield");
    }

    // Ground first: a box's column merged onto existing ground keeps the box's blocked area.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const GroundRect& r : g.Ground) {
        // Indices are relative to the vertices already stored, three floats apiece: the third
        // rectangle starts at vertex 8.
        const int base = static_cast<int>(verts.size() / 3);
        const float x0 = r.Center.x - r.Size.x * 0.5f, x1 = r.Center.x + r.Size.x * 0.5f;
        const float z0 = r.Center.z - r.Size.y * 0.5f, z1 = r.Center.z + r.Size.y * 0.5f;
        verts.insert(verts.end(),
                     {x0, r.Center.y, z0, x0, r.Center.y, z1, x1, r.Center.y, z1, x1, r.Center.y, z0});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Ground rectangles are level, so their triangles are marked walkable outright, without a
    // slope test.
    const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        Fail(ctx, "rasterising the ground");
    }
    for (const ObstacleBox& box : g.Obstacles) {
        AddSolidBox(ctx, *solid, box, s, cfg.walkableClimb);
    }

    // This filter can turn low steps walkable, while the next two only take ground away, so it has
    // to run first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    // Blocks floor with too little headroom: under a box hanging 1.5 above the ground, an agent 2
    // tall can't pass.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Fail(ctx, "compacting the heightfield");
    }
    // The compact form now holds the open space, so the voxel columns can be freed before the
    // later stages need memory. Anything solid must have been added by this point.
    solid.reset();
    // Afterwards the mesh covers where an agent's centre may stand, not its whole body: a passage
    // 3 wide keeps about 2 for a radius of 0.5, and one narrower than two radii closes.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        Fail(ctx, "eroding by the agent radius");
    }

    // Gates are marked after erosion: they must not narrow the passage, only own a piece of it.
    // Each is widened by the agent radius so an agent stops with its body outside the gate.
    for (std::size_t i = 0; i < g.Gates.size(); ++i) {
        const GateBox& gate = g.Gates[i];
        // A gate 1 deep with an agent radius of 0.5 claims a strip 2 deep.
        const auto corners = Footprint(gate.Center, gate.Size, gate.YawDegrees, s.AgentRadius);
        float polygon[12];
        for (int c = 0; c < 4; ++c) {
            polygon[c * 3 + 0] = corners[static_cast<std::size_t>(c)].x;
            polygon[c * 3 + 1] = corners[static_cast<std::size_t>(c)].y;
            polygon[c * 3 + 2] = corners[static_cast<std::size_t>(c)].z;
        }
        // Reaching below the box catches floor that lies slightly under the gate. A gate from 0 to
        // 2 with climb 0.4 and cell height 0.2 marks floor from -0.6 to 2.
        const float bottom = gate.Center.y - gate.Size.y * 0.5f - s.MaxClimb - cfg.ch;
        const float top = gate.Center.y + gate.Size.y * 0.5f;
        // Recast skips blocked cells here, so a gate reaching into a wall doesn't open it. Where
        // two gates overlap, the later one takes the cells.
        rcMarkConvexPolyArea(&ctx, polygon, 4, bottom, top, GateArea(i), *chf);
    }

    // Needs the gate areas in place: a change of area counts as an edge, and regions don't cross
    // it, so a polygon belongs wholly to one gate area or to open ground.
    if (!rcBuildDistanceField(&ctx, *chf)) {
        Fail(ctx, "building the distance field");
    }
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail(ctx, "building regions");
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours,
                                      RC_CONTOUR_TESS_WALL_EDGES)) {
        Fail(ctx, "tracing contours");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        Fail(ctx, "building polygons");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        Fail(ctx, "building the detail mesh");
    }
    // Happens, for example, when the ground is narrower than two agent radii. Detour would refuse
    // an empty mesh anyway, but with a message that wrongly blames its size.
    if (pmesh->npolys == 0) {
        throw std::invalid_argument(
            "navmesh: no walkable area is left once obstacles and the agent radius are taken away");
    }

    for (int i = 0; i < pmesh->npolys; ++i) {
        // Detour filters match on these bits: a query that excludes ClosedGate stops at the gate,
        // while one that only asks for Walkable passes through.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? Walkable : (Walkable | ClosedGate);
    }

    // The parameters only point into pmesh and detail; dtCreateNavMeshData copies what it needs,
    // so both must live until that call returns.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.MaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour's 16-bit vertex indices limit the mesh to fewer than 65535 vertices; larger cells
    // produce fewer.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        throw std::runtime_error(fmt::format(
            "navmesh build failed while packing the mesh ({} vertices, {} polygons): raise the cell size",
            pmesh->nverts, pmesh->npolys));
    }
    BuiltNavMesh built;
    built.Mesh.reset(dtAllocNavMesh());
    if (!built.Mesh) {
        dtFree(data);
        throw std::runtime_error("navmesh build failed while allocating the mesh");
    }
    // Ownership of data passes to the mesh only when init succeeds, through DT_TILE_FREE_DATA.
    // Until then it has to be freed by hand on failure.
    if (dtStatusFailed(built.Mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw std::runtime_error("navmesh build failed while loading the mesh");
    }
    built.PolygonCount = pmesh->npolys;

    // Sort gate polygons to gate names. Area ids repeat every 62 gates, so among the boxes with the
    // polygon's area the nearest one owns it.
    for (const GateBox& gate : g.Gates) {
        // Entries follow the order in which names first appear. A gate whose box touches no
        // walkable floor still gets one, with an empty polygon list.
        const bool known = std::any_of(built.Gates.begin(), built.Gates.end(),
                                       [&](const BuiltNavMesh::Gate& e) { return e.Name == gate.Name; });
        if (!known) {
            built.Gates.push_back(BuiltNavMesh::Gate{gate.Name, {}});
        }
    }
    const dtNavMesh& mesh = *built.Mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    // The base reference stands for polygon 0 of the tile, so OR-ing in an index gives that
    // polygon's full reference.
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        const unsigned char area = poly.getArea();
        if (area == RC_WALKABLE_AREA || poly.vertCount == 0) {
            continue;
        }
        Vector3 centroid(0.0f);
        for (int v = 0; v < poly.vertCount; ++v) {
            const float* p = &tile->verts[poly.verts[v] * 3];
            centroid += Vector3(p[0], p[1], p[2]);
        }
        centroid /= static_cast<float>(poly.vertCount);
        const GateBox* owner = nullptr;
        float best = std::numeric_limits<float>::max();
        for (std::size_t gi = 0; gi < g.Gates.size(); ++gi) {
            if (GateArea(gi) != area) {
                continue;
            }
            // Only horizontal distance counts, and its square is enough for comparing. Gates 0 and
            // 62 both have area 1: for a centroid at x = 10, gate 0 at x = 2 scores 64 and gate 62
            // at x = 12 scores 4, so gate 62 owns it. On a tie the earlier gate wins.
            const Vector2 d(g.Gates[gi].Center.x - centroid.x, g.Gates[gi].Center.z - centroid.z);
            if (glm::dot(d, d) < best) {
                best = glm::dot(d, d);
                owner = &g.Gates[gi];
            }
        }
        if (owner == nullptr) {
            continue;
        }
        // Matching by name collects the polygons of several boxes that share a name in one entry.
        for (BuiltNavMesh::Gate& e : built.Gates) {
            if (e.Name == owner->Name) {
                e.Polygons.push_back(base | static_cast<dtPolyRef>(i));
            }
        }
    }
    return built;
}

}  // namespace Engine::Navigation

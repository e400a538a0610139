/*
 * Turns the ground section into a GroundDef: rectangles to walk on, then boxes that block the way,
 * then colours. Problems are reported through the cursor while reading goes on with fallback
 * values, so one pass can find several. The rectangles are also copied into the shared checks, so
 * this has to run before a reader that calls LevelChecks::OnGround, such as PlayerReader, or that
 * test is skipped.
 */
#include "Level/Reading/GroundReader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {
namespace {

// The navigation mesh's grid holds 4096 cells of 0.25 units along each axis.
constexpr float MaxLevelExtent = 1024.0f;

// Appends to the list it is given, so two calls can fill one vector. A box without a readable
// centre or size gets the origin or a unit cube.
void ReadBoxes(const JsonCursor& list, std::vector<Engine::Navigation::ObstacleBox>& out) {
    for (const auto& b : list.ArrayOrEmpty()) {
        if (!b.Object({"center", "size", "yaw"})) {
            continue;
        }
        Engine::Navigation::ObstacleBox box;
        box.Center = b["center"].Vector3().value_or(Vector3(0.0f));
        box.Size = b["size"].Vector3().value_or(Vector3(1.0f));
        ValueReader::PositiveSizes(b["size"], {box.Size.x, box.Size.y, box.Size.z});
        box.YawDegrees = b["yaw"].FloatOr(0.0f);
        out.push_back(box);
    }
}

}  // namespace

std::optional<GroundDef> GroundReader::Read(const JsonCursor& c, LevelChecks& checks) {
    if (!c.Object({"areas", "walls", "obstacles", "look"})) {
        return std::nullopt;
    }
    GroundDef g;
    const auto areas = c["areas"].Array();
    if (areas) {
        for (const auto& a : *areas) {
            if (!a.Object({"center", "size", "color"})) {
                continue;
            }
            Engine::Navigation::GroundRect rect;
            rect.Center = a["center"].Vector3().value_or(Vector3(0.0f));
            rect.Size = a["size"].Vector2().value_or(Vector2(1.0f));
            ValueReader::PositiveSizes(a["size"], {rect.Size.x, rect.Size.y});
            g.Geometry.Ground.push_back(rect);
            // Pushed in step with Ground, so both vectors share an index; an area without a colour
            // still takes an empty place.
            g.AreaColors.push_back(a["color"].Present() ? a["color"].Color() : std::nullopt);
        }
        if (c["areas"].Check(!areas->empty(), "the level needs at least one walkable area")) {
            // The navigation mesh samples the level on a grid of limited size.
            Vector2 low(std::numeric_limits<float>::max());
            // lowest() is the most negative float; min() is a tiny positive one and would give a
            // wrong span for a level lying wholly at negative coordinates.
            Vector2 high(std::numeric_limits<float>::lowest());
            for (const auto& r : g.Geometry.Ground) {
                low = glm::min(low, Vector2(r.Center.x, r.Center.z) - r.Size * 0.5f);
                high = glm::max(high, Vector2(r.Center.x, r.Center.z) + r.Size * 0.5f);
            }
            // Areas 600 wide centred at x = 0 and x = 500 reach from -300 to 800, a span of 1100,
            // which is over the limit. The message rounds up so that 1024.3 reads as 1025, not as
            // the permitted 1024.
            const Vector2 span = high - low;
            c["areas"].Check(
                span.x <= MaxLevelExtent && span.y <= MaxLevelExtent,
                "the walkable areas span " + std::to_string(static_cast<int>(std::ceil(span.x))) + " x " +
                    std::to_string(static_cast<int>(std::ceil(span.y))) + " world units; at most " +
                    std::to_string(static_cast<int>(MaxLevelExtent)) + " along each axis");
        }
    }
    ReadBoxes(c["walls"], g.Geometry.Obstacles);
    // Taken between the two calls: the first WallCount boxes are walls and the rest are obstacles.
    g.WallCount = g.Geometry.Obstacles.size();
    ReadBoxes(c["obstacles"], g.Geometry.Obstacles);
    const JsonCursor look = c["look"];
    if (look.Present() && look.Object({"ground", "walls", "obstacles"})) {
        g.GroundColor = look["ground"].ColorOr(g.GroundColor);
        g.WallColor = look["walls"].ColorOr(g.WallColor);
        g.ObstacleColor = look["obstacles"].ColorOr(g.ObstacleColor);
    }
    // Tested last so that problems in walls, obstacles and look are still found when the areas are
    // unusable.
    if (!areas || areas->empty()) {
        return std::nullopt;
    }
    checks.Walkable = g.Geometry.Ground;
    return g;
}

}  // namespace Level::Reading

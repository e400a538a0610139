/*
 * Turns a level's ground definition into scenery twice over: as objects with looks in the scene
 * and as flat boxes for the map screen. Both passes walk the areas and obstacles by index, and the
 * index decides what an entry becomes: it picks an area's colour and, compared with the wall
 * count, tells walls from obstacles. The order of those lists therefore matters. Both take area
 * colours from one function, so the map and the ground agree.
 */
#include "Level/Building/GroundBuilder.h"

#include <algorithm>
#include <array>

#include "Level/Building/LookBuilder.h"

namespace Level::Building {
namespace {

using Engine::Scene::GameObject;

// An area's own colour, else the ground's colour in a shade of its own, so neighbouring zones and
// the corridors between them stay apart on screen.
Vector4 AreaColor(const GroundDef& ground, std::size_t index) {
    // The colour list may be shorter than the list of areas, and an entry may hold no colour; both
    // cases fall through to a shade.
    if (index < ground.AreaColors.size() && ground.AreaColors[index]) {
        return *ground.AreaColors[index];
    }
    // Multipliers per channel, repeating every four areas: area 5 takes 5 % 4 = 1, the same shade
    // as area 1. The first leaves the colour unchanged.
    static constexpr std::array<Vector3, 4> Shades{Vector3(1.0f), Vector3(0.9f, 0.96f, 0.82f),
                                                   Vector3(1.08f, 1.0f, 0.86f), Vector3(0.86f, 0.92f, 0.98f)};
    // A factor of 1.08 can push a bright channel past 1, hence the clamp. Alpha is carried over
    // unshaded.
    const Vector3 c = glm::clamp(Vector3(ground.GroundColor) * Shades[index % Shades.size()], 0.0f, 1.0f);
    return Vector4(c, ground.GroundColor.a);
}

// A wall reads as masonry: a darker plinth, the body, and a lighter coping along its top.
void AddWall(GameObject& obj, const Engine::Navigation::ObstacleBox& box, Vector4 color) {
    const Vector3 dark = Vector3(color) * 0.72f;
    const Vector3 light = glm::min(Vector3(color) * 1.22f, Vector3(1.0f));
    // Both bands are capped by a share of the height, so a low wall keeps at least 65% for its
    // body. A wall 3 high gets 0.35, 2.4 and 0.25; one 1 high gets 0.2, 0.65 and 0.15.
    const float plinth = std::min(0.35f, box.Size.y * 0.2f);
    const float coping = std::min(0.25f, box.Size.y * 0.15f);
    // Offsets run from the box's centre, where Build puts the object, so the bottom lies half the
    // height below zero.
    const float bottom = -box.Size.y * 0.5f;
    // Stands out 0.08 on each side, so its faces don't coincide with the body's.
    LookBuilder::Add(obj, Engine::Render::Shape::Box, Vector3(box.Size.x + 0.16f, plinth, box.Size.z + 0.16f),
                     Vector4(dark, color.a), Vector3(0.0f, bottom + plinth * 0.5f, 0.0f));
    LookBuilder::Add(obj, Engine::Render::Shape::Box,
                     Vector3(box.Size.x, box.Size.y - plinth - coping, box.Size.z), color,
                     Vector3(0.0f, bottom + plinth + (box.Size.y - plinth - coping) * 0.5f, 0.0f));
    LookBuilder::Add(obj, Engine::Render::Shape::Box, Vector3(box.Size.x + 0.12f, coping, box.Size.z + 0.12f),
                     Vector4(light, color.a), Vector3(0.0f, box.Size.y * 0.5f - coping * 0.5f, 0.0f));
}

// A box's footprint on the ground plane.
Codebase::UI::LevelMap::Box Footprint(Vector3 center, Vector3 size, float yawDegrees, Vector4 color) {
    // Height is dropped: world x and z become the map's two axes.
    return {Vector2(center.x, center.z), Vector2(size.x, size.z), yawDegrees, color};
}

}  // namespace

Codebase::UI::LevelMap GroundBuilder::Map(const GroundDef& ground, const std::vector<GateDef>& gates) {
    Codebase::UI::LevelMap map;
    for (std::size_t i = 0; i < ground.Geometry.Ground.size(); ++i) {
        const auto& area = ground.Geometry.Ground[i];
        map.Areas.push_back({Vector2(area.Center.x, area.Center.z), area.Size, 0.0f, AreaColor(ground, i)});
    }
    for (std::size_t i = 0; i < ground.Geometry.Obstacles.size(); ++i) {
        const auto& box = ground.Geometry.Obstacles[i];
        const bool wall = i < ground.WallCount;
        (wall ? map.Walls : map.Obstacles)
            .push_back(Footprint(box.Center, box.Size, box.YawDegrees,
                                 wall ? ground.WallColor : ground.ObstacleColor));
    }
    for (const GateDef& g : gates) {
        map.Gates.push_back({g.Name, Footprint(g.Position, g.Size, g.YawDegrees, g.Color)});
    }
    return map;
}

void GroundBuilder::Build(Engine::Scene::Scene& scene, const GroundDef& ground) {
    for (std::size_t i = 0; i < ground.Geometry.Ground.size(); ++i) {
        const auto& area = ground.Geometry.Ground[i];
        GameObject& obj = scene.CreateObject("Ground");
        // Each area a hair above the one before, so where zones and corridors overlap one of them
        // wins cleanly instead of flickering against the other.
        obj.GetTransform().SetPosition(area.Center + Vector3(0.0f, 0.004f * static_cast<float>(i + 1), 0.0f));
        // The area's size is two-dimensional, so its y is the depth along world z.
        LookBuilder::Add(obj, Engine::Render::Shape::Plane, Vector3(area.Size.x, 1.0f, area.Size.y),
                         AreaColor(ground, i))
            .castsShadow = false;
    }
    for (std::size_t i = 0; i < ground.Geometry.Obstacles.size(); ++i) {
        const auto& box = ground.Geometry.Obstacles[i];
        const bool wall = i < ground.WallCount;
        GameObject& obj = scene.CreateObject(wall ? "Wall" : "Obstacle");
        obj.GetTransform().SetPositionAndRotation(box.Center,
                                                  Engine::Scene::EulerDegrees(0.0f, box.YawDegrees, 0.0f));
        if (wall) {
            AddWall(obj, box, ground.WallColor);
        } else {
            LookBuilder::Add(obj, Engine::Render::Shape::Box, box.Size, ground.ObstacleColor);
        }
        // Has to follow the calls that add looks, since it marks just those already present.
        LookBuilder::FadeWhenCovering(obj);
    }
}

}  // namespace Level::Building

#pragma once
// What the navigation mesh is built from: plain data the level loader fills. All figures are world
// units; Y is up. Shapes are listed in authoring order and are reported by their index when invalid.
#include <string>
#include <vector>

#include "Engine/Scene/Math.h"

namespace Engine::Navigation {

// A flat, axis-aligned walkable rectangle at height Center.y. Size.x runs along X, Size.y along Z.
struct GroundRect {
    Scene::Vector3 Center{0.0f};
    Scene::Vector2 Size{0.0f};

    bool operator==(const GroundRect&) const = default;
};

// A solid box agents cannot enter or stand on: a wall, rock or building. It blocks from its bottom
// up to at least one agent height, so even a low box is never climbed.
struct ObstacleBox {
    Scene::Vector3 Center{0.0f};
    Scene::Vector3 Size{0.0f};
    // Turn about the vertical axis; positive turns +Z toward +X, as scene rotations do.
    float YawDegrees = 0.0f;

    bool operator==(const ObstacleBox&) const = default;
};

// A named passage that is closed until the game opens it. The ground under it (widened by the agent
// radius) becomes polygons of its own, so opening and closing never rebuilds the mesh. Boxes that
// share a name open and close together.
struct GateBox {
    std::string Name;
    Scene::Vector3 Center{0.0f};
    Scene::Vector3 Size{0.0f};
    float YawDegrees = 0.0f;

    bool operator==(const GateBox&) const = default;
};

struct LevelGeometry {
    std::vector<GroundRect> Ground;
    std::vector<ObstacleBox> Obstacles;
    std::vector<GateBox> Gates;

    bool operator==(const LevelGeometry&) const = default;
};

}  // namespace Engine::Navigation

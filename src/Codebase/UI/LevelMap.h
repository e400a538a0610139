#pragma once
// The level's ground as the map screen draws it: plain data the level's builder fills from the
// authored level, so the map knows nothing of how a level is read. World units on the ground
// plane: x along world X, y along world Z.
#include <string>
#include <vector>

#include "Engine/Scene/Math.h"

namespace Codebase::UI {

struct LevelMap {
    struct Box {
        Engine::Scene::Vector2 Center{0.0f};
        Engine::Scene::Vector2 Size{0.0f};
        float YawDegrees = 0.0f;  // turn about the vertical axis, as scene rotations do
        Engine::Scene::Vector4 Color{1.0f};
    };
    struct Gate {
        std::string Name;  // the gate object's name in the scene
        Box Shape;
    };

    std::vector<Box> Areas;  // walkable zones and corridors, in their own colours
    std::vector<Box> Walls;
    std::vector<Box> Obstacles;
    std::vector<Gate> Gates;

    // The smallest rectangle holding every area: what the map frames.
    Engine::Scene::Vector2 Min() const;
    Engine::Scene::Vector2 Max() const;
};

}  // namespace Codebase::UI

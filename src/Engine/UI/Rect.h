#pragma once
// An axis-aligned rectangle: corner (x, y) at its minimum, and its size.
#include "Engine/Scene/Math.h"

namespace Engine::UI {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Scene::Vector2 Min() const { return {x, y}; }
    Scene::Vector2 Max() const { return {x + width, y + height}; }
    Scene::Vector2 Size() const { return {width, height}; }
    Scene::Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Minimum edges inside, maximum edges outside, so rectangles that share an edge never
    // both contain a point on it.
    bool Contains(Scene::Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine::UI

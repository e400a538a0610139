#pragma once
// How to paint one sprite of the atlas: a background shape, an optional outline, and a symbol
// or a few letters of DejaVu Sans on top. Sizes are in sprite pixels; the atlas paints each
// picture once, and the UI scales it.
#include <string>

#include "Engine/Scene/Math.h"

namespace Engine::UIDraw {

enum class SpriteShape {
    None,           // no background: the label alone
    Square,         // fills the whole picture, edge to edge (plain panels, bars)
    RoundedSquare,  // corners rounded by a fifth of the shorter side
    Pill,           // ends rounded by half the shorter side (bars, tags)
    Circle,         // the largest ellipse that fits
    Diamond,
    Hexagon,
    Shield,  // flat top, sides curving to a point at the bottom
    Star,    // five points
    Rays,    // a burst of twelve rays fading towards the edge
};

struct SpriteRecipe {
    SpriteShape shape = SpriteShape::RoundedSquare;
    Scene::Vector4 color{0.45f, 0.47f, 0.52f, 1.0f};  // the shape's fill
    float outline = 0.0f;  // outline width, a fraction of the shorter side; 0 for none
    Scene::Vector4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string label;  // UTF-8: a symbol or a few letters, centred on the shape
    Scene::Vector4 labelColor{1.0f};
    bool bold = true;
    float labelSize = 0.6f;   // the label's ink at most this fraction of the height...
    float labelWidth = 0.8f;  // ...and of the width
    int width = 64;
    int height = 64;
    // Drawn sliced when above 0: edges this many sprite pixels wide keep their size (one canvas
    // unit per sprite pixel) and the middle stretches, so panels and bars keep round corners.
    int border = 0;
};

}  // namespace Engine::UIDraw

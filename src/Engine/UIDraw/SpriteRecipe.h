#pragma once
// How to paint one sprite of the atlas: a background shape, an optional outline, and a symbol
// or a few letters of DejaVu Sans on top. Sizes are in sprite pixels; the atlas paints each
// picture once, and the UI scales it.
#include <string>
#include <vector>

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

// A flat piece of a picture painted over the background, in the picture's own square: x and y
// from -1 (left, bottom) to 1 (right, top).
struct SpriteStroke {
    enum class Kind {
        Polygon,  // `points` are the corners, in order
        Segment,  // from points[0] to points[1], `width` either side, round ends
        Ellipse,  // centre points[0], half axes points[1] and points[2]
        Ring,     // an ellipse's band, `width` thick (same units)
    };
    Kind kind = Kind::Polygon;
    std::vector<Scene::Vector2> points;
    float width = 0.05f;
    Scene::Vector4 color{1.0f};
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
    // A picture over the background (under the label), each stroke ringed by `strokeOutline`
    // (same units as the strokes) in `strokeOutlineColor`, so it reads on any background.
    std::vector<SpriteStroke> strokes;
    float strokeOutline = 0.07f;
    Scene::Vector4 strokeOutlineColor{0.08f, 0.07f, 0.1f, 1.0f};
};

}  // namespace Engine::UIDraw

/*
 * Paints one sprite into a float RGBA buffer by measuring, at each pixel centre, the signed
 * distance to a shape (negative inside) and turning it into coverage. Paint sets the layer order:
 * background, then strokes, then label. All three layers reach the shared pixel buffer through
 * Blend, which lays later colours over earlier ones, so reordering the calls changes what hides
 * what. Distances are turned into pixels before they become coverage, which keeps edges about one
 * pixel soft whatever the size. A distance of 1e30 means there is nothing to draw.
 */
#include "Engine/UIDraw/SpriteImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "Engine/UIDraw/GlyphRasterizer.h"

namespace Engine::UIDraw {
namespace {

using Scene::Vector2;
using Scene::Vector3;
using Scene::Vector4;

constexpr float Pi = std::numbers::pi_v<float>;

// Adds two parts of which at most one is nonzero: the length of the positive overshoot outside the
// box, and the nearest side's negative distance inside it. With half (10, 5), the point (13, 9)
// overshoots by (3, 4) and gives 5, while the centre gives -5.
float BoxDistance(Vector2 q, Vector2 half) {
    const Vector2 d = glm::abs(q) - half;
    return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Signed distance to a closed polygon (negative inside), any shape.
float PolygonDistance(Vector2 q, const std::vector<Vector2>& points) {
    float best = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included. With no
    // points the loop body does not run and the result stays 1e30.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[j];
        const Vector2 b = points[i];
        const Vector2 e = b - a;
        // Projects q onto the edge and clamps to its ends. The tiny floor under the divisor keeps
        // a zero-length edge, such as the one closing the shield outline, from dividing by zero.
        const float t = std::clamp(glm::dot(q - a, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, glm::length(q - (a + e * t)));
        // Even-odd test: each edge crossed to the right of q flips the state, so concave outlines
        // work in either winding. A horizontal edge fails the first comparison, so the division by
        // b.y - a.y is not reached with zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) / (b.y - a.y) * e.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

// Signed distance to a stroke in the picture's square (negative inside).
float StrokeDistance(const SpriteStroke& stroke, Vector2 q) {
    const auto& p = stroke.points;
    switch (stroke.kind) {
        case SpriteStroke::Kind::Polygon:
            return p.size() >= 3 ? PolygonDistance(q, p) : 1e30f;
        case SpriteStroke::Kind::Segment: {
            if (p.size() < 2) {
                return 1e30f;
            }
            const Vector2 e = p[1] - p[0];
            const float t = std::clamp(glm::dot(q - p[0], e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
            // Subtracting the width from the distance to the bare line thickens it equally in all
            // directions, which is what rounds the ends.
            return glm::length(q - (p[0] + e * t)) - stroke.width;
        }
        case SpriteStroke::Kind::Ellipse:
        case SpriteStroke::Kind::Ring: {
            if (p.size() < 3) {
                return 1e30f;
            }
            // In the ellipse's own axes it is the unit circle; scaled back by the shorter axis,
            // which is near enough for edges a pixel or two wide.
            const glm::mat2 axes(p[1], p[2]);
            // Half axes that are zero or nearly parallel span no area and the matrix could not be
            // inverted, so such an ellipse draws nothing.
            if (std::fabs(glm::determinant(axes)) < 1e-8f) {
                return 1e30f;
            }
            const Vector2 local = glm::inverse(axes) * (q - p[0]);
            const float scale = std::min(glm::length(p[1]), glm::length(p[2]));
            const float d = (glm::length(local) - 1.0f) * scale;
            // The band is centred on the ellipse's edge: with radius 0.5 and width 0.1 it covers
            // radii 0.45 to 0.55.
            return stroke.kind == SpriteStroke::Kind::Ring ? std::fabs(d) - stroke.width * 0.5f : d;
        }
    }
    return 1e30f;
}

// Outline points on a [-1, 1] square, y up.
std::vector<Vector2> UnitPolygon(SpriteShape shape) {
    std::vector<Vector2> p;
    switch (shape) {
        case SpriteShape::Diamond:
            p = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            break;
        case SpriteShape::Hexagon:
            for (int i = 0; i < 6; ++i) {
                // Starting at a quarter turn puts the first corner at the top.
                const float a = Pi * 0.5f + static_cast<float>(i) * Pi / 3.0f;
                p.emplace_back(std::cos(a), std::sin(a));
            }
            break;
        case SpriteShape::Star:
            for (int i = 0; i < 10; ++i) {
                const float a = Pi * 0.5f + static_cast<float>(i) * Pi / 5.0f;
                // Even points are tips at radius 1, odd ones the notches between them. The shift
                // by 0.06 balances the star vertically: its top tip lands at 0.94 and its lowest
                // tips at about -0.87, instead of 1 and -0.81.
                const float r = i % 2 == 0 ? 1.0f : 0.45f;
                p.emplace_back(r * std::cos(a), r * std::sin(a) - 0.06f);
            }
            break;
        case SpriteShape::Shield: {
            // Down the right side from the top corner, along a curve to the point, then mirrored.
            std::vector<Vector2> right{{0.85f, 0.9f}, {0.85f, 0.25f}};
            for (int i = 1; i <= 8; ++i) {
                const float t = static_cast<float>(i) / 8.0f;
                // A quarter ellipse from (0.85, 0.25) at t = 0 to the bottom point (0, -1) at t =
                // 1.
                right.emplace_back(0.85f * std::cos(t * Pi * 0.5f), 0.25f - 1.25f * std::sin(t * Pi * 0.5f));
            }
            p.emplace_back(-0.85f, 0.9f);
            p.insert(p.end(), right.begin(), right.end());
            // Skips the bottom point, which lies on the axis and would be its own mirror image,
            // and walks back up the left side.
            for (auto it = right.rbegin() + 1; it != right.rend(); ++it) {
                p.emplace_back(-it->x, it->y);
            }
            break;
        }
        // The other shapes have distance formulas of their own in FillShape and need no outline,
        // so the list stays empty.
        default:
            break;
    }
    return p;
}

}  // namespace

SpriteImage::SpriteImage(int width, int height, GlyphRasterizer* glyphs)
    : width_(width), height_(height), glyphs_(glyphs) {
    // Checked before the casts below, where a negative size would turn into a huge unsigned one.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a sprite needs a positive size, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   Vector4(1.0f, 1.0f, 1.0f, 0.0f));
}

// Does no bounds check, unlike SetPixel and Blend: x and y must lie inside the picture.
Vector4 SpriteImage::Pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

// Replaces the pixel, alpha included, without blending. Positions outside the picture are ignored.
void SpriteImage::SetPixel(int x, int y, Vector4 color) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = color;
    }
}

void SpriteImage::Blend(int x, int y, Vector4 color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Vector4& d =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (d.a <= 0.0f) {
        // Clear pixels take the colour anyway, so filtering at a shape's edge fades its own
        // colour out instead of blending in black.
        d = Vector4(Vector3(color), a);
        return;
    }
    // Source-over for straight alpha: colours are weighted by their alpha, then divided by the
    // combined alpha. With 0.5 over 0.5, out is 0.75 and the new colour counts for two thirds. The
    // division is sound because d.a is above zero here, so out is too.
    const float out = a + d.a * (1.0f - a);
    const Vector3 rgb = (Vector3(color) * a + Vector3(d) * d.a * (1.0f - a)) / out;
    d = Vector4(rgb, out);
}

void SpriteImage::FillShape(SpriteShape shape, Vector4 color, float inset) {
    if (shape == SpriteShape::None) {
        return;
    }
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    // Shapes other than the square keep a pixel clear around them for their smooth edge.
    const float margin = shape == SpriteShape::Square ? 0.0f : 1.0f;
    // An inset larger than the picture stops at zero instead of turning the shape inside out. A
    // 64x64 hexagon with inset 4 gets a half size of 32 - 4 - 1 = 27.
    const Vector2 half(std::max(w * 0.5f - inset - margin, 0.0f), std::max(h * 0.5f - inset - margin, 0.0f));
    const float shorter = std::min(half.x, half.y);
    std::vector<Vector2> polygon = UnitPolygon(shape);
    // Scaling each axis by its own half size stretches the outline to fill pictures that are not
    // square.
    for (Vector2& p : polygon) {
        p *= half;
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The pixel's centre measured from the middle of the picture, y up: in a 64x64
            // picture, pixel (0, 0) becomes (-31.5, 31.5).
            const Vector2 q(static_cast<float>(x) + 0.5f - w * 0.5f, h * 0.5f - static_cast<float>(y) - 0.5f);
            float d = 0.0f;
            float strength = 1.0f;
            switch (shape) {
                case SpriteShape::Square:
                    d = BoxDistance(q, half);
                    break;
                case SpriteShape::RoundedSquare: {
                    const float r = shorter * 0.4f;
                    // The box is shrunk by r and its distance then reduced by r, which restores
                    // the size with round corners.
                    d = BoxDistance(q, half - Vector2(r)) - r;
                    break;
                }
                case SpriteShape::Pill:
                    // Shrinking by the whole shorter half flattens the box to a line, so growing
                    // it back gives semicircular ends.
                    d = BoxDistance(q, half - Vector2(shorter)) - shorter;
                    break;
                case SpriteShape::Circle:
                    // Distance in units of the ellipse's radius, scaled back by the shorter half
                    // axis. The small floor avoids dividing by zero when the inset leaves no size.
                    d = (glm::length(q / glm::max(half, Vector2(1e-3f))) - 1.0f) * shorter;
                    break;
                case SpriteShape::Rays: {
                    constexpr int count = 12;
                    const float r = glm::length(q / glm::max(half, Vector2(1e-3f)));
                    // The angle as a position from 0 to 12 around the circle; its fraction tells
                    // where q lies within one ray's sector.
                    const float turn = (std::atan2(q.y, q.x) + Pi) / (2.0f * Pi) * static_cast<float>(count);
                    const float fromMiddle =
                        std::fabs(turn - std::floor(turn) - 0.5f);  // 0 mid-ray, 0.5 between
                    // Distance to the ray's side along the arc, in pixels.
                    d = (fromMiddle - 0.25f) * 2.0f * Pi * glm::length(q) / static_cast<float>(count);
                    d = std::min(d, (r - 0.2f) * shorter);  // a round core
                    // Cuts the rays and the core off at the ellipse. This has to come after the
                    // min above, which joins core and rays.
                    d = std::max(d, (r - 1.0f) * shorter);
                    // Full strength up to r = 0.15, falling evenly to 0.15 at the rim.
                    strength = std::clamp(1.15f - r, 0.0f, 1.0f);
                    break;
                }
                default:
                    d = PolygonDistance(q, polygon);
                    break;
            }
            // A centre exactly on the edge is half covered, and one half a pixel inside is fully
            // covered. The outermost centres of an uninset square lie at -0.5, so it is solid
            // right up to the border.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * strength;
            // Called even for zero coverage, because Blend then still gives a clear pixel the
            // shape's colour.
            Blend(x, y, color, coverage);
        }
    }
}

void SpriteImage::DrawLabel(std::string_view text, Vector4 color, bool bold, float maxWidth,
                            float maxHeight) {
    if (text.empty() || maxWidth <= 0.0f || maxHeight <= 0.0f) {
        return;
    }
    // Tested after the empty-text return, so a recipe without a label can be painted without a
    // rasterizer.
    if (glyphs_ == nullptr) {
        throw std::logic_error("this sprite picture was made without glyphs: cannot draw the label '" +
                               std::string(text) + "'");
    }
    // Measure at a large size, then render once more at the size that fits.
    constexpr float probe = 100.0f;
    const GlyphRasterizer::Coverage measured = glyphs_->Render(text, bold, probe);
    if (measured.width == 0 || measured.height == 0) {
        return;
    }
    // The smaller ratio satisfies both limits. Ink of 200x80 in a box of 51.2x38.4 gives
    // min(0.256, 0.48), so the text is rendered again at size 25.6.
    const float scale = std::min(maxWidth / static_cast<float>(measured.width),
                                 maxHeight / static_cast<float>(measured.height));
    const GlyphRasterizer::Coverage ink = glyphs_->Render(text, bold, probe * scale);
    // Centres the ink actually rendered, not the estimate. Ink larger than the picture gives a
    // negative start, and Blend drops what falls outside.
    const int left =
        static_cast<int>(std::lround((static_cast<float>(width_) - static_cast<float>(ink.width)) * 0.5f));
    const int top =
        static_cast<int>(std::lround((static_cast<float>(height_) - static_cast<float>(ink.height)) * 0.5f));
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            const float a = ink.alpha[static_cast<std::size_t>(y * ink.width + x)];
            if (a > 0.0f) {
                Blend(left + x, top + y, color, a);
            }
        }
    }
}

void SpriteImage::Paint(const SpriteRecipe& recipe) {
    const float shorter = static_cast<float>(std::min(width_, height_));
    const float outline = std::max(recipe.outline, 0.0f) * shorter;
    if (outline > 0.0f && recipe.shape != SpriteShape::None) {
        // The outline is the full shape in the outline colour with a smaller fill laid over it, so
        // a translucent fill lets the outline colour show through.
        FillShape(recipe.shape, recipe.outlineColor);
        FillShape(recipe.shape, recipe.color, outline);
    } else {
        FillShape(recipe.shape, recipe.color);
    }
    DrawStrokes(recipe);
    DrawLabel(recipe.label, recipe.labelColor, recipe.bold, recipe.labelWidth * static_cast<float>(width_),
              recipe.labelSize * static_cast<float>(height_));
}

void SpriteImage::DrawStrokes(const SpriteRecipe& recipe) {
    if (recipe.strokes.empty()) {
        return;
    }
    // One stroke unit is half the shorter side, so strokes keep their proportions: in a 128x64
    // picture a unit is 32 pixels and x runs from -2 to 2.
    const float pixelsPerUnit = 0.5f * static_cast<float>(std::min(width_, height_));
    // Every outline first, then every fill, so the pieces join into one outlined picture.
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? recipe.strokeOutline : 0.0f;
        if (pass == 0 && grow <= 0.0f) {
            continue;
        }
        for (const SpriteStroke& stroke : recipe.strokes) {
            const Vector4 color = pass == 0 ? recipe.strokeOutlineColor : stroke.color;
            for (int y = 0; y < height_; ++y) {
                for (int x = 0; x < width_; ++x) {
                    const Vector2 q((static_cast<float>(x) + 0.5f) / pixelsPerUnit -
                                        static_cast<float>(width_) / (2.0f * pixelsPerUnit),
                                    static_cast<float>(height_) / (2.0f * pixelsPerUnit) -
                                        (static_cast<float>(y) + 0.5f) / pixelsPerUnit);
                    // Taking `grow` off the distance widens the stroke on every side: 0.07 units
                    // are 2.24 pixels in a 64x64 picture.
                    const float d = StrokeDistance(stroke, q) - grow;
                    const float coverage = std::clamp(0.5f - d * pixelsPerUnit, 0.0f, 1.0f);
                    // Skipping untouched pixels keeps the background's colour in clear ones, which
                    // Blend would otherwise overwrite.
                    if (coverage > 0.0f) {
                        Blend(x, y, color, coverage);
                    }
                }
            }
        }
    }
}

}  // namespace Engine::UIDraw

#pragma once
// The picture of one sprite while it is painted: straight (not premultiplied) RGBA, row 0 at
// the top. Shapes are drawn from signed distances, so their edges are smooth at any size.
#include <string_view>
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/UIDraw/SpriteRecipe.h"

namespace Engine::UIDraw {

class GlyphRasterizer;

class SpriteImage {
public:
    // `glyphs` paints labels; without it DrawLabel throws.
    SpriteImage(int width, int height, GlyphRasterizer* glyphs = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Scene::Vector4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Scene::Vector4 color);
    // Lays `color` over the pixel with `coverage` (0..1) of it.
    void Blend(int x, int y, Scene::Vector4 color, float coverage);

    // The shape filling the picture, shrunk by `inset` pixels on every side.
    void FillShape(SpriteShape shape, Scene::Vector4 color, float inset = 0.0f);
    // `text` on one line, centred, as large as fits in maxWidth x maxHeight pixels of ink.
    void DrawLabel(std::string_view text, Scene::Vector4 color, bool bold, float maxWidth, float maxHeight);
    // Background, outline and label as the recipe says.
    void Paint(const SpriteRecipe& recipe);
    // The recipe's picture strokes, outlines under fills.
    void DrawStrokes(const SpriteRecipe& recipe);

private:
    int width_;
    int height_;
    GlyphRasterizer* glyphs_;
    std::vector<Scene::Vector4> pixels_;
};

}  // namespace Engine::UIDraw

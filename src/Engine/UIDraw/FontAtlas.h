#pragma once
// DejaVu Sans and DejaVu Sans Bold baked at a few pixel heights into one texture, for the
// window's UI. Labels pick the smallest bake at least as tall as they appear on screen, so
// small text stays sharp and large text is not blown up from a tiny one. Metrics come from the
// largest bake, so the layout of a label does not change with its size on screen. Building it
// is plain CPU work; the texture is loaded by whoever draws with it.
#include <memory>
#include <string>
#include <vector>

#include "Engine/UIDraw/UIFont.h"

struct ImFontAtlas;
struct ImFont;

namespace Engine::UIDraw {

class FontAtlas : public UIFont {
public:
    // Throws std::runtime_error naming a font file that cannot be read.
    FontAtlas();
    FontAtlas(const std::string& regularPath, const std::string& boldPath);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    float Ascent(bool bold) const override;
    float Descent(bool bold) const override;
    float LineHeight(bool bold) const override;
    float Advance(bool bold, char32_t c) const override;
    bool Glyph(bool bold, float pixelSize, char32_t c, GlyphQuad& out) const override;

    // Whether the faces have a glyph of their own for `c` (else a stand-in is drawn).
    bool Covers(char32_t c) const;
    // The pixel heights baked, smallest first.
    static const std::vector<float>& BakeSizes();
    // The bake a label `pixelSize` pixels high is drawn from.
    static float BakeFor(float pixelSize);

    // For an immediate-mode context to share; its texture id is set by whoever loads it.
    ImFontAtlas& Atlas() { return *atlas_; }

private:
    const ImFont* Face(bool bold, float pixelSize) const;

    std::unique_ptr<ImFontAtlas> atlas_;
    std::vector<ImFont*> regular_;  // one per bake size
    std::vector<ImFont*> bold_;
};

}  // namespace Engine::UIDraw

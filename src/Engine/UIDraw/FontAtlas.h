#pragma once
// DejaVu Sans and DejaVu Sans Bold baked at a few pixel heights into one coverage texture, for
// the window's UI. Labels pick the smallest bake at least as tall as they appear on screen, so
// small text stays sharp and large text is not blown up from a tiny one. Metrics come from the
// largest bake, so the layout of a label does not change with its size on screen. Building it
// is plain CPU work; the texture is loaded by whoever draws with it. With a cache file, the
// bake is kept there between runs, keyed by the font files and the bake settings.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/UIDraw/UIFont.h"

namespace Engine::UIDraw {

class FontAtlas : public UIFont {
public:
    // Throws std::runtime_error naming a font file that cannot be read. A cache file that is
    // missing, damaged, made from other fonts or holding what no bake makes costs one debug line
    // and a fresh bake, which is then written there.
    FontAtlas();
    FontAtlas(const std::string& regularPath, const std::string& boldPath, const std::string& cacheFile = "");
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

    // The texture: one coverage byte per texel, rows top first.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Whether the bake was read from the cache file.
    bool LoadedFromCache() const { return loadedFromCache_; }

private:
    // A glyph of one bake, in pixels of that bake (corners from the top of the line) and
    // texture coordinates.
    struct BakedGlyph {
        std::uint32_t codepoint = 0;
        std::uint32_t visible = 0;
        float advance = 0.0f;
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    };
    struct Face {
        float size = 0.0f;
        float ascent = 0.0f;
        float descent = 0.0f;  // negative, below the baseline
        std::uint32_t fallback = 0;
        std::vector<BakedGlyph> glyphs;
        std::vector<std::uint16_t> index;  // by codepoint; NoGlyph where the face has none

        const BakedGlyph* Find(char32_t c) const;
        const BakedGlyph& FindOrFallback(char32_t c) const;
    };
    static constexpr std::uint16_t NoGlyph = 0xFFFF;

    void Bake(const std::string& regularPath, const std::string& boldPath);
    bool ReadCache(const std::string& path, std::uint64_t key);
    void WriteCache(const std::string& path, std::uint64_t key) const;
    static std::uint64_t CacheKey(const std::string& regularPath, const std::string& boldPath);
    static bool Index(Face& face);
    // Whether a face read from the cache could be one the bake made (see FontAtlas.cpp).
    static bool Plausible(const Face& face, int width, int height);
    const Face& FaceFor(bool bold, float pixelSize) const;
    const Face& Largest(bool bold) const { return faces_[bold ? faces_.size() - 1 : BakeSizes().size() - 1]; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<Face> faces_;  // regular at each bake size, then bold at each
    bool loadedFromCache_ = false;
};

}  // namespace Engine::UIDraw

#include "Engine/UIDraw/FontAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "Engine/UIDraw/CacheFile.h"
#include "Engine/UIDraw/GlyphRasterizer.h"

namespace Engine::UIDraw {

using UI::Rect;

namespace {

// Latin-1, and the few symbols beyond it the game's texts use: dashes, quotes, bullet,
// ellipsis, per mille, arrows, minus, infinity, stars, heart, check and cross marks.
const ImWchar GlyphRanges[] = {
    0x0020, 0x00FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x2190, 0x2195, 0x2212, 0x2212,
    0x221E, 0x221E, 0x2605, 0x2606, 0x2665, 0x2665, 0x2713, 0x2717, 0,
};
constexpr int TextureWidth = 2048;
// Lines start on whole pixels; finer horizontal placement is not worth the memory.
constexpr int Oversample = 1;
constexpr int MaxTextureHeight = 16384;
// The tallest texture, and a MiB for the glyphs.
static_assert(std::uint64_t{TextureWidth} * MaxTextureHeight + (1 << 20) < CacheFile::MaxBytes,
              "the largest bake fits a cache file");
// How far from the pen, in font sizes, a glyph read from the cache may reach. DejaVu's widest
// reach about 1.7.
constexpr float MaxReach = 3.0f;
// Change whenever the bake or the cache's layout changes, so caches made by the old code are
// baked over.
constexpr std::uint64_t BakeVersion = 1;

// Runs before the cache is tried, so a missing font throws even when a cache file exists.
void RequireReadable(const std::string& path) {
    if (!std::ifstream(path, std::ios::binary).good()) {
        throw std::runtime_error("cannot read the font " + path);
    }
}

}  // namespace

// `index` maps a character straight to its place in `glyphs`. It ends at the face's highest
// character, so anything beyond it is simply not found.
const FontAtlas::BakedGlyph* FontAtlas::Face::Find(char32_t c) const {
    if (c >= index.size() || index[c] == NoGlyph) {
        return nullptr;
    }
    return &glyphs[index[c]];
}

const FontAtlas::BakedGlyph& FontAtlas::Face::FindOrFallback(char32_t c) const {
    const BakedGlyph* g = Find(c);
    return g != nullptr ? *g : glyphs[index[fallback]];
}

FontAtlas::FontAtlas() : FontAtlas(GlyphRasterizer::DefaultPath(false), GlyphRasterizer::DefaultPath(true)) {}

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath,
                     const std::string& cacheFile) {
    RequireReadable(regularPath);
    RequireReadable(boldPath);
    // A key of 0 means no caching; CacheKey itself never returns it.
    const std::uint64_t key = cacheFile.empty() ? 0 : CacheKey(regularPath, boldPath);
    if (key != 0 && ReadCache(cacheFile, key)) {
        loadedFromCache_ = true;
        return;
    }
    Bake(regularPath, boldPath);
    if (key != 0) {
        WriteCache(cacheFile, key);
    }
}

FontAtlas::~FontAtlas() = default;

// Throws when a font cannot be loaded or packed, and the constructor then writes no cache.
void FontAtlas::Bake(const std::string& regularPath, const std::string& boldPath) {
    ImFontAtlas atlas;
    atlas.Flags |= ImFontAtlasFlags_NoMouseCursors;
    atlas.TexDesiredWidth = TextureWidth;
    std::vector<ImFont*> fonts;
    // FaceFor and ReadCache count on this order: all regular sizes, then all bold ones.
    for (const bool bold : {false, true}) {
        for (const float size : BakeSizes()) {
            ImFontConfig config;
            config.OversampleH = Oversample;
            config.OversampleV = Oversample;
            // ImGui keeps the pointer to the ranges until the build, so they must outlive this
            // call; they are static data.
            ImFont* font = atlas.AddFontFromFileTTF(bold ? boldPath.c_str() : regularPath.c_str(), size,
                                                    &config, GlyphRanges);
            if (font == nullptr) {
                throw std::runtime_error("cannot load the font " + (bold ? boldPath : regularPath));
            }
            fonts.push_back(font);
        }
    }
    if (!atlas.Build()) {
        throw std::runtime_error("cannot bake the fonts " + regularPath + " and " + boldPath);
    }
    unsigned char* pixels = nullptr;
    atlas.GetTexDataAsAlpha8(&pixels, &width_, &height_);
    // The pixels belong to the local atlas and go away with it, hence the copy.
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    faces_.clear();
    for (const ImFont* font : fonts) {
        Face face;
        face.size = font->FontSize;
        face.ascent = font->Ascent;
        face.descent = font->Descent;
        face.fallback = font->FallbackChar;
        for (const ImFontGlyph& g : font->Glyphs) {
            face.glyphs.push_back(BakedGlyph{g.Codepoint, g.Visible, g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0,
                                             g.V0, g.U1, g.V1});
        }
        if (!Index(face)) {
            throw std::runtime_error("the bake of the fonts " + regularPath + " and " + boldPath +
                                     " has no stand-in glyph");
        }
        faces_.push_back(std::move(face));
    }
}

// Builds the character table and checks the face, for fresh bakes and cached ones alike. Glyph
// positions must stay below NoGlyph, which marks an empty slot, and characters must fit 16 bits,
// which keeps the table to 65536 entries at most. If a character occurs twice, the later glyph
// wins.
bool FontAtlas::Index(Face& face) {
    if (face.glyphs.empty() || face.glyphs.size() >= NoGlyph) {
        return false;
    }
    std::uint32_t last = 0;
    for (const BakedGlyph& g : face.glyphs) {
        last = std::max(last, g.codepoint);
    }
    if (last > 0xFFFF) {
        return false;
    }
    face.index.assign(last + 1, NoGlyph);
    for (std::size_t i = 0; i < face.glyphs.size(); ++i) {
        face.index[face.glyphs[i].codepoint] = static_cast<std::uint16_t>(i);
    }
    return face.Find(face.fallback) != nullptr;
}

// A damaged or forged face would otherwise misplace, blow up or hide the text: its metrics must
// be finite and near the line, each glyph's box near the pen and exactly as large as its picture
// (one texel a pixel), which lies inside the texture. Comparisons are false for NaN.
bool FontAtlas::Plausible(const Face& face, int width, int height) {
    const float reach = MaxReach * face.size;
    const auto within = [](float v, float low, float high) { return v >= low && v <= high; };
    if (!within(face.ascent, 0.0f, reach) || !within(face.descent, -reach, 0.0f)) {
        return false;
    }
    return std::all_of(face.glyphs.begin(), face.glyphs.end(), [&](const BakedGlyph& g) {
        return g.visible <= 1 && within(g.advance, 0.0f, reach) && within(g.x0, -reach, reach) &&
               within(g.x1, g.x0, reach) && within(g.y0, -reach, reach) && within(g.y1, g.y0, reach) &&
               within(g.u0, 0.0f, 1.0f) && within(g.u1, g.u0, 1.0f) && within(g.v0, 0.0f, 1.0f) &&
               within(g.v1, g.v0, 1.0f) &&
               std::abs((g.x1 - g.x0) - (g.u1 - g.u0) * static_cast<float>(width)) <= 1.0f &&
               std::abs((g.y1 - g.y0) - (g.v1 - g.v0) * static_cast<float>(height)) <= 1.0f;
    });
}

// Covers what shapes the bake: both font files, ImGui's version, the sizes, the character ranges
// and the texture settings. A new setting that alters the result must be added here, or old caches
// would still match.
std::uint64_t FontAtlas::CacheKey(const std::string& regularPath, const std::string& boldPath) {
    CacheFile::Key h;
    h.Add(BakeVersion);
    h.Add(IMGUI_VERSION_NUM);
    h.Add(GlyphRasterizer::FileStamp(regularPath));
    h.Add(GlyphRasterizer::FileStamp(boldPath));
    h.Add(BakeSizes().size());
    for (const float size : BakeSizes()) {
        h.Add(size);
    }
    h.Bytes(GlyphRanges, sizeof GlyphRanges);
    h.Add(TextureWidth);
    h.Add(Oversample);
    return h.Value();
}

// The file's body: the texture's size and pixels, then each bake's metrics and glyphs.
bool FontAtlas::ReadCache(const std::string& path, std::uint64_t key) {
    const std::optional<std::string> body = CacheFile::Read(path, "font atlas", key);
    if (!body) {
        return false;
    }
    CacheFile::Reader in(*body);
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<Face> faces(2 * BakeSizes().size());
    bool ok = in.Take(width) && in.Take(height) && width == TextureWidth && height > 0 &&
              height <= MaxTextureHeight;
    if (ok) {
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        ok = in.Take(pixels.data(), pixels.size());
    }
    for (std::size_t i = 0; ok && i < faces.size(); ++i) {
        Face& face = faces[i];
        std::uint32_t count = 0;
        ok = in.Take(face.size) && face.size == BakeSizes()[i % BakeSizes().size()] && in.Take(face.ascent) &&
             in.Take(face.descent) && in.Take(face.fallback) && in.Take(count) && count < NoGlyph;
        if (ok) {
            face.glyphs.resize(count);
            ok = in.Take(face.glyphs.data(), count * sizeof(BakedGlyph)) && Index(face) &&
                 Plausible(face, width, height);
        }
    }
    if (!ok || !in.AtEnd()) {
        CacheFile::Damaged(path, "font atlas");
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    faces_ = std::move(faces);
    return true;
}

// Must write the fields in the order and with the types that ReadCache takes them.
void FontAtlas::WriteCache(const std::string& path, std::uint64_t key) const {
    std::string body;
    // The 400 glyphs per face are only an estimate to avoid regrowth; more still fit.
    body.reserve(pixels_.size() + faces_.size() * 400 * sizeof(BakedGlyph));
    CacheFile::Put(body, static_cast<std::int32_t>(width_));
    CacheFile::Put(body, static_cast<std::int32_t>(height_));
    CacheFile::Put(body, pixels_.data(), pixels_.size());
    for (const Face& face : faces_) {
        CacheFile::Put(body, face.size);
        CacheFile::Put(body, face.ascent);
        CacheFile::Put(body, face.descent);
        CacheFile::Put(body, face.fallback);
        CacheFile::Put(body, static_cast<std::uint32_t>(face.glyphs.size()));
        CacheFile::Put(body, face.glyphs.data(), face.glyphs.size() * sizeof(BakedGlyph));
    }
    CacheFile::Write(path, "font atlas", key, body);
}

const std::vector<float>& FontAtlas::BakeSizes() {
    static const std::vector<float> sizes{14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};
    return sizes;
}

// Picks the smallest bake of at least nine tenths of the wanted size. A size of 15 needs 13.5 and
// gets 14, 16 needs 14.4 and gets 20, and 100 exceeds them all and gets 80, enlarged when drawn.
float FontAtlas::BakeFor(float pixelSize) {
    const auto& sizes = BakeSizes();
    // A little smaller is still fine: shrinking a bake by up to a tenth stays crisp.
    for (const float s : sizes) {
        if (s >= pixelSize * 0.9f) {
            return s;
        }
    }
    return sizes.back();
}

const FontAtlas::Face& FontAtlas::FaceFor(bool bold, float pixelSize) const {
    const auto& sizes = BakeSizes();
    const float bake = BakeFor(pixelSize);
    // The exact float comparison works because BakeFor returns an element of this same list. Bold
    // at 30 finds 28 at place 2, so with six sizes it uses face 8.
    const auto at = static_cast<std::size_t>(std::find(sizes.begin(), sizes.end(), bake) - sizes.begin());
    return faces_[(bold ? sizes.size() : 0) + at];
}

float FontAtlas::Ascent(bool bold) const {
    const Face& f = Largest(bold);
    return f.ascent / f.size;
}

float FontAtlas::Descent(bool bold) const {
    const Face& f = Largest(bold);
    // ImGui gives the descent as negative below the baseline; callers get it as a positive
    // distance.
    return -f.descent / f.size;
}

float FontAtlas::LineHeight(bool) const {
    // Measures are fractions of the font size, and a line is one font size high.
    return 1.0f;
}

// Characters beyond the 16-bit range measure and draw as the stand-in.
float FontAtlas::Advance(bool bold, char32_t c) const {
    // Widths come from one bake whatever size is drawn, so a text's proportions do not shift when
    // FaceFor switches bakes.
    const Face& f = Largest(bold);
    return f.FindOrFallback(c).advance / f.size;
}

bool FontAtlas::Glyph(bool bold, float pixelSize, char32_t c, GlyphQuad& out) const {
    const Face& f = FaceFor(bold, pixelSize);
    const BakedGlyph& g = f.FindOrFallback(c);
    // Glyphs such as the space have an advance but nothing to draw; `out` is then left as it was.
    if (g.visible == 0) {
        return false;
    }
    // Glyph corners are pixels down from the top of the line; the baseline lies Ascent below it.
    const float size = f.size;
    // Flips the axis so that up is positive from the baseline. With size 40, ascent 30, y0 8 and
    // y1 38, the top is 0.55 and the bottom -0.2, a box 0.75 high.
    const float top = (f.ascent - g.y0) / size;
    const float bottom = (f.ascent - g.y1) / size;
    out.box = Rect{g.x0 / size, bottom, (g.x1 - g.x0) / size, top - bottom};
    // Texture rows run downwards, so uvMin belongs to the box's top-left corner, while the box's
    // own origin is its bottom-left.
    out.uvMin = {g.u0, g.v0};
    out.uvMax = {g.u1, g.v1};
    return true;
}

bool FontAtlas::Covers(char32_t c) const {
    return Largest(false).Find(c) != nullptr && Largest(true).Find(c) != nullptr;
}

}  // namespace Engine::UIDraw

#include "Engine/UIDraw/FontAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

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

void RequireReadable(const std::string& path) {
    if (!std::ifstream(path, std::ios::binary).good()) {
        throw std::runtime_error("cannot read the font " + path);
    }
}

ImWchar ToImWchar(char32_t c) {
    return c <= 0xFFFF ? static_cast<ImWchar>(c) : static_cast<ImWchar>(0xFFFD);
}

}  // namespace

FontAtlas::FontAtlas() : FontAtlas(GlyphRasterizer::DefaultPath(false), GlyphRasterizer::DefaultPath(true)) {}

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath)
    : atlas_(std::make_unique<ImFontAtlas>()) {
    RequireReadable(regularPath);
    RequireReadable(boldPath);
    atlas_->Flags |= ImFontAtlasFlags_NoMouseCursors;
    atlas_->TexDesiredWidth = 2048;
    for (const bool bold : {false, true}) {
        for (const float size : BakeSizes()) {
            ImFontConfig config;
            // Lines start on whole pixels; finer horizontal placement is not worth the memory.
            config.OversampleH = 1;
            config.OversampleV = 1;
            ImFont* font = atlas_->AddFontFromFileTTF(bold ? boldPath.c_str() : regularPath.c_str(), size,
                                                      &config, GlyphRanges);
            if (font == nullptr) {
                throw std::runtime_error("cannot load the font " + (bold ? boldPath : regularPath));
            }
            (bold ? bold_ : regular_).push_back(font);
        }
    }
    if (!atlas_->Build()) {
        throw std::runtime_error("cannot bake the fonts " + regularPath + " and " + boldPath);
    }
}

FontAtlas::~FontAtlas() = default;

const std::vector<float>& FontAtlas::BakeSizes() {
    static const std::vector<float> sizes{14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};
    return sizes;
}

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

const ImFont* FontAtlas::Face(bool bold, float pixelSize) const {
    const auto& sizes = BakeSizes();
    const float bake = BakeFor(pixelSize);
    const auto at = static_cast<std::size_t>(std::find(sizes.begin(), sizes.end(), bake) - sizes.begin());
    return (bold ? bold_ : regular_)[at];
}

float FontAtlas::Ascent(bool bold) const {
    const ImFont* f = (bold ? bold_ : regular_).back();
    return f->Ascent / f->FontSize;
}

float FontAtlas::Descent(bool bold) const {
    const ImFont* f = (bold ? bold_ : regular_).back();
    return -f->Descent / f->FontSize;
}

float FontAtlas::LineHeight(bool) const {
    return 1.0f;
}

float FontAtlas::Advance(bool bold, char32_t c) const {
    const ImFont* f = (bold ? bold_ : regular_).back();
    return f->FindGlyph(ToImWchar(c))->AdvanceX / f->FontSize;
}

bool FontAtlas::Glyph(bool bold, float pixelSize, char32_t c, GlyphQuad& out) const {
    const ImFont* f = Face(bold, pixelSize);
    const ImFontGlyph* g = f->FindGlyph(ToImWchar(c));
    if (g == nullptr || g->Visible == 0) {
        return false;
    }
    // Glyph corners are pixels down from the top of the line; the baseline lies Ascent below it.
    const float size = f->FontSize;
    const float top = (f->Ascent - g->Y0) / size;
    const float bottom = (f->Ascent - g->Y1) / size;
    out.box = Rect{g->X0 / size, bottom, (g->X1 - g->X0) / size, top - bottom};
    out.uvMin = {g->U0, g->V0};
    out.uvMax = {g->U1, g->V1};
    return true;
}

bool FontAtlas::Covers(char32_t c) const {
    return c <= 0xFFFF && regular_.back()->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr &&
           bold_.back()->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

}  // namespace Engine::UIDraw

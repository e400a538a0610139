#include "Engine/UIDraw/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "Engine/Scene/Log.h"
#include "Engine/UIDraw/Utf8.h"

namespace Engine::UIDraw {

using UI::Rect;

namespace {

// Clear pixels around every sprite, filled with copies of its edge, so filtering and the
// smaller mipmap levels never reach into a neighbour.
constexpr int Padding = 4;
constexpr int InitialHeight = 256;
constexpr int WhiteSide = 8;

int AlignUp(int v) {
    return (v + 3) / 4 * 4;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SpriteAtlas::SpriteAtlas() : SpriteAtlas(std::make_unique<GlyphRasterizer>()) {}

SpriteAtlas::SpriteAtlas(std::unique_ptr<GlyphRasterizer> glyphs) : glyphs_(std::move(glyphs)) {
    Reserve();
}

SpriteAtlas& SpriteAtlas::Of(Scene::Scene& scene) {
    return scene.Resource<SpriteAtlas>();
}

void SpriteAtlas::Reserve() {
    height_ = InitialHeight;
    pixels_.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(height_) * 4, 0);
    cursorX_ = cursorY_ = rowHeight_ = 0;
    white_ = Allocate("white", WhiteSide, WhiteSide);
    for (int y = -Padding; y < WhiteSide + Padding; ++y) {
        for (int x = -Padding; x < WhiteSide + Padding; ++x) {
            std::uint8_t* p = &pixels_[(static_cast<std::size_t>(white_.y + y) * Width +
                                        static_cast<std::size_t>(white_.x + x)) *
                                       4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    ++version_;
}

void SpriteAtlas::Clear() {
    entries_.clear();
    unpainted_ = false;
    Reserve();
}

SpriteRecipe SpriteAtlas::StandIn(const std::string& name) {
    SpriteRecipe r;
    r.shape = SpriteShape::RoundedSquare;
    r.color = {0.45f, 0.47f, 0.52f, 1.0f};
    r.outline = 0.06f;
    r.outlineColor = {0.2f, 0.21f, 0.24f, 1.0f};
    if (!name.empty()) {
        std::size_t at = 0;
        char32_t first = Utf8::Next(name, at);
        if (first < 0x80) {
            first = static_cast<char32_t>(std::toupper(static_cast<int>(first)));
        }
        r.label = Utf8::Encode(first);
    }
    return r;
}

void SpriteAtlas::Add(const std::string& name, const SpriteRecipe& recipe) {
    Add(
        name, recipe.width, recipe.height, [recipe](SpriteImage& image) { image.Paint(recipe); },
        recipe.border);
}

void SpriteAtlas::Add(const std::string& name, int width, int height, Generator generate, int border) {
    if (name.empty()) {
        throw std::invalid_argument("a sprite needs a name");
    }
    if (width < 1 || height < 1 || width > MaxSpriteSide || height > MaxSpriteSide) {
        throw std::invalid_argument("sprite '" + name + "' must be 1.." + std::to_string(MaxSpriteSide) +
                                    " pixels on each side, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    if (!generate) {
        throw std::invalid_argument("sprite '" + name + "' has no generator");
    }
    Entry e;
    e.generate = std::move(generate);
    e.width = width;
    e.height = height;
    e.border = std::clamp(border, 0, std::min(width, height) / 2);
    Put(name, std::move(e));
}

void SpriteAtlas::Add(const std::vector<std::pair<std::string, SpriteRecipe>>& recipes) {
    for (const auto& [name, recipe] : recipes) {
        Add(name, recipe);
    }
}

void SpriteAtlas::Put(const std::string& name, Entry entry) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
        entries_.emplace(name, std::move(entry));
        unpainted_ = true;
        return;
    }
    // A picture of the same size is painted again in its old place.
    Entry& old = it->second;
    if (old.painted && old.width == entry.width && old.height == entry.height) {
        entry.sprite = old.sprite;
        entry.painted = true;
        old = std::move(entry);
        Paint(name, old);
        return;
    }
    old = std::move(entry);
    unpainted_ = true;
}

bool SpriteAtlas::Has(const std::string& name) const {
    return entries_.count(name) > 0;
}

const SpriteAtlas::Sprite& SpriteAtlas::Resolve(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Scene::Log::Debug("no sprite named '" + name + "' in the atlas; drawing a stand-in");
        Add(name, StandIn(name));
        it = entries_.find(name);
        it->second.sprite.standIn = true;
    }
    Entry& e = it->second;
    if (!e.painted) {
        const bool standIn = e.sprite.standIn;
        e.sprite = Allocate(name, e.width, e.height);
        e.sprite.border = e.border;
        e.sprite.standIn = standIn;
        e.painted = true;
        Paint(name, e);
    }
    return e.sprite;
}

void SpriteAtlas::Build() {
    if (!unpainted_) {
        return;  // every frame asks; usually nothing is new
    }
    unpainted_ = false;
    std::vector<std::string> names;
    for (const auto& [name, e] : entries_) {
        if (!e.painted) {
            names.push_back(name);
        }
    }
    // In name order, so the layout of the atlas does not depend on hashing.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        Resolve(name);
    }
}

void SpriteAtlas::Paint(const std::string& name, Entry& e) {
    SpriteImage image(e.width, e.height, glyphs_.get());
    try {
        e.generate(image);
    } catch (const std::exception& ex) {
        // A picture that cannot be painted (a font file gone) still shows as a plain shape.
        Scene::Log::Error("sprite '" + name + "' could not be painted: " + ex.what());
        image = SpriteImage(e.width, e.height, nullptr);
        SpriteRecipe plain = StandIn(name);
        image.FillShape(plain.shape, plain.color);
    }
    const Sprite& s = e.sprite;
    for (int y = -Padding; y < s.height + Padding; ++y) {
        for (int x = -Padding; x < s.width + Padding; ++x) {
            const Scene::Vector4 c =
                image.Pixel(std::clamp(x, 0, s.width - 1), std::clamp(y, 0, s.height - 1));
            std::uint8_t* p =
                &pixels_[(static_cast<std::size_t>(s.y + y) * Width + static_cast<std::size_t>(s.x + x)) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    }
    ++version_;
}

SpriteAtlas::Sprite SpriteAtlas::Allocate(const std::string& name, int width, int height) {
    const int slotW = AlignUp(width + 2 * Padding);
    const int slotH = AlignUp(height + 2 * Padding);
    if (cursorX_ + slotW > Width) {
        cursorY_ += rowHeight_;
        cursorX_ = 0;
        rowHeight_ = 0;
    }
    if (cursorY_ + slotH > height_) {
        int grown = height_;
        while (cursorY_ + slotH > grown) {
            grown *= 2;
        }
        if (grown > MaxHeight) {
            throw std::runtime_error("the sprite atlas is full: no room for sprite '" + name + "' (" +
                                     std::to_string(width) + "x" + std::to_string(height) + " pixels)");
        }
        height_ = grown;
        pixels_.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(height_) * 4, 0);
        ++version_;
    }
    Sprite s;
    s.x = cursorX_ + Padding;
    s.y = cursorY_ + Padding;
    s.width = width;
    s.height = height;
    cursorX_ += slotW;
    rowHeight_ = std::max(rowHeight_, slotH);
    return s;
}

Rect SpriteAtlas::UV(const std::string& name) {
    const Sprite& s = Resolve(name);
    const float w = static_cast<float>(Width);
    const float h = static_cast<float>(height_);
    return Rect{static_cast<float>(s.x) / w, static_cast<float>(s.y) / h, static_cast<float>(s.width) / w,
                static_cast<float>(s.height) / h};
}

Scene::Vector2 SpriteAtlas::WhiteUV() const {
    return {(static_cast<float>(white_.x) + WhiteSide * 0.5f) / static_cast<float>(Width),
            (static_cast<float>(white_.y) + WhiteSide * 0.5f) / static_cast<float>(height_)};
}

}  // namespace Engine::UIDraw

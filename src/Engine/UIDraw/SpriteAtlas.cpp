/*
 * Packs sprites into one RGBA8 texture of fixed width and growing height, with smaller mipmap
 * levels derived from it. Add only records how to paint a sprite; Build paints whatever is waiting
 * as one batch, and Resolve paints a single sprite on first use. Both place it with Allocate and
 * fill it with Paint. fresh_ holds until the first sprite is painted, and only then can a batch be
 * read from or written to the cache file, which stores the whole texture. version_ moves with
 * every change of the pixels, and the mipmaps are rebuilt when they lag behind it.
 */
#include "Engine/UIDraw/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "Engine/Scene/Log.h"
#include "Engine/UIDraw/CacheFile.h"
#include "Engine/UIDraw/Utf8.h"

namespace Engine::UIDraw {

using UI::Rect;

namespace {

// Clear pixels around every sprite, filled with copies of its edge, so filtering and the
// smaller mipmap levels never reach into a neighbour.
constexpr int Padding = 4;
// The height doubles from here (256, 512, 1024), so ReadCache refuses anything smaller.
constexpr int InitialHeight = 256;
constexpr int WhiteSide = 8;
// Every mipmap level of the tallest atlas, with room to spare.
static_assert(std::uint64_t{SpriteAtlas::Width} * SpriteAtlas::MaxHeight * 4 * 4 / 3 < CacheFile::MaxBytes,
              "the tallest atlas fits a cache file");

// Rounds up to a multiple of four: 41 gives 44 and 40 stays 40. Slots therefore start on multiples
// of four, and halving the image twice never mixes texels of two slots.
int AlignUp(int v) {
    return (v + 3) / 4 * 4;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Change whenever the painting of recipes or the layout of the atlas changes, so caches made by
// the old code are painted over.
constexpr std::uint64_t PainterVersion = 1;

// Covers the fields that decide the picture. A new recipe field that changes the painting must be
// added here, or a cached atlas keeps showing the old picture.
std::uint64_t KeyOf(const SpriteRecipe& r) {
    CacheFile::Key h;
    h.Add(PainterVersion);
    h.Add(static_cast<int>(r.shape));
    h.Add(r.color);
    h.Add(r.outline);
    h.Add(r.outlineColor);
    h.Add(r.label);
    h.Add(r.labelColor);
    h.Add(r.bold);
    h.Add(r.labelSize);
    h.Add(r.labelWidth);
    h.Add(r.width);
    h.Add(r.height);
    h.Add(r.border);
    // Counts go in ahead of their elements, so moving a point from one stroke to the next changes
    // the key.
    h.Add(r.strokes.size());
    for (const SpriteStroke& stroke : r.strokes) {
        h.Add(static_cast<int>(stroke.kind));
        h.Add(stroke.points.size());
        for (const Scene::Vector2& p : stroke.points) {
            h.Add(p);
        }
        h.Add(stroke.width);
        h.Add(stroke.color);
    }
    h.Add(r.strokeOutline);
    h.Add(r.strokeOutlineColor);
    return h.Value();
}

// `out` becomes the RGBA8 image of half the size, each pixel the mean of the 2x2 it covers (the
// last row or column doubles up on an odd side).
void HalveImage(const std::uint8_t* in, int width, int height, std::vector<std::uint8_t>& out) {
    // A side of 1 stays 1, and the clamps below then read that one row or column twice.
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto at = [&](int px, int py) {
        return in + (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(px)) *
                        4;
    };
    for (int y = 0; y < h; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        const int y1 = std::min(2 * y + 1, height - 1);
        std::uint8_t* o = &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* a = at(x0, y0);
            const std::uint8_t* b = at(x1, y0);
            const std::uint8_t* c = at(x0, y1);
            const std::uint8_t* d = at(x1, y1);
            for (int k = 0; k < 4; ++k) {
                // Adding 2 rounds to the nearest value instead of down: 1, 1, 1 and 0 sum to 3,
                // and 5 / 4 gives 1.
                o[x * 4 + k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
    }
}

}  // namespace

SpriteAtlas::SpriteAtlas() : SpriteAtlas(std::make_unique<GlyphRasterizer>()) {}

SpriteAtlas::SpriteAtlas(std::unique_ptr<GlyphRasterizer> glyphs) : glyphs_(std::move(glyphs)) {
    Reserve();
}

SpriteAtlas& SpriteAtlas::Of(Scene::Scene& scene) {
    return scene.Resource<SpriteAtlas>();
}

// Starts an empty texture with the white block as its first slot, so the block's texels are always
// at 4,4 whatever is added later. The cursors and the height must be reset before Allocate reads
// them.
void SpriteAtlas::Reserve() {
    fresh_ = true;
    height_ = InitialHeight;
    pixels_.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(height_) * 4, 0);
    cursorX_ = cursorY_ = rowHeight_ = 0;
    white_ = Allocate("white", WhiteSide, WhiteSide);
    // Whitens the padding too, 16 x 16 texels in all, so filtering at the block's edge still gives
    // pure white.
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

// Drops the generators along with the pictures, so sprites must be added again, and references
// returned by Resolve are no longer valid.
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
        // Only ASCII is put in upper case, which also keeps the argument within what toupper
        // accepts: "heart" is labelled H.
        if (first < 0x80) {
            first = static_cast<char32_t>(std::toupper(static_cast<int>(first)));
        }
        r.label = Utf8::Encode(first);
    }
    return r;
}

void SpriteAtlas::Add(const std::string& name, const SpriteRecipe& recipe) {
    // The generator holds its own copy of the recipe, since painting may happen long after the
    // caller's is gone.
    Add(
        name, recipe.width, recipe.height, [recipe](SpriteImage& image) { image.Paint(recipe); },
        recipe.border, KeyOf(recipe));
}

// Checks everything before touching the atlas, so a rejected sprite leaves an earlier one of that
// name in place. A cacheKey of 0 marks a picture that cannot be cached.
void SpriteAtlas::Add(const std::string& name, int width, int height, Generator generate, int border,
                      std::uint64_t cacheKey) {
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
    // At most half the shorter side, so opposite borders cannot overlap: a 10x6 sprite gets 3 at
    // most.
    e.border = std::clamp(border, 0, std::min(width, height) / 2);
    e.key = cacheKey;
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
    // Painting at once keeps texture coordinates already handed out valid, and needs no new room.
    if (old.painted && old.width == entry.width && old.height == entry.height) {
        entry.sprite = old.sprite;
        entry.painted = true;
        old = std::move(entry);
        Paint(name, old);
        return;
    }
    // A new size needs a new slot, given by Resolve or Build. The cursor only moves forward, so
    // the old slot is not used again before Clear.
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
        // Allocate returns a new Sprite, so the flag is carried across the assignment. When
        // Allocate throws, the entry stays unpainted.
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
    loadedFromCache_ = false;
    // Taken before painting, because the first Paint clears fresh_ and the key would then be 0.
    const std::uint64_t key = CacheKey(names);
    if (key != 0 && ReadCache(key, names)) {
        loadedFromCache_ = true;
        return;
    }
    for (const std::string& name : names) {
        Resolve(name);
    }
    if (key != 0) {
        WriteCache(key);
    }
}

// Has to be set before the first sprite is painted to have an effect, as CacheKey gives 0
// afterwards. An empty path turns caching off.
void SpriteAtlas::SetCacheFile(std::string path) {
    cacheFile_ = std::move(path);
}

// Returns 0 for "do not cache". Names arrive sorted from Build, so the order of adding does not
// change the key, while a changed font file does.
std::uint64_t SpriteAtlas::CacheKey(const std::vector<std::string>& names) const {
    if (cacheFile_.empty() || !fresh_) {
        return 0;
    }
    CacheFile::Key h;
    h.Add(PainterVersion);
    h.Add(glyphs_ != nullptr ? glyphs_->Stamp() : std::string());
    for (const std::string& name : names) {
        const Entry& e = entries_.at(name);
        // One sprite without a key rules out the whole batch, since the file holds the texture as
        // a whole and could not tell when that picture changed.
        if (e.key == 0) {
            return 0;
        }
        h.Add(name);
        h.Add(e.width);
        h.Add(e.height);
        h.Add(e.border);
        h.Add(e.key);
        h.Add(e.sprite.standIn);
    }
    return h.Value();
}

// The file's body: the height, then the pixels of every mipmap level in order.
bool SpriteAtlas::ReadCache(std::uint64_t key, const std::vector<std::string>& names) {
    const std::optional<std::string> body = CacheFile::Read(cacheFile_, "sprite atlas", key);
    if (!body) {
        return false;
    }
    CacheFile::Reader in(*body);
    std::int32_t height = 0;
    if (!in.Take(height) || height < InitialHeight || height > MaxHeight) {
        CacheFile::Damaged(cacheFile_, "sprite atlas");
        return false;
    }
    // Lay the sprites out as painting would; the file must agree on the height that makes.
    const int savedCursorX = cursorX_;
    const int savedCursorY = cursorY_;
    const int savedRow = rowHeight_;
    const int heightBefore = height_;
    std::vector<std::pair<Entry*, Sprite>> places;
    places.reserve(names.size());
    for (const std::string& name : names) {
        Entry& e = entries_.at(name);
        places.emplace_back(&e, Allocate(name, e.width, e.height));
    }
    std::vector<std::uint8_t> levels[MipLevels + 1];
    bool ok = height_ == height;
    for (int i = 0; ok && i <= MipLevels; ++i) {
        levels[i].resize(static_cast<std::size_t>(LevelWidth(i)) * static_cast<std::size_t>(LevelHeight(i)) *
                         4);
        ok = in.Take(levels[i].data(), levels[i].size());
    }
    // Too few bytes and bytes left over are both refused. The cursors and height go back, so that
    // painting lays out the batch from the same start.
    if (!ok || !in.AtEnd()) {
        cursorX_ = savedCursorX;
        cursorY_ = savedCursorY;
        rowHeight_ = savedRow;
        height_ = heightBefore;
        // Cuts off only rows that Allocate added; the white block lies in the first rows and
        // survives.
        pixels_.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(height_) * 4);
        CacheFile::Damaged(cacheFile_, "sprite atlas");
        return false;
    }
    for (auto& [e, place] : places) {
        const bool standIn = e->sprite.standIn;
        e->sprite = place;
        e->sprite.border = e->border;
        e->sprite.standIn = standIn;
        e->painted = true;
    }
    // Replaces the whole texture, so the white block now comes from the file too.
    pixels_ = std::move(levels[0]);
    for (int i = 0; i < MipLevels; ++i) {
        mips_[i] = std::move(levels[i + 1]);
    }
    fresh_ = false;
    ++version_;
    // Set after the increment, so the levels just read count as current and MakeMipmaps does not
    // compute them again.
    mipsVersion_ = version_;
    return true;
}

void SpriteAtlas::WriteCache(std::uint64_t key) {
    MakeMipmaps();
    std::string body;
    // Each level has a quarter of the bytes of the one before, so all of them together stay near
    // 4/3 of the first; the rest is room for the height.
    body.reserve(pixels_.size() * 4 / 3 + 64);
    CacheFile::Put(body, static_cast<std::int32_t>(height_));
    for (int i = 0; i <= MipLevels; ++i) {
        const std::vector<std::uint8_t>& level = i == 0 ? pixels_ : mips_[i - 1];
        CacheFile::Put(body, level.data(), level.size());
    }
    CacheFile::Write(cacheFile_, "sprite atlas", key, body);
}

// Halves each level from the one before. Working only when asked means that many repaints in a row
// cost one rebuild.
void SpriteAtlas::MakeMipmaps() {
    if (mipsVersion_ == version_) {
        return;
    }
    const std::uint8_t* level = pixels_.data();
    for (int i = 1; i <= MipLevels; ++i) {
        HalveImage(level, LevelWidth(i - 1), LevelHeight(i - 1), mips_[i - 1]);
        level = mips_[i - 1].data();
    }
    mipsVersion_ = version_;
}

// Numbers outside the range are clamped: 0 or less gives the full image, and too large a number
// the smallest level.
const std::vector<std::uint8_t>& SpriteAtlas::Level(int level) {
    if (level <= 0) {
        return pixels_;
    }
    MakeMipmaps();
    return mips_[std::min(level, MipLevels) - 1];
}

// Needs e.sprite to have its place already. The generator paints a separate image, which is then
// copied in with its edges repeated over the padding.
void SpriteAtlas::Paint(const std::string& name, Entry& e) {
    SpriteImage image(e.width, e.height, glyphs_.get());
    try {
        e.generate(image);
    } catch (const std::exception& ex) {
        // A picture that cannot be painted (a font file gone) still shows as a plain shape.
        Scene::Log::Error("sprite '" + name + "' could not be painted: " + ex.what());
        // A new image drops whatever was painted before the exception. It gets no rasterizer, and
        // only the shape is filled, so no font is needed.
        image = SpriteImage(e.width, e.height, nullptr);
        SpriteRecipe plain = StandIn(name);
        image.FillShape(plain.shape, plain.color);
    }
    const Sprite& s = e.sprite;
    for (int y = -Padding; y < s.height + Padding; ++y) {
        for (int x = -Padding; x < s.width + Padding; ++x) {
            // The clamp repeats the edge: x from -4 to -1 reads column 0. Allocate starts sprites
            // at least Padding from the texture's sides, so the target stays inside.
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
    fresh_ = false;
    ++version_;
}

// Fills rows from left to right, each as high as its tallest slot. After the 16 texel white slot,
// a 32x20 sprite takes a 40x28 slot, lands at 20,4 and moves the cursor to 56.
SpriteAtlas::Sprite SpriteAtlas::Allocate(const std::string& name, int width, int height) {
    const int slotW = AlignUp(width + 2 * Padding);
    const int slotH = AlignUp(height + 2 * Padding);
    if (cursorX_ + slotW > Width) {
        cursorY_ += rowHeight_;
        cursorX_ = 0;
        rowHeight_ = 0;
    }
    if (cursorY_ + slotH > height_) {
        // Doubles until the slot fits: a 28 high slot at row 240 ends at 268, so 256 becomes 512.
        // The limit is checked before height_ or pixels_ change.
        int grown = height_;
        while (cursorY_ + slotH > grown) {
            grown *= 2;
        }
        if (grown > MaxHeight) {
            throw std::runtime_error("the sprite atlas is full: no room for sprite '" + name + "' (" +
                                     std::to_string(width) + "x" + std::to_string(height) + " pixels)");
        }
        height_ = grown;
        // The width is fixed, so new clear rows are appended and existing texels stay where they
        // are. Their v coordinates do shrink, so those taken earlier no longer fit.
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
    // Comes before height_ is read, since placing the sprite may make the atlas taller.
    const Sprite& s = Resolve(name);
    const float w = static_cast<float>(Width);
    const float h = static_cast<float>(height_);
    return Rect{static_cast<float>(s.x) / w, static_cast<float>(s.y) / h, static_cast<float>(s.width) / w,
                static_cast<float>(s.height) / h};
}

// Points at the middle of the block, far from other texels. It depends on the height: v is 8/256
// at first and 8/512 after one doubling, so ask again when the atlas has grown.
Scene::Vector2 SpriteAtlas::WhiteUV() const {
    return {(static_cast<float>(white_.x) + WhiteSide * 0.5f) / static_cast<float>(Width),
            (static_cast<float>(white_.y) + WhiteSide * 0.5f) / static_cast<float>(height_)};
}

}  // namespace Engine::UIDraw

#pragma once
// Named sprites painted into one texture at start-up: the pictures Image widgets show and the
// inline sprites of rich text. The game adds its names with recipes (or generators of its
// own); painting waits until a sprite is first needed or Build is called, so a run without a
// window never paints. A name nobody added gets a stand-in (a neutral rounded square with the
// name's first letter) and one debug line, so nothing is ever missing from the picture.
//
// Pixels are straight RGBA8, row 0 at the top; texture coordinates have v growing downwards.
// Sprites keep their place when the atlas grows (it only grows downwards), but their texture
// coordinates change with its height: ask again after anything was added.
//
// With a cache file set, the first Build of a fresh atlas whose sprites are all keyed (every
// recipe is; a generator when given a key) reads its pixels and mipmaps from that file when
// the file was written for the same sprites, and writes it after painting otherwise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Rect.h"
#include "Engine/UIDraw/GlyphRasterizer.h"
#include "Engine/UIDraw/SpriteImage.h"
#include "Engine/UIDraw/SpriteRecipe.h"

namespace Engine::UIDraw {

class SpriteAtlas {
public:
    using Generator = std::function<void(SpriteImage& image)>;

    // A painted sprite's place in the atlas, in pixels from its top-left corner.
    struct Sprite {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int border = 0;  // sliced edge width, sprite pixels; 0 draws it whole
        bool standIn = false;
    };

    static constexpr int Width = 1024;
    static constexpr int MaxHeight = 8192;
    static constexpr int MaxSpriteSide = 512;  // with its padding, a sprite always fits a row
    // The smallest mipmap level: the atlas keeps 4 pixels between sprites, which is one texel at
    // a quarter of the size.
    static constexpr int MipLevels = 2;

    SpriteAtlas();  // labels in DejaVu from the system's font folder
    explicit SpriteAtlas(std::unique_ptr<GlyphRasterizer> glyphs);

    // The atlas the UI of `scene` draws from, kept by the scene. The game adds its sprites there
    // when it builds the scene.
    static SpriteAtlas& Of(Scene::Scene& scene);

    // Adding a name again replaces its picture. Throws std::invalid_argument, naming the sprite,
    // for an empty name or a side outside 1..MaxSpriteSide.
    void Add(const std::string& name, const SpriteRecipe& recipe);
    // `cacheKey` names what the generator paints (change it when its code changes); 0 keeps the
    // atlas from being cached while the sprite is in it.
    void Add(const std::string& name, int width, int height, Generator generate, int border = 0,
             std::uint64_t cacheKey = 0);
    void Add(const std::vector<std::pair<std::string, SpriteRecipe>>& recipes);
    // Added, or already stood in for.
    bool Has(const std::string& name) const;

    // The sprite, painted now if it was not yet; an unknown name gets its stand-in. Throws
    // std::runtime_error naming the sprite when the atlas is full.
    const Sprite& Resolve(const std::string& name);
    // Its texture rectangle (x, y: top-left corner; width, height), 0..1.
    UI::Rect UV(const std::string& name);
    // Paints every sprite added and not yet painted.
    void Build();
    // Forgets every sprite (a new level, a test).
    void Clear();
    // Where the painted atlas is kept between runs; empty (the default) for no cache. A file
    // that is missing, unreadable or made for other sprites is painted over, never an error.
    void SetCacheFile(std::string path);
    // Whether the last Build took its pixels from the cache file.
    bool LoadedFromCache() const { return loadedFromCache_; }
    // A mipmap level's RGBA8 pixels: 0 is Pixels(), each further one half the size of the one
    // before (each pixel the mean of the 2x2 it covers), up to MipLevels.
    const std::vector<std::uint8_t>& Level(int level);
    static int LevelWidth(int level) { return std::max(Width >> level, 1); }
    int LevelHeight(int level) const { return std::max(height_ >> level, 1); }

    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Changes whenever the pixels do, so a texture knows when to load them again.
    std::uint64_t Version() const { return version_; }
    // A texture coordinate inside an opaque white block, for plain colour.
    Scene::Vector2 WhiteUV() const;
    // The recipe a name without a sprite is drawn with.
    static SpriteRecipe StandIn(const std::string& name);

private:
    struct Entry {
        Generator generate;
        int width = 0;
        int height = 0;
        int border = 0;
        bool painted = false;
        std::uint64_t key = 0;  // what paints it; 0 when unknown
        Sprite sprite;
    };

    void Put(const std::string& name, Entry entry);
    void Paint(const std::string& name, Entry& entry);
    // A free place for a picture of this size (padding included), growing the atlas if needed.
    Sprite Allocate(const std::string& name, int width, int height);
    void Reserve();
    void MakeMipmaps();
    // What the sprites still to paint would make on a fresh atlas; 0 when it cannot be cached.
    std::uint64_t CacheKey(const std::vector<std::string>& names) const;
    bool ReadCache(std::uint64_t key, const std::vector<std::string>& names);
    void WriteCache(std::uint64_t key);

    std::unique_ptr<GlyphRasterizer> glyphs_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::uint8_t> pixels_;
    int height_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
    int rowHeight_ = 0;
    Sprite white_;
    std::uint64_t version_ = 0;
    bool unpainted_ = false;  // something added waits for Build
    bool fresh_ = true;       // nothing painted since Reserve
    std::string cacheFile_;
    bool loadedFromCache_ = false;
    std::vector<std::uint8_t> mips_[MipLevels];
    std::uint64_t mipsVersion_ = 0;
};

}  // namespace Engine::UIDraw

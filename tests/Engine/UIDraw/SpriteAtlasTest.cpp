/*
 * Checks how SpriteAtlas paints, places, caches and replaces named sprites, and how SpriteImage
 * paints strokes. A sprite is handed in by Add, as a recipe or as a generator function, and gets
 * its place and pixels by the time Resolve, UV or Build has run. The tests then read the atlas's
 * bytes back through At, relative to the sprite's corner. The cache tests share one fixture whose
 * Fill describes the same three sprites each time, so a later atlas can pick up the file an
 * earlier one wrote. Log::Capture has to be alive before the call whose messages a test counts.
 */
#include "Engine/UIDraw/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "Engine/Scene/Log.h"
#include "Engine/UIDraw/CacheFile.h"
#include "Engine/UIDraw/SpriteImage.h"
#include "TestFiles.h"

using namespace Engine::UI;
using namespace Engine::UIDraw;
using Engine::Scene::Log;
using Engine::Scene::Vector4;

namespace {

// A pixel of the atlas, 0..255 per channel, `x` and `y` from the sprite's top-left corner.
struct Rgba {
    // Wider than the bytes they come from, so a difference such as r - b can go below zero and a
    // failure message prints numbers instead of characters.
    int r, g, b, a;
};
// Takes the bytes as rows of Width pixels, four bytes each, top row first. The sums are made in
// int before the cast, so x and y may reach outside the sprite into its padding: for a sprite at y
// = 20, a y of -2 reads row 18. The sum itself must stay inside the atlas.
Rgba At(const SpriteAtlas& atlas, const SpriteAtlas::Sprite& s, int x, int y) {
    const std::uint8_t* p = &atlas.Pixels()[(static_cast<std::size_t>(s.y + y) * SpriteAtlas::Width +
                                             static_cast<std::size_t>(s.x + x)) *
                                            4];
    return {p[0], p[1], p[2], p[3]};
}

// A cached atlas: a labelled recipe, a tall one that grows the atlas, and a keyed generator.
class SpriteAtlasCache : public ::testing::Test {
protected:
    // Each test starts with a folder of its own, so the first Fill finds no cache unless the test
    // puts one there.
    void SetUp() override {
        dir = Tests::FreshTestDir("tendril-atlas");
        file = (dir / "sprite-atlas.cache").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Adds the same sprites in the same order on each call, so two atlases filled with the same
    // badge colour agree on the cache's key. Another badge colour makes an existing file stale.
    // The path has to be set before Build, which reads or writes the file.
    void Fill(SpriteAtlas& atlas, const Vector4& badgeColor = Vector4(0.8f, 0.2f, 0.1f, 1.0f)) const {
        atlas.SetCacheFile(file);
        SpriteRecipe badge;
        badge.shape = SpriteShape::Shield;
        badge.color = badgeColor;
        badge.label = "7";
        atlas.Add("badge", badge);
        SpriteRecipe tall;
        tall.shape = SpriteShape::Pill;
        // 400 rows are more than the 256 the atlas starts with, so the cached picture is one that
        // has grown.
        tall.width = 300;
        tall.height = 400;
        atlas.Add("tall", tall);
        // What a generator paints cannot be told from its code, so the last argument, 42, gives
        // the cache a key for it. Without one the atlas is not cached, as the unkeyed test below
        // shows.
        atlas.Add(
            "ramp", 16, 16,
            [](SpriteImage& image) {
                for (int y = 0; y < image.Height(); ++y) {
                    for (int x = 0; x < image.Width(); ++x) {
                        // Sixteen columns run from 0 to 1 in steps of 1/15, so column 3 has red
                        // 0.2, byte 51. Columns that all differ would show up a picture shifted
                        // sideways.
                        image.SetPixel(x, y, Vector4(static_cast<float>(x) / 15.0f, 0, 1, 1));
                    }
                }
            },
            0, 42);
        atlas.Build();
    }
    // Pixels of every level and every sprite's place, compared between two atlases.
    static void ExpectSame(SpriteAtlas& a, SpriteAtlas& b) {
        // A different height would make the later comparisons meaningless, so the helper stops
        // here. ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(a.Height(), b.Height());
        // Runs up to and including MipLevels: level 0 is the full-size picture and the smaller
        // ones follow it.
        for (int level = 0; level <= SpriteAtlas::MipLevels; ++level) {
            // Compared with == inside EXPECT_TRUE, so a failure names the level and does not print
            // a whole level of bytes.
            EXPECT_TRUE(a.Level(level) == b.Level(level)) << "mipmap level " << level;
        }
        for (const char* name : {"badge", "tall", "ramp"}) {
            const Rect ua = a.UV(name);
            const Rect ub = b.UV(name);
            // Exact float comparison is right here: equal places divided by equal atlas sizes give
            // the same bits.
            EXPECT_TRUE(ua.x == ub.x && ua.y == ub.y && ua.width == ub.width && ua.height == ub.height)
                << name;
        }
    }

    std::filesystem::path dir;
    std::string file;
};

TEST_F(SpriteAtlasCache, ASecondBuildReadsTheCacheAndGivesTheSamePixelsAndPlaces) {
    SpriteAtlas painted;
    Fill(painted);
    // The folder was empty, so this atlas had to paint, and Build left the file behind for the
    // next one.
    EXPECT_FALSE(painted.LoadedFromCache());
    ASSERT_TRUE(std::filesystem::exists(file));
    // No temporary file may be left beside the cache once Build is done.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    SpriteAtlas cached;
    // Started after the first Fill, whose missing cache logs a debug line of its own. Only the
    // second Fill has to be silent.
    Log::Capture capture;
    Fill(cached);
    EXPECT_TRUE(cached.LoadedFromCache());
    EXPECT_TRUE(capture.Debugs().empty());
    ExpectSame(painted, cached);
    // Sprites added later are painted as usual.
    cached.Add("late", SpriteRecipe{});
    EXPECT_FALSE(cached.Resolve("late").standIn);
    EXPECT_GT(cached.Version(), 0u);
}

TEST_F(SpriteAtlasCache, AMissingDamagedOrStaleCacheIsPaintedOverWithOneDebugLine) {
    SpriteAtlas reference;  // painted, and writes the good file
    Fill(reference);
    // Read before the loop below starts replacing the file. The damaged variants are cut from
    // these bytes.
    const std::string good = Tests::FileText(file);
    std::string flipped = good;
    // Turns over a single bit in the middle. The size and the head of the file stay right, so only
    // a check of the contents can notice.
    flipped[flipped.size() / 2] ^= 0x10;
    std::uint64_t key = 0;
    std::memcpy(&key, good.data() + 8, sizeof key);  // after the file's tag
    // The earlier layout: an 8-byte tag, the 8-byte key, then the contents with no digest. The key
    // is the right one, so the file is turned down for its format and not for being stale. value()
    // throws if the good file cannot be read.
    const std::string older = std::string("tndrcac1", 8) +
                              std::string(reinterpret_cast<const char*>(&key), 8) +
                              CacheFile::Read(file, "sprite atlas", key).value();
    const struct {
        const char* what;
        std::string contents;  // empty: no file at all
        Vector4 badgeColor;
    } cases[] = {
        {"missing", "", Vector4(0.8f, 0.2f, 0.1f, 1.0f)},
        {"cut short", good.substr(0, good.size() / 2), Vector4(0.8f, 0.2f, 0.1f, 1.0f)},
        {"one byte too many", good + "x", Vector4(0.8f, 0.2f, 0.1f, 1.0f)},
        {"not a cache", std::string(good.size(), 'z'), Vector4(0.8f, 0.2f, 0.1f, 1.0f)},
        {"made for another badge", good, Vector4(0.1f, 0.2f, 0.8f, 1.0f)},
        {"a pixel changed", flipped, Vector4(0.8f, 0.2f, 0.1f, 1.0f)},
        {"written before cache files held a digest", older, Vector4(0.8f, 0.2f, 0.1f, 1.0f)},
    };
    // In each round the atlas must fall back to painting, log one debug line and leave a good file
    // for the next start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left a good cache here, which would make the "missing" case load it.
        std::filesystem::remove(file);
        if (!c.contents.empty()) {
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before Fill opens the file.
            std::ofstream(file, std::ios::binary) << c.contents;
        }
        SpriteAtlas atlas;
        Log::Capture capture;
        Fill(atlas, c.badgeColor);
        EXPECT_FALSE(atlas.LoadedFromCache());
        EXPECT_EQ(capture.Debugs().size(), 1u);
        EXPECT_TRUE(capture.Errors().empty());
        // The reference was painted with the red badge. The case with blue 0.8 paints another
        // picture and is left out of this comparison.
        if (c.badgeColor.b < 0.5f) {
            ExpectSame(reference, atlas);
        }
        // The file was written again, and the next start reads it.
        SpriteAtlas next;
        // Needs the same colour as the round's first Fill, or the key would differ and the new
        // file would count as stale.
        Fill(next, c.badgeColor);
        EXPECT_TRUE(next.LoadedFromCache());
        ExpectSame(atlas, next);
    }
}

// Things that are not an ordinary file of bounded size must be noticed before reading. Opening a
// FIFO for reading, for one, waits until something opens it for writing, and the test would hang.
TEST_F(SpriteAtlasCache, AFolderAFifoOrAnOversizedFileInItsPlaceIsTreatedAsMissing) {
    SpriteAtlas reference;
    Fill(reference);
    const std::string good = Tests::FileText(file);
    const struct {
        const char* what;
        std::function<void()> make;
        // False for the folder: it has something inside, stays where it is, and the next start
        // paints once more.
        bool replaced;  // by a good cache, read at the next start
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(std::filesystem::path(file) / "inside"); },
         false},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, true},
        {"a good cache grown past the bound",
         [&] {
             std::ofstream(file, std::ios::binary) << good;
             // One byte past the bound, the smallest size that is refused. The good bytes at the
             // front stay as they were.
             std::filesystem::resize_file(file, CacheFile::MaxBytes + 1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all and not remove, since the folder case is not empty and remove would throw on
        // it.
        std::filesystem::remove_all(file);
        // An ASSERT that fails inside a case's lambda returns from the lambda only, so the checks
        // below still run.
        c.make();
        SpriteAtlas atlas;
        Log::Capture capture;
        Fill(atlas);
        EXPECT_FALSE(atlas.LoadedFromCache());
        // Guards the [0] below. Just the first message is compared, so a case may log more, unlike
        // the test above, which wants exactly one.
        ASSERT_FALSE(capture.Debugs().empty());
        EXPECT_EQ(capture.Debugs()[0], "the sprite atlas cache " + file +
                                           " is not a regular file of at most 64 MiB; making it again");
        EXPECT_TRUE(capture.Errors().empty());
        ExpectSame(reference, atlas);
        SpriteAtlas next;
        Fill(next);
        EXPECT_EQ(next.LoadedFromCache(), c.replaced);
    }
    std::filesystem::remove_all(file);
}

TEST_F(SpriteAtlasCache, AnUnkeyedGeneratorKeepsTheAtlasOutOfTheCache) {
    SpriteAtlas atlas;
    atlas.SetCacheFile(file);
    // No key is given, so nothing could tell a later start whether this code still paints the same
    // picture. Build then writes no file.
    atlas.Add("code", 4, 4, [](SpriteImage& image) { image.SetPixel(0, 0, Vector4(1.0f)); });
    atlas.Build();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(atlas.LoadedFromCache());
}

TEST(SpriteAtlas, ARecipePaintsItsShapeOutlineAndLabel) {
    SpriteAtlas atlas;
    SpriteRecipe r;
    r.shape = SpriteShape::Circle;
    r.color = {0.0f, 0.0f, 1.0f, 1.0f};
    r.outline = 0.1f;  // 6.4 pixels of a 64-pixel sprite
    r.outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
    r.label = "\xE2\x98\x85";  // a star, in white
    atlas.Add("badge", r);
    ASSERT_TRUE(atlas.Has("badge"));
    const SpriteAtlas::Sprite& s = atlas.Resolve("badge");
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 64);
    EXPECT_FALSE(s.standIn);
    // (2, 2) lies about 42 pixels from the centre at (32, 32), well beyond a radius of 32.
    const Rgba corner = At(atlas, s, 2, 2);
    EXPECT_EQ(corner.a, 0) << "outside the circle";
    // With an outline 6.4 pixels wide, row 4 falls within it and row 12, checked next, is past it.
    const Rgba rim = At(atlas, s, 32, 4);
    EXPECT_TRUE(rim.r > 200 && rim.b < 60 && rim.a > 200) << "the outline at the top";
    const Rgba fill = At(atlas, s, 32, 12);
    EXPECT_TRUE(fill.b > 200 && fill.r < 60 && fill.a == 255) << "the fill inside the outline";
    // The star's ink is centred: white in the middle, balanced left and right.
    const Rgba middle = At(atlas, s, 32, 32);
    EXPECT_TRUE(middle.r > 200 && middle.g > 200 && middle.b > 200)
        << middle.r << "," << middle.g << "," << middle.b;
    int left = 0;
    int right = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Rgba p = At(atlas, s, x, y);
            // The outline is pure red and the fill pure blue, so a green value this high can only
            // come from the white star.
            if (p.g > 128) {
                (x < 32 ? left : right) += 1;
            }
        }
    }
    EXPECT_GT(left, 150);
    // The allowed difference is a tenth of the left count, in whole pixels: 300 on the left allows
    // 270 to 330 on the right.
    EXPECT_NEAR(left, right, left / 10);
}

TEST(SpriteAtlas, AnUnknownNameGetsAStandInWithItsFirstLetterAndOneDebugLine) {
    SpriteAtlas atlas;
    Log::Capture capture;
    EXPECT_FALSE(atlas.Has("stat_damage"));
    const SpriteAtlas::Sprite& s = atlas.Resolve("stat_damage");
    atlas.Resolve("stat_damage");
    atlas.UV("stat_damage");
    EXPECT_EQ(capture.Debugs(),
              std::vector<std::string>{"no sprite named 'stat_damage' in the atlas; drawing a stand-in"});
    EXPECT_TRUE(atlas.Has("stat_damage"));
    EXPECT_TRUE(s.standIn);
    EXPECT_TRUE(capture.Errors().empty());
    // A neutral grey square with a white letter in the middle.
    const Rgba fill = At(atlas, s, 10, 32);
    // Column 10 is left of the block searched for the letter, so this reads the plain square.
    EXPECT_TRUE(std::abs(fill.r - fill.b) < 40 && fill.a == 255 && fill.r > 80 && fill.r < 160);
    int white = 0;
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            const Rgba p = At(atlas, s, x, y);
            // The whole && chain is the condition of ?:, so each near-white pixel adds one.
            white += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100) << "the letter S";
}

TEST(SpriteAtlas, GeneratorsPaintTopRowFirstAndEdgesAreRepeatedIntoThePadding) {
    SpriteAtlas atlas;
    // The top row is opaque red and the rest half-transparent green, so a picture turned upside
    // down or a wrong padding row shows at once.
    atlas.Add("stripes", 8, 4, [](SpriteImage& image) {
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                image.SetPixel(x, y, y == 0 ? Vector4(1, 0, 0, 1) : Vector4(0, 1, 0, 0.5f));
            }
        }
    });
    const SpriteAtlas::Sprite& s = atlas.Resolve("stripes");
    const Rgba top = At(atlas, s, 3, 0);
    EXPECT_TRUE(top.r == 255 && top.g == 0 && top.a == 255);
    const Rgba below = At(atlas, s, 3, 3);
    // Alpha 0.5 becomes byte 128: 0.5 * 255 is 127.5, rounded up.
    EXPECT_TRUE(below.r == 0 && below.g == 255 && below.a == 128);
    const Rgba above = At(atlas, s, 3, -2);  // padding above the top row
    EXPECT_TRUE(above.r == 255 && above.a == 255);
    // The last column is 7, so column 10 is the third pixel of padding.
    const Rgba beside = At(atlas, s, 10, 3);  // padding right of the last column
    EXPECT_TRUE(beside.g == 255 && beside.a == 128);
    // The texture rectangle is the sprite's place over the atlas's size.
    const Rect uv = atlas.UV("stripes");
    EXPECT_FLOAT_EQ(uv.x, static_cast<float>(s.x) / SpriteAtlas::Width);
    // Divides by the height at the time of the call, so a UV taken before the atlas grows no
    // longer fits afterwards.
    EXPECT_FLOAT_EQ(uv.height, 4.0f / static_cast<float>(atlas.Height()));
}

TEST(SpriteAtlas, GrowingKeepsEverySpriteInPlaceAndSpritesNeverOverlap) {
    SpriteAtlas atlas;
    auto solid = [](int i) {
        // Red i / 255 is stored as byte i, so each sprite can be told from the others by its red
        // value alone.
        return [i](SpriteImage& image) {
            for (int y = 0; y < image.Height(); ++y) {
                for (int x = 0; x < image.Width(); ++x) {
                    image.SetPixel(x, y, Vector4(static_cast<float>(i) / 255.0f, 0, 0, 1));
                }
            }
        };
    };
    for (int i = 0; i < 60; ++i) {
        atlas.Add("s" + std::to_string(i), 100 + i, 90, solid(i));
    }
    // Copies, not references: they hold the places as first given, to compare with once the atlas
    // has grown.
    std::vector<SpriteAtlas::Sprite> first;
    for (int i = 0; i < 60; ++i) {
        first.push_back(atlas.Resolve("s" + std::to_string(i)));
    }
    EXPECT_GT(atlas.Height(), 256) << "60 sprites of about 100 x 100 need more than the first 256 rows";
    for (int i = 0; i < 60; ++i) {
        const SpriteAtlas::Sprite& s = atlas.Resolve("s" + std::to_string(i));
        EXPECT_EQ(s.x, first[static_cast<std::size_t>(i)].x);
        EXPECT_EQ(s.y, first[static_cast<std::size_t>(i)].y);
        EXPECT_LE(s.x + s.width, SpriteAtlas::Width);
        EXPECT_LE(s.y + s.height, atlas.Height());
        // Its own colour in every corner: no neighbour painted over it.
        for (const auto& [x, y] :
             {std::pair{0, 0}, {s.width - 1, 0}, {0, s.height - 1}, {s.width - 1, s.height - 1}}) {
            // Corners are where a neighbour placed too close, or its padding, would show first.
            EXPECT_EQ(At(atlas, s, x, y).r, i) << "sprite " << i << " at " << x << "," << y;
        }
    }
}

TEST(SpriteAtlas, AddingANameAgainRepaintsItAndChangesTheVersion) {
    SpriteAtlas atlas;
    SpriteRecipe r;
    r.shape = SpriteShape::Square;
    r.color = {1, 0, 0, 1};
    atlas.Add("flag", r);
    // A copy on purpose, as a reference could show the repainted sprite and make the comparison
    // below empty.
    const SpriteAtlas::Sprite before = atlas.Resolve("flag");
    const auto version = atlas.Version();
    r.color = {0, 1, 0, 1};
    atlas.Add("flag", r);
    const SpriteAtlas::Sprite& after = atlas.Resolve("flag");
    EXPECT_EQ(after.x, before.x) << "the same size keeps its place";
    EXPECT_EQ(At(atlas, after, 5, 5).g, 255);
    // The version is how a holder of the pixels can tell that they changed although the sprite's
    // place did not.
    EXPECT_NE(atlas.Version(), version);
}

TEST(SpriteAtlas, BadSpritesAreRefusedByNameAndAFailingPictureIsLoggedAndDrawnPlain) {
    SpriteAtlas atlas;
    try {
        // 600 is over the limit of 512. Add itself throws, and the name stays unknown, as Has
        // shows below.
        atlas.Add("huge", 600, 10, [](SpriteImage&) {});
        FAIL() << "a sprite wider than any row";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "sprite 'huge' must be 1..512 pixels on each side, got 600x10");
    }
    EXPECT_THROW(atlas.Add("", SpriteRecipe{}), std::invalid_argument);
    EXPECT_FALSE(atlas.Has("huge"));

    Log::Capture capture;
    // The exception must not reach the caller. It becomes one error line with the sprite's name,
    // and the sprite still gets drawable pixels.
    atlas.Add("broken", 16, 16, [](SpriteImage&) { throw std::runtime_error("cannot open the font x.ttf"); });
    const SpriteAtlas::Sprite& s = atlas.Resolve("broken");
    EXPECT_EQ(capture.Errors(),
              std::vector<std::string>{"sprite 'broken' could not be painted: cannot open the font x.ttf"});
    EXPECT_EQ(At(atlas, s, 8, 8).a, 255) << "a plain stand-in shape";
}

// Fifteen rows of 520 use 7800 of the 8192 pixels, and the 392 left are too few for another 512.
TEST(SpriteAtlas, AFullAtlasSaysWhichSpriteFoundNoRoom) {
    SpriteAtlas atlas;
    // One 512-pixel sprite per row of 520: fifteen rows fit in 8192.
    for (int i = 0; i < 15; ++i) {
        atlas.Add("big" + std::to_string(i), 512, 512, [](SpriteImage&) {});
        atlas.Resolve("big" + std::to_string(i));
    }
    // Outside the try because adding a name takes no room yet. Resolve looks for the place and
    // throws.
    atlas.Add("last", 512, 512, [](SpriteImage&) {});
    try {
        atlas.Resolve("last");
        FAIL() << "no room left";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the sprite atlas is full: no room for sprite 'last' (512x512 pixels)");
    }
    // The atlas has grown to its limit before it gives up.
    EXPECT_EQ(atlas.Height(), SpriteAtlas::MaxHeight);
}

}  // namespace

TEST(SpriteImage, StrokesPaintAPictureRingedByOneOutlineOverTheBackground) {
    SpriteRecipe recipe;
    // No base shape, so the strokes and their outline are the only things painted and the corner
    // stays clear.
    recipe.shape = SpriteShape::None;
    recipe.strokeOutline = 0.1f;
    // A red bar across the middle and a blue disc overlapping its right end.
    SpriteStroke bar;
    bar.kind = SpriteStroke::Kind::Segment;
    bar.points = {{-0.6f, 0.0f}, {0.3f, 0.0f}};
    bar.width = 0.1f;
    bar.color = {1, 0, 0, 1};
    SpriteStroke disc;
    disc.kind = SpriteStroke::Kind::Ellipse;
    // The centre, then two half axes as offsets from it: a radius of 0.25 both ways covers x from
    // 0.15 to 0.65, over the bar's end at 0.3.
    disc.points = {{0.4f, 0.0f}, {0.25f, 0.0f}, {0.0f, 0.25f}};
    disc.color = {0, 0, 1, 1};
    recipe.strokes = {bar, disc};
    SpriteImage image(64, 64);
    image.Paint(recipe);
    // Picture coordinates -1..1 map onto 64 pixels, y up.
    auto at = [&](float x, float y) {
        // For example (-0.3, 0.16) gives column 22 (0.7 * 32 = 22.4) and row 26 (0.84 * 32 =
        // 26.88). x must stay below 1 and y above -1, or the index would be 64, one past the last.
        return image.Pixel(static_cast<int>((x + 1.0f) * 32.0f), static_cast<int>((1.0f - y) * 32.0f));
    };
    EXPECT_EQ(at(-0.3f, 0.0f), Vector4(1, 0, 0, 1)) << "inside the bar";
    EXPECT_EQ(at(0.4f, 0.0f), Vector4(0, 0, 1, 1)) << "the disc, painted later, on top";
    // Just above the bar and clear of the disc. It must be nearly opaque but not red, so it
    // belongs to the outline.
    const auto ring = at(-0.3f, 0.16f);
    EXPECT_GT(ring.a, 0.9f) << "the outline around the bar";
    EXPECT_LT(ring.r, 0.2f);
    EXPECT_EQ(at(-0.9f, 0.9f).a, 0.0f) << "nothing in the corner";
}

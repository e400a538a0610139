/*
 * Checks the font atlas in two parts. The plain tests share one atlas and look at its metrics, its
 * choice of bake size, its coverage and its error for an unreadable font. The FontAtlasCache tests
 * copy the fonts to a folder, let one atlas bake and write the cache, then build further atlases
 * on the same paths and see whether they load it or bake again. Forged takes a written cache
 * apart, lets a case change it and packs it again, so bodies with bad values can be tried as well
 * as damaged files.
 */
#include "Engine/UIDraw/FontAtlas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "Engine/Scene/Log.h"
#include "Engine/UIDraw/CacheFile.h"
#include "Engine/UIDraw/GlyphRasterizer.h"
#include "Engine/UIDraw/Utf8.h"
#include "TestFiles.h"

using namespace Engine::UI;
using namespace Engine::UIDraw;
using Engine::Scene::Log;

namespace {

// Baking every face takes a moment: the tests share one.
const FontAtlas& Fonts() {
    // Built on the first call and kept until the program ends, so the reference stays good in
    // every test.
    static const FontAtlas fonts;
    return fonts;
}

// Adds up the advances alone, in units of the font size.
float Width(const FontAtlas& f, bool bold, const char* text) {
    float w = 0.0f;
    for (const char32_t c : Utf8::Decode(text)) {
        w += f.Advance(bold, c);
    }
    return w;
}

TEST(FontAtlas, MetricsAreTheFacesOwnInUnitsOfTheFontSize) {
    const FontAtlas& f = Fonts();
    for (const bool bold : {false, true}) {
        EXPECT_NEAR(f.Ascent(bold) + f.Descent(bold), f.LineHeight(bold), 0.05f) << "a line holds the glyphs";
        EXPECT_GT(f.Ascent(bold), 3.0f * f.Descent(bold));
        EXPECT_GT(f.Advance(bold, U'W'), 2.0f * f.Advance(bold, U'i')) << "proportional, not monospaced";
    }
    // If the bold face were the regular one under another name, the widths would be equal and the
    // 5 percent margin would fail.
    EXPECT_GT(Width(f, true, "Damage 1234"), Width(f, false, "Damage 1234") * 1.05f)
        << "the bold face is its own";
}

TEST(FontAtlas, EachLabelIsDrawnFromTheSmallestBakeAtLeastAboutAsTallAsItAppears) {
    struct Case {
        float pixels;
        float bake;
    };
    // A bake may be enlarged a little before the next one is taken: 15 pixels still use 14, but 16
    // go to 20. Past the largest bake there is nothing to step up to, so 300 stays at 80.
    const Case cases[] = {{4, 14},  {14, 14}, {15, 14}, {16, 20}, {28, 28},
                          {30, 28}, {60, 56}, {70, 80}, {300, 80}};
    for (const Case& c : cases) {
        EXPECT_EQ(FontAtlas::BakeFor(c.pixels), c.bake) << c.pixels << " pixels";
    }
    // One glyph from two bakes: the same box in font-size units, a different picture.
    GlyphQuad small;
    GlyphQuad large;
    ASSERT_TRUE(Fonts().Glyph(false, 14.0f, U'A', small));
    ASSERT_TRUE(Fonts().Glyph(false, 80.0f, U'A', large));
    // One texel of the 14 pixel bake is 1/14, about 0.07 of the font size, so the tolerance allows
    // the small box to be off by about one texel.
    EXPECT_NEAR(small.box.height, large.box.height, 0.08f);
    EXPECT_NEAR(large.box.y, 0.0f, 0.02f) << "A stands on the baseline";
    EXPECT_NEAR(large.box.height, 0.63f, 0.06f) << "the capital height of DejaVu Sans";
    EXPECT_NE(small.uvMin.x, large.uvMin.x);
    // Both glyphs lie in the same texture, so the ratio of their texture widths is the ratio of
    // their widths in texels: about 80 / 14, or 5.7. The wide tolerance leaves room for
    // whole-texel widths in the small bake.
    const float texelsWide = (large.uvMax.x - large.uvMin.x) / (small.uvMax.x - small.uvMin.x);
    EXPECT_NEAR(texelsWide, 80.0f / 14.0f, 1.5f);
}

TEST(FontAtlas, TheSymbolsBeyondLatin1AreBakedAndOthersMeasureAsTheStandIn) {
    const FontAtlas& f = Fonts();
    for (const char32_t c : {U'\u00E9', U'\u2014', U'\u2026', U'\u2192', U'\u2212', U'\u2605', U'\u2665'}) {
        EXPECT_TRUE(f.Covers(c)) << static_cast<unsigned>(c);
    }
    EXPECT_FALSE(f.Covers(U'\u4E00'));
    EXPECT_EQ(f.Advance(false, U'\u4E00'), f.Advance(false, U'?'));
    GlyphQuad space;
    // Glyph returning false means nothing to draw, not a missing character; the advance must still
    // move the pen.
    EXPECT_FALSE(f.Glyph(false, 20.0f, U' ', space)) << "a space leaves no ink";
    EXPECT_GT(f.Advance(false, U' '), 0.2f);
}

TEST(FontAtlas, AMissingFontFileIsNamed) {
    try {
        FontAtlas missing("/nonexistent/Sans.ttf", "/nonexistent/Sans-Bold.ttf");
        FAIL() << "no such font";
    } catch (const std::runtime_error& e) {
        // Neither path exists, and the message names the regular face.
        EXPECT_STREQ(e.what(), "cannot read the font /nonexistent/Sans.ttf");
    }
}

// A cache's body as the atlas lays it out: the texture, then each bake's metrics and glyphs.
struct CachedGlyph {
    std::uint32_t codepoint, visible;
    float advance, x0, y0, x1, y1, u0, v0, u1, v1;
};
// Two integers and nine floats of 4 bytes each make 44 with no padding. Forged copies whole arrays
// of these as raw bytes, so any other size would shift every glyph after the first.
static_assert(sizeof(CachedGlyph) == 44);
// In the file the four values are followed by a glyph count and then the glyphs, so a face is read
// and written field by field.
struct CachedFace {
    float size, ascent, descent;
    std::uint32_t fallback;
    std::vector<CachedGlyph> glyphs;

    // Returns a reference so that a case can edit the glyph in place, and throws when it is
    // absent, so no case passes with nothing changed.
    CachedGlyph& Of(char32_t c) {
        for (CachedGlyph& g : glyphs) {
            if (g.codepoint == c) {
                return g;
            }
        }
        throw std::logic_error("no such glyph");
    }
};
struct CachedBake {
    std::int32_t width = 0, height = 0;
    std::vector<char> pixels;
    std::vector<CachedFace> faces;
};

// Copies of the faces in a folder of the test's own, so a test can change them, and the cache
// file beside them.
class FontAtlasCache : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Tests::FreshTestDir("tendril-fonts");
        regular = (dir / "Sans.ttf").string();
        bold = (dir / "Sans-Bold.ttf").string();
        std::filesystem::copy_file(GlyphRasterizer::DefaultPath(false), regular);
        std::filesystem::copy_file(GlyphRasterizer::DefaultPath(true), bold);
        // Only the path is set here; the file does not exist until the first atlas writes it.
        file = (dir / "font-atlas.cache").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The texture and what the layout and the drawing read of a few characters.
    static void ExpectSame(const FontAtlas& a, const FontAtlas& b) {
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        EXPECT_TRUE(a.Pixels() == b.Pixels());
        for (const bool bold : {false, true}) {
            EXPECT_EQ(a.Ascent(bold), b.Ascent(bold));
            EXPECT_EQ(a.Descent(bold), b.Descent(bold));
            // A plain letter, one that reaches below the baseline, a space with no ink, a symbol
            // beyond Latin-1 and a character the fonts do not cover.
            for (const char32_t c : {U'A', U'g', U' ', U'\u2605', U'\u4E00'}) {
                EXPECT_EQ(a.Advance(bold, c), b.Advance(bold, c)) << static_cast<unsigned>(c);
                EXPECT_EQ(a.Covers(c), b.Covers(c)) << static_cast<unsigned>(c);
                for (const float size : FontAtlas::BakeSizes()) {
                    GlyphQuad qa;
                    GlyphQuad qb;
                    ASSERT_EQ(a.Glyph(bold, size, c, qa), b.Glyph(bold, size, c, qb));
                    EXPECT_TRUE(qa.box.x == qb.box.x && qa.box.y == qb.box.y &&
                                qa.box.width == qb.box.width && qa.box.height == qb.box.height &&
                                qa.uvMin.x == qb.uvMin.x && qa.uvMin.y == qb.uvMin.y &&
                                qa.uvMax.x == qb.uvMax.x && qa.uvMax.y == qb.uvMax.y)
                        << static_cast<unsigned>(c) << " at " << size << " pixels";
                }
            }
        }
    }

    // The text of a cache file the atlas could have written, but with its body changed by
    // `forge`; `good` is the text of one it wrote.
    std::string Forged(const std::string& good, const std::function<void(CachedBake&)>& forge) const {
        std::uint64_t key = 0;
        // Taking the key from the good file makes the forged one belong to the same fonts, so it
        // cannot be turned down merely as stale.
        std::memcpy(&key, good.data() + 8, sizeof key);  // after the file's tag
        const std::string scratch = (dir / "forged.cache").string();
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before it is read back.
        std::ofstream(scratch, std::ios::binary) << good;
        const std::optional<std::string> body = CacheFile::Read(scratch, "font atlas", key);
        CacheFile::Reader in(body.value());
        CachedBake bake;
        in.Take(bake.width);
        in.Take(bake.height);
        bake.pixels.resize(static_cast<std::size_t>(bake.width) * static_cast<std::size_t>(bake.height));
        in.Take(bake.pixels.data(), bake.pixels.size());
        // The body holds no count of faces; they simply run to its end.
        while (!in.AtEnd()) {
            CachedFace& face = bake.faces.emplace_back();
            std::uint32_t count = 0;
            in.Take(face.size);
            in.Take(face.ascent);
            in.Take(face.descent);
            in.Take(face.fallback);
            in.Take(count);
            face.glyphs.resize(count);
            in.Take(face.glyphs.data(), count * sizeof(CachedGlyph));
        }
        forge(bake);
        std::string forged;
        // The order and types here must mirror the reading above.
        CacheFile::Put(forged, bake.width);
        CacheFile::Put(forged, bake.height);
        CacheFile::Put(forged, bake.pixels.data(), bake.pixels.size());
        for (const CachedFace& face : bake.faces) {
            CacheFile::Put(forged, face.size);
            CacheFile::Put(forged, face.ascent);
            CacheFile::Put(forged, face.descent);
            CacheFile::Put(forged, face.fallback);
            // The count is taken after the change, so a face whose glyphs were cleared is written
            // with a consistent zero.
            CacheFile::Put(forged, static_cast<std::uint32_t>(face.glyphs.size()));
            CacheFile::Put(forged, face.glyphs.data(), face.glyphs.size() * sizeof(CachedGlyph));
        }
        // Written to the scratch file under the same key, so the cache at the fixture's own path
        // is left alone.
        CacheFile::Write(scratch, "font atlas", key, forged);
        return Tests::FileText(scratch);
    }

    std::filesystem::path dir;
    std::string regular;
    std::string bold;
    std::string file;
};

TEST_F(FontAtlasCache, ASecondAtlasReadsTheCacheAndGivesTheSameTextureAndGlyphs) {
    const FontAtlas baked(regular, bold, file);
    EXPECT_FALSE(baked.LoadedFromCache());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // Begun after the first atlas, so lines logged while baking are not counted against the cached
    // one.
    Log::Capture capture;
    const FontAtlas cached(regular, bold, file);
    EXPECT_TRUE(cached.LoadedFromCache());
    EXPECT_TRUE(capture.Debugs().empty());
    ExpectSame(baked, cached);
    // Fonts() was made from the default paths, so this also ties the cached copy to an atlas built
    // apart from this folder.
    ExpectSame(Fonts(), cached);
}

TEST_F(FontAtlasCache, AMissingDamagedOrStaleCacheIsBakedOverWithOneDebugLine) {
    // Serves twice: as the atlas each rebake must equal, and as the writer of the good cache the
    // cases are derived from.
    const FontAtlas reference(regular, bold, file);
    const std::string good = Tests::FileText(file);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x10;  // in the texture
    std::uint64_t key = 0;
    std::memcpy(&key, good.data() + 8, sizeof key);
    // Tag, key and body joined directly, with nothing between the key and the body. The explicit
    // length of 8 takes the key's raw bytes, zeros included.
    const std::string older = std::string("tndrcac1", 8) +
                              std::string(reinterpret_cast<const char*>(&key), 8) +
                              CacheFile::Read(file, "font atlas", key).value();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The whole table, forged files included, is built before the loop starts, so the last row's
    // change to the font cannot affect how any contents were made.
    const struct {
        const char* what;
        std::string contents;  // empty: no file at all
        bool fontChanged;
    } cases[] = {
        {"missing", "", false},
        {"cut short", good.substr(0, good.size() / 2), false},
        {"cut inside the glyphs", good.substr(0, good.size() - 10), false},
        {"one byte too many", good + "x", false},
        {"not a cache", std::string(good.size(), 'z'), false},
        {"a texel changed", flipped, false},
        {"written before cache files held a digest", older, false},
        // Whole and keyed, but not what a bake makes.
        {"an advance that is not a number",
         Forged(good, [&](CachedBake& b) { b.faces.back().Of('e').advance = nan; }), false},
        {"an endless ascent",
         Forged(good, [](CachedBake& b) { b.faces[0].ascent = std::numeric_limits<float>::infinity(); }),
         false},
        {"a glyph box far larger than its picture",
         Forged(good,
                [](CachedBake& b) {
                    CachedGlyph& g = b.faces[1].Of('A');
                    // Both far corners move 5000 font sizes out while the texture coordinates stay
                    // as they were.
                    g.x1 = g.x0 + 5000.0f;
                    g.y1 = g.y0 + 5000.0f;
                }),
         false},
        {"a glyph picture outside the texture",
         Forged(good,
                [](CachedBake& b) {
                    CachedGlyph& g = b.faces[2].Of('A');
                    // Moving both edges by a full texture width keeps the picture's size but puts
                    // it past the right side.
                    g.u0 += 1.0f;
                    g.u1 += 1.0f;
                }),
         false},
        {"a face with no glyphs", Forged(good, [](CachedBake& b) { b.faces[3].glyphs.clear(); }), false},
        // Last: it changes the font for good.
        {"made from another font file", good, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round ends with a good cache written again; without this the missing case would
        // depend on what was there before.
        std::filesystem::remove(file);
        if (!c.contents.empty()) {
            std::ofstream(file, std::ios::binary) << c.contents;
        }
        if (c.fontChanged) {
            // Only the time of the bold file moves, not its contents, so the old cache must be
            // refused yet the new bake still equals the reference.
            std::filesystem::last_write_time(bold,
                                             std::filesystem::last_write_time(bold) + std::chrono::hours(1));
        }
        Log::Capture capture;
        const FontAtlas atlas(regular, bold, file);
        EXPECT_FALSE(atlas.LoadedFromCache());
        // One line exactly: the rebake is reported, but not as an error. The count is read before
        // the next atlas is built.
        EXPECT_EQ(capture.Debugs().size(), 1u);
        EXPECT_TRUE(capture.Errors().empty());
        ExpectSame(reference, atlas);
        // The file was written again, and the next start reads it.
        const FontAtlas next(regular, bold, file);
        EXPECT_TRUE(next.LoadedFromCache());
    }
}

}  // namespace

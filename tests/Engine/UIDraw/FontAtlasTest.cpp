/*
 * Checks the baked font texture and its metrics, then the cache file that saves baking it again.
 * The first tests share one atlas of the default faces and compare proportions rather than exact
 * numbers. The cache tests work on copies of the font files in their own folder: they build an
 * atlas, spoil or keep the file it wrote, build another from the same paths, and compare texture,
 * metrics and glyphs. Whether an atlas was baked or read shows in LoadedFromCache and in the
 * captured debug lines.
 */
#include "Engine/UIDraw/FontAtlas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Engine/Scene/Log.h"
#include "Engine/UIDraw/GlyphRasterizer.h"
#include "Engine/UIDraw/Utf8.h"
#include "TestFiles.h"

using namespace Engine::UI;
using namespace Engine::UIDraw;
using Engine::Scene::Log;

namespace {

// Baking every face takes a moment: the tests share one.
const FontAtlas& Fonts() {
    // Built on the first call and const, so no test can change what the others see.
    static const FontAtlas fonts;
    return fonts;
}

// The sum of the advances, in units of the font size, so the result holds for any pixel size.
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
    EXPECT_GT(Width(f, true, "Damage 1234"), Width(f, false, "Damage 1234") * 1.05f)
        << "the bold face is its own";
}

TEST(FontAtlas, EachLabelIsDrawnFromTheSmallestBakeAtLeastAboutAsTallAsItAppears) {
    // A bake may be stretched a little before the next one is taken: 15 pixels from 14 is about 7
    // percent and stays, 16 is about 14 percent and moves on to 20. Sizes below the smallest bake
    // use 14, and sizes above the largest use 80.
    struct Case {
        float pixels;
        float bake;
    };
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
    // The tolerance of 0.08 is about one pixel at the 14-pixel bake.
    EXPECT_NEAR(small.box.height, large.box.height, 0.08f);
    EXPECT_NEAR(large.box.y, 0.0f, 0.02f) << "A stands on the baseline";
    EXPECT_NEAR(large.box.height, 0.63f, 0.06f) << "the capital height of DejaVu Sans";
    EXPECT_NE(small.uvMin.x, large.uvMin.x);
    // Both glyphs lie in the same texture, so its width cancels out and the ratio is that of their
    // pixel widths, about 80 / 14 = 5.7.
    const float texelsWide = (large.uvMax.x - large.uvMin.x) / (small.uvMax.x - small.uvMin.x);
    EXPECT_NEAR(texelsWide, 80.0f / 14.0f, 1.5f);
}

TEST(FontAtlas, TheSymbolsBeyondLatin1AreBakedAndOthersMeasureAsTheStandIn) {
    const FontAtlas& f = Fonts();
    for (const char32_t c : {U'\u00E9', U'\u2014', U'\u2026', U'\u2192', U'\u2212', U'\u2605', U'\u2665'}) {
        EXPECT_TRUE(f.Covers(c)) << static_cast<unsigned>(c);
    }
    // A character without a glyph is measured as the question mark, so the layout still leaves
    // room for it.
    EXPECT_FALSE(f.Covers(U'\u4E00'));
    EXPECT_EQ(f.Advance(false, U'\u4E00'), f.Advance(false, U'?'));
    GlyphQuad space;
    EXPECT_FALSE(f.Glyph(false, 20.0f, U' ', space)) << "a space leaves no ink";
    // Glyph returning false does not mean zero width: the layout must still advance over a space.
    EXPECT_GT(f.Advance(false, U' '), 0.2f);
}

TEST(FontAtlas, AMissingFontFileIsNamed) {
    try {
        // Neither file exists, and the message names the first one. FAIL returns from the test
        // instead of throwing, so the handler below cannot swallow it.
        FontAtlas missing("/nonexistent/Sans.ttf", "/nonexistent/Sans-Bold.ttf");
        FAIL() << "no such font";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot read the font /nonexistent/Sans.ttf");
    }
}

// Copies of the faces in a folder of the test's own, so a test can change them, and the cache
// file beside them.
class FontAtlasCache : public ::testing::Test {
protected:
    // Every atlas in these tests is built from these three paths. The faces are copied because one
    // test changes a font's modification time.
    void SetUp() override {
        dir = Tests::FreshTestDir("tendril-fonts");
        regular = (dir / "Sans.ttf").string();
        bold = (dir / "Sans-Bold.ttf").string();
        std::filesystem::copy_file(GlyphRasterizer::DefaultPath(false), regular);
        std::filesystem::copy_file(GlyphRasterizer::DefaultPath(true), bold);
        file = (dir / "font-atlas.cache").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The texture and what the layout and the drawing read of a few characters.
    static void ExpectSame(const FontAtlas& a, const FontAtlas& b) {
        // A failed ASSERT only leaves this helper, not the calling test; it stops the comparisons
        // that make no sense for textures of different sizes.
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        EXPECT_TRUE(a.Pixels() == b.Pixels());
        // This flag hides the fixture's path of the same name.
        for (const bool bold : {false, true}) {
            EXPECT_EQ(a.Ascent(bold), b.Ascent(bold));
            EXPECT_EQ(a.Descent(bold), b.Descent(bold));
            // Two letters with ink, the space without any, a symbol beyond Latin-1, and a
            // character the faces do not cover.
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

    std::filesystem::path dir;
    std::string regular;
    std::string bold;
    std::string file;
};

TEST_F(FontAtlasCache, ASecondAtlasReadsTheCacheAndGivesTheSameTextureAndGlyphs) {
    // No cache exists yet in the fresh folder, so the constructor bakes and also writes the file.
    const FontAtlas baked(regular, bold, file);
    EXPECT_FALSE(baked.LoadedFromCache());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // Capturing starts only now, because baking over a missing cache logs a debug line of its own.
    Log::Capture capture;
    const FontAtlas cached(regular, bold, file);
    EXPECT_TRUE(cached.LoadedFromCache());
    EXPECT_TRUE(capture.Debugs().empty());
    ExpectSame(baked, cached);
    // The same faces read from other paths must give the same result, so nothing in the texture
    // depends on where the fonts lie.
    ExpectSame(Fonts(), cached);
}

TEST_F(FontAtlasCache, AMissingDamagedOrStaleCacheIsBakedOverWithOneDebugLine) {
    // Stays in memory as the yardstick, since the file it wrote is replaced in each row.
    const FontAtlas reference(regular, bold, file);
    const std::string good = Tests::FileText(file);
    // The rows of z's and good bytes differ in kind: the z's have the right length but the wrong
    // contents, while the extra byte follows contents that are complete. The changed font comes
    // last because its new time stays and would make the good bytes stale for any later row.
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
        {"made from another font file", good, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a row would find the valid cache written by the row before.
        std::filesystem::remove(file);
        if (!c.contents.empty()) {
            std::ofstream(file, std::ios::binary) << c.contents;
        }
        // Only the modification time moves, not the bytes, so the cache must be refused while the
        // new bake still equals the reference.
        if (c.fontChanged) {
            std::filesystem::last_write_time(bold,
                                             std::filesystem::last_write_time(bold) + std::chrono::hours(1));
        }
        Log::Capture capture;
        const FontAtlas atlas(regular, bold, file);
        EXPECT_FALSE(atlas.LoadedFromCache());
        // A cache that cannot be used is no error: one debug line tells of it and the atlas is
        // baked.
        EXPECT_EQ(capture.Debugs().size(), 1u);
        EXPECT_TRUE(capture.Errors().empty());
        ExpectSame(reference, atlas);
        // The file was written again, and the next start reads it.
        const FontAtlas next(regular, bold, file);
        EXPECT_TRUE(next.LoadedFromCache());
    }
}

}  // namespace

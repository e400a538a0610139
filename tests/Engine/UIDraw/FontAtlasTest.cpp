#include "Engine/UIDraw/FontAtlas.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/UIDraw/Utf8.h"

using namespace Engine::UI;
using namespace Engine::UIDraw;

namespace {

// Baking every face takes a moment: the tests share one.
const FontAtlas& Fonts() {
    static const FontAtlas fonts;
    return fonts;
}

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
    EXPECT_NEAR(small.box.height, large.box.height, 0.08f);
    EXPECT_NEAR(large.box.y, 0.0f, 0.02f) << "A stands on the baseline";
    EXPECT_NEAR(large.box.height, 0.63f, 0.06f) << "the capital height of DejaVu Sans";
    EXPECT_NE(small.uvMin.x, large.uvMin.x);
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
    EXPECT_FALSE(f.Glyph(false, 20.0f, U' ', space)) << "a space leaves no ink";
    EXPECT_GT(f.Advance(false, U' '), 0.2f);
}

TEST(FontAtlas, AMissingFontFileIsNamed) {
    try {
        FontAtlas missing("/nonexistent/Sans.ttf", "/nonexistent/Sans-Bold.ttf");
        FAIL() << "no such font";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot read the font /nonexistent/Sans.ttf");
    }
}

}  // namespace

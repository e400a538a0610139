#include "Engine/UIDraw/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UIDraw/RichText.h"
#include "FakeFont.h"

using namespace Engine::UI;
using namespace Engine::UIDraw;
using Engine::Scene::Vector2;
using Engine::Scene::Vector4;

namespace {

// Font size 10 throughout: every character is 5 wide, the ascent 8, the descent 2.
TextLayout Lay(const std::string& text, Vector2 size, Text::Alignment alignment = Text::Alignment::Left,
               bool wrap = false, const UIFont* font = nullptr) {
    static const Testing::FakeFont plain;
    TextLayoutSettings s;
    s.fontSize = 10.0f;
    s.alignment = alignment;
    s.wrap = wrap;
    s.size = size;
    return TextLayout::Lay(RichText::Parse(text), font != nullptr ? *font : plain, s,
                           [](const std::string& name) { return name == "wide" ? 2.0f : 1.0f; });
}

// What each line shows, sprites as [name].
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines(static_cast<std::size_t>(layout.LineCount()));
    for (const TextPiece& p : layout.Pieces()) {
        lines[static_cast<std::size_t>(p.line)] +=
            p.kind == RichTextRun::Kind::Sprite ? "[" + p.text + "]" : p.text;
    }
    return lines;
}

TEST(TextLayout, EachLineIsAlignedInTheRectangleWithoutItsTrailingSpaces) {
    struct Case {
        const char* text;
        Text::Alignment alignment;
        float x;
    };
    const Case cases[] = {
        {"abcd", Text::Alignment::Left, 0.0f},    {"abcd", Text::Alignment::Center, 40.0f},
        {"abcd", Text::Alignment::Right, 80.0f},  {"ab   ", Text::Alignment::Center, 45.0f},
        {"ab   ", Text::Alignment::Right, 90.0f},
    };
    for (const Case& c : cases) {
        const TextLayout layout = Lay(c.text, {100, 30}, c.alignment);
        ASSERT_EQ(layout.LineCount(), 1) << c.text;
        EXPECT_FLOAT_EQ(layout.LineOrigins()[0].x, c.x) << c.text;
        EXPECT_FLOAT_EQ(layout.Pieces()[0].x, c.x) << c.text;
        // One line of 10 centred in 30: its top at 20, the baseline 8 below.
        EXPECT_FLOAT_EQ(layout.LineOrigins()[0].y, 12.0f) << c.text;
    }
}

TEST(TextLayout, LinesStackDownFromACentredBlockSharingTheirSpareHeight) {
    Testing::FakeFont spaced;
    spaced.lineHeight = 1.5f;  // 15 per line, 5 of it spare
    const TextLayout layout = Lay("one\ntwo\n\nfour", {100, 100}, Text::Alignment::Left, false, &spaced);
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"one", "two", "", "four"}));
    EXPECT_FLOAT_EQ(layout.LineHeight(), 15.0f);
    // Four lines of 15 centred in 100: the block's top at 80; each baseline lies half the spare
    // height (2.5) and the ascent (8) below its line's top.
    const float tops[] = {80.0f, 65.0f, 50.0f, 35.0f};
    for (int l = 0; l < 4; ++l) {
        EXPECT_FLOAT_EQ(layout.LineOrigins()[static_cast<std::size_t>(l)].y, tops[l] - 10.5f) << "line " << l;
    }
}

TEST(TextLayout, WrappingBreaksAtSpacesToFitTheWidth) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aa bb cc", 25.0f, true, {"aa bb", "cc"}},  // "aa bb" is exactly 25
        {"aa bb cc", 24.0f, true, {"aa", "bb", "cc"}},
        {"aa bb cc", 24.0f, false, {"aa bb cc"}},
        {"abcdefgh ij", 20.0f, true, {"abcdefgh", "ij"}},             // a long word runs over on its own line
        {"aa    bb", 12.0f, true, {"aa", "bb"}},                      // spaces at a wrap are swallowed
        {"aa\n  bb", 100.0f, true, {"aa", "  bb"}},                   // but kept after a line break
        {"<color=red>12</color>% dmg", 10.0f, true, {"12%", "dmg"}},  // a word across runs stays whole
        {"<sprite name=x><sprite name=x> a", 15.0f, true, {"[x][x]", "a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(Lay(c.text, {c.width, 50}, Text::Alignment::Left, c.wrap)), c.lines) << c.text;
    }
}

TEST(TextLayout, InlineSpritesAreOneLineTallAndMoveThePenByTheirWidth) {
    const TextLayout layout = Lay("<sprite name=wide> 5<sprite name=x>", {100, 30});
    const auto& pieces = layout.Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].kind, RichTextRun::Kind::Sprite);
    EXPECT_EQ(pieces[0].text, "wide");
    EXPECT_FLOAT_EQ(pieces[0].width, 20.0f);  // twice as wide as the line is tall
    EXPECT_FLOAT_EQ(pieces[0].height, 10.0f);
    EXPECT_FLOAT_EQ(pieces[0].bottom, 10.0f);  // the line spans 10..20
    EXPECT_EQ(pieces[1].text, " 5");
    EXPECT_FLOAT_EQ(pieces[1].x, 20.0f);
    EXPECT_FLOAT_EQ(pieces[1].width, 10.0f);
    EXPECT_FLOAT_EQ(pieces[2].x, 30.0f);
    EXPECT_FLOAT_EQ(layout.LineWidths()[0], 40.0f);
}

TEST(TextLayout, ColouredRunsKeepTheirColourAndAPieceNeverSpansTwoLines) {
    const TextLayout layout = Lay("a <color=#ff0000>bb cc</color> d", {30, 50}, Text::Alignment::Left, true);
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"a bb", "cc d"}));
    std::vector<std::string> texts;
    for (const TextPiece& p : layout.Pieces()) {
        texts.push_back(p.text);
        EXPECT_EQ(p.colored, p.text.find_first_of("bc") != std::string::npos) << p.text;
        if (p.colored) {
            EXPECT_EQ(p.color, Vector4(1, 0, 0, 1)) << p.text;
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a ", "bb", "cc", " d"}));
}

TEST(TextLayout, CharactersAreMeasuredOnePerCodePointAndEmptyTextHasNoLines) {
    EXPECT_FLOAT_EQ(Lay("\xC3\xA9\xE2\x86\x92!", {100, 30}).LineWidths()[0], 15.0f);  // é → !
    const TextLayout empty = Lay("", {100, 30});
    EXPECT_EQ(empty.LineCount(), 0);
    EXPECT_TRUE(empty.Pieces().empty());
}

}  // namespace

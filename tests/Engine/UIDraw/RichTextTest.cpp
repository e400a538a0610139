#include "Engine/UIDraw/RichText.h"

#include <gtest/gtest.h>

using Engine::UIDraw::RichText;
using Engine::UIDraw::RichTextRun;

namespace {

// Runs written compactly: text runs as "text", coloured ones as "{r,g,b}text", sprites as "[name]".
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        if (r.colored) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "{%.2g,%.2g,%.2g}", r.color.r, r.color.g, r.color.b);
            out += buf;
        }
        out += r.kind == RichTextRun::Kind::Sprite ? "[" + r.text + "]" : r.text;
        out += "|";
    }
    return out;
}

TEST(RichText, ParsesTheTagsTheGameComposes) {
    struct Row {
        const char* text;
        const char* runs;
    } rows[] = {
        {"plain 12", "plain 12|"},
        {"<color=red>hit</color> ok", "{1,0,0}hit| ok|"},
        {"<color=#00ff00>+5", "{0,1,0}+5|"},  // unclosed: runs to the end
        {"<color=green>+5<sprite name=Damage>", "{0,0.5,0}+5|{0,0.5,0}[Damage]|"},
        {"<sprite name=Stabbing>39", "[Stabbing]|39|"},
        {"<b>bold</b>", "<b>bold</b>|"},          // unknown tags stay as text
        {"<color=nosuch>x", "<color=nosuch>x|"},  // so does a colour it cannot read
        {"a < b", "a < b|"},
        {"<color=red>a<color=blue>b</color>c</color>d", "{1,0,0}a|{0,0,1}b|{1,0,0}c|d|"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Describe(RichText::Parse(row.text)), row.runs) << row.text;
    }
}

TEST(RichText, PlainTextShowsSpritesByName) {
    EXPECT_EQ(RichText::Plain("<color=green>+2.5K<sprite name=Health>"), "+2.5K[Health]");
}

}  // namespace

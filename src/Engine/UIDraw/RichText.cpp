/*
 * Splits label markup into runs of text and sprites in one pass from left to right. Parse gathers
 * plain characters in a buffer and keeps the open colours on a stack; each tag it accepts first
 * turns the buffer into a run with the colour then on top. ParseColor decides whether a colour tag
 * counts as a tag at all, and Plain rebuilds readable text from the runs.
 */
#include "Engine/UIDraw/RichText.h"

#include <array>
#include <utility>

namespace Engine::UIDraw {
namespace {

// The array size must match the number of entries: a spare slot would hold an empty name, which an
// empty colour value would match. Names are compared exactly, so "Red" is not found.
constexpr std::array<std::pair<std::string_view, Scene::Vector4>, 14> NamedColors{{
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
}};

int Hex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Strips one pair of matching quotes, single or double. A lone quote or a mismatched pair is left
// as it is.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

}  // namespace

// Writes `color` only on success. A value starting with '#' is judged as hex alone and never
// looked up by name.
bool RichText::ParseColor(std::string_view value, Scene::Vector4& color) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        // Only 7 or 9 characters pass, so the loop below finds both digits of each pair. With 7,
        // alpha keeps its 1: "#ff8000" gives 1, 128 / 255 (about 0.5), 0 and 1.
        if (value.size() != 7 && value.size() != 9) {
            return false;
        }
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 1, p = 0; i < value.size(); i += 2, ++p) {
            const int hi = Hex(value[i]);
            const int lo = Hex(value[i + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        color = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    for (const auto& [name, c] : NamedColors) {
        if (name == value) {
            color = c;
            return true;
        }
    }
    return false;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
    std::vector<RichTextRun> runs;
    std::vector<Scene::Vector4> colors;
    std::string pending;
    // Ends the current text run. It reads the top of the colour stack, so it has to run before a
    // tag pushes or pops, or the text before the tag would take the wrong colour.
    auto flush = [&] {
        if (!pending.empty()) {
            RichTextRun run;
            run.text = std::move(pending);
            run.colored = !colors.empty();
            run.color = colors.empty() ? Scene::Vector4(1.0f) : colors.back();
            runs.push_back(std::move(run));
            // A moved-from string has no guaranteed content, so it is emptied before more
            // characters are added.
            pending.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                Scene::Vector4 c;
                if (tag.starts_with("color=") && ParseColor(tag.substr(6), c)) {
                    flush();
                    // The stack makes nesting work: "a<color=red>b<color=blue>c</color>d" gives a
                    // uncoloured, b red, c blue and d red again.
                    colors.push_back(c);
                    i = close + 1;
                    continue;
                }
                if (tag == "/color") {
                    flush();
                    // A closing tag with no open colour is swallowed without effect.
                    if (!colors.empty()) {
                        colors.pop_back();
                    }
                    i = close + 1;
                    continue;
                }
                // "sprite name=" is 12 characters long, so a tag with nothing after it falls
                // through and shows as text.
                if (tag.starts_with("sprite name=") && tag.size() > 12) {
                    flush();
                    RichTextRun run;
                    run.kind = RichTextRun::Kind::Sprite;
                    run.text = std::string(Unquote(tag.substr(12)));
                    run.colored = !colors.empty();
                    run.color = colors.empty() ? Scene::Vector4(1.0f) : colors.back();
                    runs.push_back(std::move(run));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as text, even when it is a '<' that began no known tag.
        // In "<<color=red>" the first '<' is shown and the second still opens the colour.
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Plain(std::string_view text) {
    std::string out;
    for (const auto& run : Parse(text)) {
        out += run.kind == RichTextRun::Kind::Sprite ? "[" + run.text + "]" : run.text;
    }
    return out;
}

}  // namespace Engine::UIDraw

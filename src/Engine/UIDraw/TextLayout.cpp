/*
 * Turns text runs into positioned pieces in three steps. Split cuts the runs into measured atoms;
 * a loop gathers atoms into lines, holding spaces back until a word follows them; a last loop
 * places each line and joins neighbouring atoms of one run into a piece. The lines hold pointers
 * into the atom list, so that list must not change once line breaking has begun. Heights are
 * measured upwards from the rectangle's bottom.
 */
#include "Engine/UIDraw/TextLayout.h"

#include <algorithm>

#include "Engine/UIDraw/Utf8.h"

namespace Engine::UIDraw {

using UI::Text;

namespace {

// The smallest pieces line breaking moves: a stretch of letters, of spaces, a line break or a
// sprite, each from one run.
struct Atom {
    enum class Type { Letters, Spaces, Break, Sprite };
    Type type = Type::Letters;
    // Index into the runs passed to Lay, which reads the atom's kind and colour back from there.
    std::size_t run = 0;
    std::string text;
    float width = 0.0f;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

std::vector<Atom> Split(const std::vector<RichTextRun>& runs, const UIFont& font, const TextLayoutSettings& s,
                        float lineHeight, const TextLayout::SpriteAspect& spriteAspect) {
    std::vector<Atom> atoms;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const RichTextRun& run = runs[r];
        if (run.kind == RichTextRun::Kind::Sprite) {
            // Without an aspect function a sprite is taken as square. A negative aspect counts as
            // zero width on the next line.
            const float aspect = spriteAspect ? spriteAspect(run.text) : 1.0f;
            atoms.push_back({Atom::Type::Sprite, r, run.text, lineHeight * std::max(aspect, 0.0f)});
            continue;
        }
        for (std::size_t at = 0; at < run.text.size();) {
            const std::size_t start = at;
            const char32_t c = Utf8::Next(run.text, at);
            // Carriage returns are dropped, so "\r\n" breaks the line once.
            if (c == U'\r') {
                continue;
            }
            if (c == U'\n') {
                atoms.push_back({Atom::Type::Break, r, {}, 0.0f});
                continue;
            }
            const Atom::Type type = IsSpace(c) ? Atom::Type::Spaces : Atom::Type::Letters;
            // A tab is as wide as a space.
            const float width = font.Advance(s.bold, c == U'\t' ? U' ' : c) * s.fontSize;
            // Breaks and sprites have types of their own, so text after one starts a new atom even
            // within the same run.
            if (atoms.empty() || atoms.back().type != type || atoms.back().run != r) {
                atoms.push_back({type, r, {}, 0.0f});
            }
            // Copies the character's original bytes, so multi-byte characters stay whole and a tab
            // stays a tab in the text.
            atoms.back().text.append(run.text, start, at - start);
            atoms.back().width += width;
        }
    }
    return atoms;
}

}  // namespace

TextLayout TextLayout::Lay(const std::vector<RichTextRun>& runs, const UIFont& font,
                           const TextLayoutSettings& s, const SpriteAspect& spriteAspect) {
    TextLayout out;
    const float ascent = font.Ascent(s.bold) * s.fontSize;
    const float descent = font.Descent(s.bold) * s.fontSize;
    out.lineHeight_ = font.LineHeight(s.bold) * s.fontSize;
    // No runs means no lines at all, though the line height is already set. Otherwise there is at
    // least one line, even if it shows nothing.
    if (runs.empty()) {
        return out;
    }
    const std::vector<Atom> atoms = Split(runs, font, s, out.lineHeight_, spriteAspect);

    // Break into lines: each line lists the atoms it shows, trailing spaces left out.
    std::vector<std::vector<const Atom*>> lines(1);
    std::vector<float> widths(1, 0.0f);
    std::vector<const Atom*> pendingSpaces;
    float pendingWidth = 0.0f;
    bool wrappedStart = false;  // the line began at a wrap, where spaces are swallowed
    // Tolerance for rounding in the summed widths, so that a word that just fits is not wrapped:
    // 0.0024 at size 24.
    const float slack = 1e-4f * std::max(s.fontSize, 1.0f);
    for (std::size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.type == Atom::Type::Break) {
            lines.emplace_back();
            widths.push_back(0.0f);
            // Spaces still waiting here ended the line, so they are neither shown nor counted in
            // its width.
            pendingSpaces.clear();
            pendingWidth = 0.0f;
            wrappedStart = false;
            ++i;
            continue;
        }
        if (a.type == Atom::Type::Spaces) {
            if (!(wrappedStart && lines.back().empty())) {
                // Spaces wait until a word follows on the same line. Those at the start of the
                // text or after a line break are therefore kept as an indent.
                pendingSpaces.push_back(&a);
                pendingWidth += a.width;
            }
            ++i;
            continue;
        }
        // A word: letters and sprites up to the next space or break, whatever their runs.
        std::size_t end = i;
        float wordWidth = 0.0f;
        // Run borders do not end a word, so a word coloured halfway through still moves to the
        // next line whole.
        while (end < atoms.size() &&
               (atoms[end].type == Atom::Type::Letters || atoms[end].type == Atom::Type::Sprite)) {
            wordWidth += atoms[end].width;
            ++end;
        }
        // An empty line takes its word whatever the width, so an overlong word sticks out instead
        // of leaving a blank line before it. In a width of 100, a line of 60 with a space of 5 and
        // a word of 40 makes 105 and wraps.
        if (s.wrap && !lines.back().empty() && widths.back() + pendingWidth + wordWidth > s.size.x + slack) {
            lines.emplace_back();
            widths.push_back(0.0f);
            pendingSpaces.clear();
            pendingWidth = 0.0f;
            wrappedStart = true;
        }
        for (const Atom* space : pendingSpaces) {
            lines.back().push_back(space);
        }
        widths.back() += pendingWidth + wordWidth;
        pendingSpaces.clear();
        pendingWidth = 0.0f;
        for (; i < end; ++i) {
            lines.back().push_back(&atoms[i]);
        }
    }

    // The block of lines sits in the middle of the rectangle; the spare height of a line is
    // shared above and below its glyphs.
    const float count = static_cast<float>(lines.size());
    // Two lines of 24 in a height of 100 put the block's top at 50 + 24 = 74.
    const float top = s.size.y * 0.5f + count * out.lineHeight_ * 0.5f;
    const float gap = out.lineHeight_ - ascent - descent;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float lineTop = top - static_cast<float>(l) * out.lineHeight_;
        // Descent is a positive amount here. With line height 24, ascent 18 and descent 5 the gap
        // is 1, so a line top of 74 gives the baseline 55.5.
        const float baseline = lineTop - gap * 0.5f - ascent;
        float x = 0.0f;
        switch (s.alignment) {
            case Text::Alignment::Left:
                break;
            case Text::Alignment::Center:
                // Negative when the line is wider than the rectangle, so it sticks out equally on
                // both sides.
                x = (s.size.x - widths[l]) * 0.5f;
                break;
            case Text::Alignment::Right:
                x = s.size.x - widths[l];
                break;
        }
        out.lineWidths_.push_back(widths[l]);
        out.lineOrigins_.emplace_back(x, baseline);
        // Not a valid run index, so the first atom of each line opens a new piece.
        std::size_t lastRun = runs.size();
        for (const Atom* a : lines[l]) {
            const RichTextRun& run = runs[a->run];
            const bool sprite = a->type == Atom::Type::Sprite;
            if (!sprite && !out.pieces_.empty() && lastRun == a->run &&
                out.pieces_.back().kind == RichTextRun::Kind::Text &&
                out.pieces_.back().line == static_cast<int>(l)) {
                // Words and spaces of one run on one line join into a single piece, which keeps
                // its starting x and only grows in width.
                out.pieces_.back().text += a->text;
                out.pieces_.back().width += a->width;
            } else {
                TextPiece p;
                p.kind = run.kind;
                p.text = a->text;
                p.color = run.color;
                p.colored = run.colored;
                p.line = static_cast<int>(l);
                p.x = x;
                p.baseline = baseline;
                p.width = a->width;
                if (sprite) {
                    p.height = out.lineHeight_;
                    p.bottom = lineTop - out.lineHeight_;
                }
                out.pieces_.push_back(std::move(p));
            }
            lastRun = a->run;
            x += a->width;
        }
    }
    return out;
}

}  // namespace Engine::UIDraw

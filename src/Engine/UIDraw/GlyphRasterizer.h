#pragma once
// Renders lines of DejaVu text into coverage bitmaps for painting sprites. Opens the font files
// on first use, so a run that never paints a sprite never reads them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UIDraw {

class GlyphRasterizer {
public:
    // Ink of a rendered line, cropped to it: coverage 0..1, row 0 at the top.
    struct Coverage {
        int width = 0;
        int height = 0;
        std::vector<float> alpha;
    };

    GlyphRasterizer();  // DejaVu Sans and DejaVu Sans Bold from the system's font folder
    GlyphRasterizer(std::string regularPath, std::string boldPath);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // `text` on one line at an em size of `pixels`. A character missing from the face is taken
    // from the other face, else drawn as the face's missing-glyph box. Throws
    // std::runtime_error naming the font file when it cannot be opened.
    Coverage Render(std::string_view text, bool bold, float pixels);

    static std::string DefaultPath(bool bold);
    // The font files' paths, sizes and modification times: what a cache of pictures painted
    // with them is keyed by. A file that cannot be read shows as missing.
    std::string Stamp() const;
    // One file's part of that: its path, size and modification time (in the browser, a hash of its
    // content), or that it is missing.
    static std::string FileStamp(const std::string& path);

private:
    struct Faces;
    Faces& Open();

    std::string regularPath_;
    std::string boldPath_;
    std::unique_ptr<Faces> faces_;
};

}  // namespace Engine::UIDraw

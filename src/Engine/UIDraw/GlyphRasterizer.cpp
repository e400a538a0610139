/*
 * Turns a UTF-8 line of text into one cropped coverage bitmap with FreeType, and describes the
 * font files for use in cache keys. Render gets both faces from Open, places the glyph bitmaps
 * around a common baseline while tracking their extent, then adds them into a grid of that extent.
 * Each call sets the size on the shared faces, so calls on one object must not overlap between
 * threads. Stamps are made without FreeType, so asking for one does not open the faces.
 */
#include "Engine/UIDraw/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "Engine/UIDraw/CacheFile.h"
#include "Engine/UIDraw/Utf8.h"

#ifndef TENDRIL_FONT_DIR
#define TENDRIL_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace Engine::UIDraw {

struct GlyphRasterizer::Faces {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;

    // Faces go before the library, because FT_Done_FreeType also frees the faces still open in it
    // and FT_Done_Face would then touch freed memory. The null checks cover an Open that failed
    // halfway.
    ~Faces() {
        if (regular != nullptr) {
            FT_Done_Face(regular);
        }
        if (bold != nullptr) {
            FT_Done_Face(bold);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

GlyphRasterizer::GlyphRasterizer() : GlyphRasterizer(DefaultPath(false), DefaultPath(true)) {}

GlyphRasterizer::GlyphRasterizer(std::string regularPath, std::string boldPath)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {}

// Defined here, where Faces is complete, as unique_ptr needs that to delete it.
GlyphRasterizer::~GlyphRasterizer() = default;

std::string GlyphRasterizer::DefaultPath(bool bold) {
    return std::string(TENDRIL_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

std::string GlyphRasterizer::FileStamp(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
#if defined(__EMSCRIPTEN__)
    // The page's packed files get a new time at every load, so in the browser the content is
    // what tells one font file from another.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CacheFile::Key content;
    content.Add(bytes);
    const unsigned long long mark = content.Value();
#else
    // Asked only when the size was found, as a second call would overwrite the error in ec.
    const auto time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
    const auto mark = time.time_since_epoch().count();
#endif
    return path + (ec ? std::string(" missing") : " " + std::to_string(size) + " " + std::to_string(mark)) +
           "\n";
}

std::string GlyphRasterizer::Stamp() const {
    return FileStamp(regularPath_) + FileStamp(boldPath_);
}

// faces_ is set only once both fonts are open. When one fails, the local object closes what was
// opened and the next call tries again from the start.
GlyphRasterizer::Faces& GlyphRasterizer::Open() {
    if (faces_ != nullptr) {
        return *faces_;
    }
    auto faces = std::make_unique<Faces>();
    if (FT_Init_FreeType(&faces->library) != 0) {
        throw std::runtime_error("cannot start the font rasterizer (FreeType)");
    }
    if (FT_New_Face(faces->library, regularPath_.c_str(), 0, &faces->regular) != 0) {
        throw std::runtime_error("cannot open the font " + regularPath_);
    }
    if (FT_New_Face(faces->library, boldPath_.c_str(), 0, &faces->bold) != 0) {
        throw std::runtime_error("cannot open the font " + boldPath_);
    }
    faces_ = std::move(faces);
    return *faces_;
}

GlyphRasterizer::Coverage GlyphRasterizer::Render(std::string_view text, bool bold, float pixels) {
    Faces& f = Open();
    FT_Face primary = bold ? f.bold : f.regular;
    FT_Face secondary = bold ? f.regular : f.bold;
    // Sizes are in 26.6 fixed point, and at 72 dpi a point is a pixel: 12.5 pixels become 800.
    // Anything below 1 pixel is raised to 1.
    const auto size = static_cast<FT_F26Dot6>(std::max(pixels, 1.0f) * 64.0f);
    FT_Set_Char_Size(primary, 0, size, 72, 72);
    FT_Set_Char_Size(secondary, 0, size, 72, 72);

    struct Placed {
        int left;
        int top;  // rows above the baseline
        int width;
        int rows;
        std::vector<float> alpha;
    };
    std::vector<Placed> placed;
    long pen = 0;  // 26.6 fixed point
    int minX = INT_MAX;
    int maxX = INT_MIN;
    int minY = INT_MAX;  // y downwards from the baseline
    int maxY = INT_MIN;
    for (char32_t c : Utf8::Decode(text)) {
        FT_Face face = primary;
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Glyph 0 is the missing-glyph box, so the other face is used only when it has the
        // character; otherwise index stays 0 and the primary face draws its box.
        if (index == 0 && FT_Get_Char_Index(secondary, c) != 0) {
            face = secondary;
            index = FT_Get_Char_Index(face, c);
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // A space has no bitmap but still moves the pen below.
        if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            Placed p;
            p.left = static_cast<int>(pen >> 6) + slot->bitmap_left;
            p.top = slot->bitmap_top;
            p.width = static_cast<int>(bitmap.width);
            p.rows = static_cast<int>(bitmap.rows);
            p.alpha.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.rows));
            const float levels = static_cast<float>(std::max(bitmap.num_grays - 1, 1));
            for (int y = 0; y < p.rows; ++y) {
                const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                for (int x = 0; x < p.width; ++x) {
                    p.alpha[static_cast<std::size_t>(y * p.width + x)] = static_cast<float>(row[x]) / levels;
                }
            }
            minX = std::min(minX, p.left);
            maxX = std::max(maxX, p.left + p.width);
            // A glyph with a top of 10 and 12 rows spans -10 to 2.
            minY = std::min(minY, -p.top);
            maxY = std::max(maxY, -p.top + p.rows);
            placed.push_back(std::move(p));
        }
        pen += slot->advance.x;
    }
    Coverage out;
    // Without ink the extents still hold INT_MAX and INT_MIN, whose difference would overflow.
    if (placed.empty()) {
        return out;
    }
    out.width = maxX - minX;
    out.height = maxY - minY;
    out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0.0f);
    for (const Placed& p : placed) {
        const int ox = p.left - minX;
        const int oy = -p.top - minY;
        for (int y = 0; y < p.rows; ++y) {
            for (int x = 0; x < p.width; ++x) {
                float& a = out.alpha[static_cast<std::size_t>((oy + y) * out.width + ox + x)];
                // Boxes of neighbouring glyphs may overlap, so coverage adds up to at most 1: 0.7
                // and 0.6 give 1.
                a = std::min(1.0f, a + p.alpha[static_cast<std::size_t>(y * p.width + x)]);
            }
        }
    }
    return out;
}

}  // namespace Engine::UIDraw

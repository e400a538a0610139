#include "Engine/UIDraw/UIBatch.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UIDraw/RichText.h"
#include "Engine/UIDraw/TextLayout.h"
#include "Engine/UIDraw/Utf8.h"

namespace Engine::UIDraw {

using UI::Canvas;
using UI::CanvasGroup;
using UI::Image;
using UI::Rect;
using UI::RectTransform;
using UI::Text;

namespace {

using Scene::Vector2;
using Scene::Vector4;

// The 1 in w lets the matrix's translation apply. Depth is dropped and there is no perspective
// divide.
Vector2 ToScreen(const glm::mat4& m, Vector2 p) {
    return Vector2(m * glm::vec4(p, 0.0f, 1.0f));
}

// Rectangles that only touch do not count as overlapping. `out` is written only when the result is
// true.
bool Intersect(Rect a, Rect b, Rect& out) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    out = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

bool UIQuad::Unminified(Vector2 texels) const {
    // Each of the quad's two triangles maps screen pixels to texels by its own affine map; its
    // columns are how far one pixel to the right and one pixel up move in the texture.
    constexpr int Triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    // A hair of slack: a quad drawn texel for pixel comes out a rounding off 1 either way, and
    // a level of detail that close to 0 reads the full-size level all the same.
    constexpr float MostTexelsPerPixel = 1.0f + 1e-4f;
    for (const auto& t : Triangles) {
        const Vector2 e1 = position[t[1]] - position[t[0]];
        const Vector2 e2 = position[t[2]] - position[t[0]];
        const float det = e1.x * e2.y - e1.y * e2.x;
        if (std::fabs(det) < 1e-6f) {
            continue;  // covers no pixel
        }
        const Vector2 t1 = (uv[t[1]] - uv[t[0]]) * texels;
        const Vector2 t2 = (uv[t[2]] - uv[t[0]]) * texels;
        // Texels per pixel along screen x and y: [t1 t2] times the inverse of [e1 e2].
        const Vector2 perX = (t1 * e2.y - t2 * e1.y) / det;
        const Vector2 perY = (t2 * e1.x - t1 * e2.x) / det;
        if (glm::length(perX) > MostTexelsPerPixel || glm::length(perY) > MostTexelsPerPixel) {
            return false;
        }
    }
    return true;
}

UIBatch::UIBatch(SpriteAtlas& sprites, const UIFont& font) : sprites_(sprites), font_(font) {}

void UIBatch::Build(const Scene::Scene& scene) {
    quads_.clear();
    Canvas::RefreshAll(scene);
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    for (const Canvas* canvas : canvases) {
        // World-space canvases belong to the 3D view, not to this overlay.
        if (!canvas->IsActiveAndEnabled() || canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) {
            continue;
        }
        const Scene::Transform* parent = canvas->GetTransform().Parent();
        // Starts from the alpha of the groups above the canvas. Walk multiplies in the canvas's
        // own group, so starting at the canvas itself would count that group twice.
        Walk(canvas->GetTransform(),
             parent != nullptr ? CanvasGroup::EffectiveAlpha(parent->GetGameObject()) : 1.0f);
    }
    // Sprite coordinates were collected in atlas pixels: the atlas may have grown meanwhile.
    const Vector2 scale(1.0f / static_cast<float>(SpriteAtlas::Width),
                        1.0f / static_cast<float>(sprites_.Height()));
    for (UIQuad& q : quads_) {
        if (q.texture == UIQuad::Texture::Sprites) {
            for (Vector2& uv : q.uv) {
                uv *= scale;
            }
        }
    }
}

// `alpha` is passed by value, so a group fades its own subtree and not its siblings.
void UIBatch::Walk(const Scene::Transform& t, float alpha) {
    const Scene::GameObject& g = t.GetGameObject();
    if (!g.ActiveInHierarchy() || g.IsDestroyed()) {
        return;
    }
    if (const auto* group = g.GetComponent<CanvasGroup>()) {
        alpha *= group->alpha;
    }
    if (alpha <= 0.0f) {
        return;  // nothing below can show
    }
    // An object without a RectTransform draws nothing itself, but its children are still visited.
    if (const auto* rect = g.GetComponent<RectTransform>()) {
        const glm::mat4 m = t.LocalToWorldMatrix();
        if (const auto* image = g.GetComponent<Image>(); image != nullptr && image->enabled) {
            AddImage(*image, *rect, m, alpha);
        }
        // Comes after the image, so an object's text follows its own background in the list.
        if (const auto* text = g.GetComponent<Text>(); text != nullptr && text->enabled) {
            AddText(*text, *rect, m, alpha);
        }
    }
    for (const Scene::Transform* child : t.Children()) {
        Walk(*child, alpha);
    }
}

void UIBatch::AddImage(const Image& image, const RectTransform& rect, const glm::mat4& m, float alpha) {
    Vector4 color = image.color;
    color.a *= alpha;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (color.a <= 0.0f || fill <= 0.0f) {
        return;
    }
    const Rect r = rect.GetRect();
    Rect clip = r;
    // The fill cuts the picture instead of squeezing it, keeping the left or the bottom part: a
    // horizontal fill of 0.25 on a width of 200 shows the leftmost 50 units.
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        clip.width *= fill;
    } else {
        clip.height *= fill;
    }
    if (image.sprite.empty()) {
        Rect shown;
        if (Intersect(r, clip, shown)) {
            // Multiplied up to atlas pixels because Build later divides the coordinates of every
            // sprite quad by the atlas size. Both corners use the same point, so the whole quad
            // samples one spot.
            const Vector2 white = sprites_.WhiteUV() * Vector2(SpriteAtlas::Width, sprites_.Height());
            Push(UIQuad::Texture::Sprites, m, shown, white, white, color, Vector2(0.0f));
        }
        return;
    }
    const SpriteAtlas::Sprite& s = sprites_.Resolve(image.sprite);
    const Rect pixels{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width),
                      static_cast<float>(s.height)};
    if (s.border <= 0) {
        AddSprite(m, r, pixels, clip, color);
        return;
    }
    // Sliced: corners keep their size (one canvas unit per sprite pixel), shrinking only when
    // the rectangle is smaller than two of them; edges stretch along, the middle both ways.
    const float b = static_cast<float>(s.border);
    // With a border of 16 and a width of 20 each corner shrinks to 10. The middle column is then
    // empty and is skipped below.
    const float bx = std::min(b, r.width * 0.5f);
    const float by = std::min(b, r.height * 0.5f);
    const float xs[4] = {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width};
    const float ys[4] = {r.y, r.y + by, r.y + r.height - by, r.y + r.height};
    // Uses the full border even when the corners have shrunk, so they are squeezed rather than
    // cropped.
    const float us[4] = {pixels.x, pixels.x + b, pixels.x + pixels.width - b, pixels.x + pixels.width};
    // Atlas rows run downwards: the bottom of the rectangle is the sprite's last row.
    const float vs[4] = {pixels.y + pixels.height, pixels.y + pixels.height - b, pixels.y + b, pixels.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // v runs down while rows run up, so a cell's upper edge is vs[row + 1]. For a sprite
            // 64 high with border 8 at the atlas top, row 0 takes pixel rows 56 to 64.
            const Rect part{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            if (local.width > 0.0f && local.height > 0.0f) {
                // Each cell is cut by the fill area of the whole image, so a partly filled bar
                // ends cleanly across the slices.
                AddSprite(m, local, part, clip, color);
            }
        }
    }
}

void UIBatch::AddText(const Text& text, const RectTransform& rect, const glm::mat4& m, float alpha) {
    const float labelAlpha = text.color.a * alpha;
    if (text.text.empty() || labelAlpha <= 0.0f || text.fontSize <= 0.0f) {
        return;
    }
    const Rect r = rect.GetRect();
    TextLayoutSettings settings;
    settings.fontSize = text.fontSize;
    settings.bold = text.bold;
    settings.alignment = text.alignment;
    settings.wrap = text.wrap;
    settings.size = r.Size();
    const TextLayout layout =
        TextLayout::Lay(RichText::Parse(text.text), font_, settings, [this](const std::string& name) {
            // The layout multiplies this ratio by the line height to get the icon's width.
            const SpriteAtlas::Sprite& s = sprites_.Resolve(name);
            return static_cast<float>(s.width) / static_cast<float>(s.height);
        });
    // Glyphs are sharpest on whole pixels: each line moves by what its start is off by.
    std::vector<Vector2>& offsets = lineOffsets_;
    offsets.clear();
    for (const Vector2 origin : layout.LineOrigins()) {
        const Vector2 p = ToScreen(m, r.Min() + origin);
        // A line starting at 10.3 moves by -0.3 as a whole, which leaves the spacing between its
        // glyphs unchanged.
        offsets.push_back(glm::round(p) - p);
    }
    // The length of the matrix's y column is its vertical scale: size 24 under a scale of 1.5 asks
    // for glyphs of 36 pixels.
    const float pixelSize = text.fontSize * glm::length(Vector2(m[1]));
    const float size = text.fontSize;
    for (const TextPiece& piece : layout.Pieces()) {
        const Vector2 offset = offsets[static_cast<std::size_t>(piece.line)];
        if (piece.kind == RichTextRun::Kind::Sprite) {
            // Icons keep their own colours; only the label's fading reaches them.
            const SpriteAtlas::Sprite& s = sprites_.Resolve(piece.text);
            const Rect local{r.x + piece.x, r.y + piece.bottom, piece.width, piece.height};
            AddSprite(m, local,
                      Rect{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width),
                           static_cast<float>(s.height)},
                      local, Vector4(1.0f, 1.0f, 1.0f, labelAlpha), offset);
            continue;
        }
        // A run's own colour replaces the label's, but the label's alpha still multiplies it, so
        // coloured words fade with the rest.
        const Vector4 color = piece.colored ? Vector4(Scene::Vector3(piece.color), piece.color.a * labelAlpha)
                                            : Vector4(Scene::Vector3(text.color), labelAlpha);
        float pen = r.x + piece.x;
        const float baseline = r.y + piece.baseline;
        for (std::size_t at = 0; at < piece.text.size();) {
            char32_t c = Utf8::Next(piece.text, at);
            // Matches the layout, which measured a tab as a space; otherwise the pen would drift
            // from the computed widths.
            if (c == U'\t') {
                c = U' ';
            }
            GlyphQuad g;
            // When there is no glyph to draw no quad is added, but the pen still moves on below.
            if (font_.Glyph(text.bold, pixelSize, c, g)) {
                // The glyph's box is relative to the font size, so it is scaled to canvas units
                // and placed from the pen and baseline.
                const Rect local{pen + g.box.x * size, baseline + g.box.y * size, g.box.width * size,
                                 g.box.height * size};
                Push(UIQuad::Texture::Glyphs, m, local, g.uvMin, g.uvMax, color, offset);
            }
            pen += font_.Advance(text.bold, c) * size;
        }
    }
}

void UIBatch::AddSprite(const glm::mat4& m, Rect local, Rect pixels, Rect clip, Vector4 color,
                        Vector2 offset) {
    Rect shown;
    // The size test also protects the divisions by local.width and local.height below.
    if (local.width <= 0.0f || local.height <= 0.0f || !Intersect(local, clip, shown)) {
        return;
    }
    // The part of the picture under what is shown; the sprite's top row is at the top.
    const float u0 = pixels.x + (shown.x - local.x) / local.width * pixels.width;
    // Texture edges are cut in the same proportion as the rectangle: showing 0 to 25 of a width of
    // 100 takes the first 16 pixels of a picture 64 wide.
    const float u1 = pixels.x + (shown.x + shown.width - local.x) / local.width * pixels.width;
    // Measured down from the rectangle's top, so a bar filled halfway from the bottom shows the
    // lower half of its picture.
    const float v0 =
        pixels.y + (local.y + local.height - shown.y - shown.height) / local.height * pixels.height;
    const float v1 = pixels.y + (local.y + local.height - shown.y) / local.height * pixels.height;
    Push(UIQuad::Texture::Sprites, m, shown, {u0, v0}, {u1, v1}, color, offset);
}

void UIBatch::Push(UIQuad::Texture texture, const glm::mat4& m, Rect local, Vector2 uvTopLeft,
                   Vector2 uvBottomRight, Vector4 color, Vector2 offset) {
    UIQuad q;
    q.texture = texture;
    q.color = color;
    // Corner order is bottom left, top left, top right, bottom right. The texture coordinates
    // below must follow the same order.
    const Vector2 corners[4] = {
        local.Min(), {local.x, local.y + local.height}, local.Max(), {local.x + local.width, local.y}};
    for (int i = 0; i < 4; ++i) {
        // The offset is added after the transform, so it is in screen units and the canvas scale
        // does not affect it.
        q.position[i] = ToScreen(m, corners[i]) + offset;
    }
    q.uv[0] = {uvTopLeft.x, uvBottomRight.y};
    q.uv[1] = uvTopLeft;
    q.uv[2] = {uvBottomRight.x, uvTopLeft.y};
    q.uv[3] = uvBottomRight;
    quads_.push_back(q);
}

}  // namespace Engine::UIDraw

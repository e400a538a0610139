#pragma once
// What the screen-space UI looks like this frame, as textured quads in drawing order: every
// active overlay canvas by sorting order (equal orders by creation), each walked depth first
// in sibling order, so later siblings lie on top and a label on an object lies over its
// image. Inactive objects and hidden widgets are left out; alphas are multiplied by every
// canvas group above. Plain arithmetic: the window's UI renderer only hands the quads on.
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Rect.h"
#include "Engine/UIDraw/SpriteAtlas.h"
#include "Engine/UIDraw/UIFont.h"

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Engine::UIDraw {

struct UIQuad {
    enum class Texture { Sprites, Glyphs };
    Texture texture = Texture::Sprites;
    // Screen pixels from the bottom-left corner: the picture's bottom-left, top-left, top-right
    // and bottom-right corners.
    Scene::Vector2 position[4];
    // Texture coordinates of those corners, 0..1, v growing downwards.
    Scene::Vector2 uv[4];
    Scene::Vector4 color{1.0f};  // straight alpha, multiplied with the texture

    // True when no pixel of the quad spans more than one texel of a texture `texels` big, in
    // either screen direction: a mipmapped texture is read from its full-size level only there.
    bool Unminified(Scene::Vector2 texels) const;
};

class UIBatch {
public:
    UIBatch(SpriteAtlas& sprites, const UIFont& font);

    // Lays out every overlay canvas of `scene` for the current Screen size and collects its quads.
    void Build(const Scene::Scene& scene);
    const std::vector<UIQuad>& Quads() const { return quads_; }

private:
    void Walk(const Scene::Transform& t, float alpha);
    void AddImage(const UI::Image& image, const UI::RectTransform& rect, const glm::mat4& m, float alpha);
    void AddText(const UI::Text& text, const UI::RectTransform& rect, const glm::mat4& m, float alpha);
    // A piece of a sprite: `local` in the element's space shows `pixels` of the atlas, cut to
    // `clip`.
    void AddSprite(const glm::mat4& m, UI::Rect local, UI::Rect pixels, UI::Rect clip, Scene::Vector4 color,
                   Scene::Vector2 offset = Scene::Vector2(0.0f));
    void Push(UIQuad::Texture texture, const glm::mat4& m, UI::Rect local, Scene::Vector2 uvTopLeft,
              Scene::Vector2 uvBottomRight, Scene::Vector4 color, Scene::Vector2 offset);

    SpriteAtlas& sprites_;
    const UIFont& font_;
    std::vector<UIQuad> quads_;
    std::vector<Scene::Vector2> lineOffsets_;  // a text's per-line pixel snaps, kept between texts
};

}  // namespace Engine::UIDraw

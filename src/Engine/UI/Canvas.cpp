/*
 * Fits overlay canvases to the window and lists a scene's canvases for drawing and hit testing.
 * Refresh does the layout and remembers the screen size, user scale and reference resolution it
 * used, so a repeated call with the same inputs returns early. Awake and RefreshAll both lead to
 * it, and world-space canvases pass through unchanged.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

void Canvas::Awake() {
    Refresh();
}

float Canvas::ScaleFactor() const {
    // A reference side of zero or less would make the divisions below meaningless.
    if (renderMode != RenderMode::ScreenSpaceOverlay || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    return userScale * std::min(static_cast<float>(Render::Screen::width) / referenceResolution.x,
                                static_cast<float>(Render::Screen::height) / referenceResolution.y);
}

Render::Camera* Canvas::EventCamera() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : worldCamera.Get();
}

RectTransform& Canvas::GetRectTransform() const {
    return GetGameObject().RequireComponent<RectTransform>();
}

void Canvas::Refresh() {
    if (renderMode != RenderMode::ScreenSpaceOverlay) {
        return;
    }
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;  // not awake yet: Awake lays it out
    }
    const Scene::Vector2 screen(static_cast<float>(Render::Screen::width),
                                static_cast<float>(Render::Screen::height));
    if (screen == laidOutFor_ && userScale == laidOutScale_ && referenceResolution == laidOutReference_) {
        return;
    }
    laidOutFor_ = screen;
    laidOutScale_ = userScale;
    laidOutReference_ = referenceResolution;
    const float scale = ScaleFactor();
    Scene::Transform& t = GetTransform();
    rect->ChangeLayout([&] {
        rect->anchorMin_ = rect->anchorMax_ = rect->pivot_ = Scene::Vector2(0.5f);
        // A 1080x2400 screen with a 540x960 reference has scale 2 (the smaller of 2 and 2.5), so
        // the canvas measures 540x1200 units.
        rect->sizeDelta_ = screen / scale;
    });
    // The pivot is the centre, so half the screen size puts the bottom-left corner at the origin.
    t.SetPosition(Scene::Vector3(screen * 0.5f, 0.0f));
    t.SetRotation(Scene::IdentityRotation());
    t.SetLocalScale(Scene::Vector3(scale, scale, 1.0f));
}

void Canvas::RefreshAll(const Scene::Scene& scene) {
    // Copy: a layout pass must not be disturbed by canvases appearing or going.
    const auto listed = scene.All<Canvas>();
    const std::vector<Canvas*> canvases(listed.begin(), listed.end());
    for (Canvas* c : canvases) {
        c->Refresh();
    }
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene::Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.All<Canvas>()) {
        bool nested = false;
        // Starts at the parent, so a canvas does not count as nested in itself.
        for (const Scene::Transform* t = c->GetTransform().Parent(); t != nullptr && !nested;
             t = t->Parent()) {
            nested = t->GetGameObject().GetComponent<Canvas>() != nullptr;
        }
        if (!nested) {
            roots.push_back(c);
        }
    }
    // Stable, so that canvases of equal order keep the scene's listing order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace Engine::UI

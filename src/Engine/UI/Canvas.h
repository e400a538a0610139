#pragma once
// The root of a UI tree. A screen-space overlay canvas covers the whole screen: it is laid out
// for a reference resolution (540x960 portrait) and scaled to the window by the smaller of
// width / reference width and height / reference height, so the whole reference layout always
// fits and the spare room goes to the longer side. Its world space is screen pixels from the
// bottom-left corner, and its own rectangle measures the screen in canvas units.
//
// An overlay canvas belongs at the scene root: Refresh places and scales its transform.
// A world-space canvas is placed by its transform and seen through `worldCamera`. Canvases are
// listed by their scene.
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

class Canvas : public Scene::Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    using SceneList = Canvas;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Scene::Ref<Render::Camera> worldCamera;  // WorldSpace only
    Scene::Vector2 referenceResolution{540.0f, 960.0f};
    // Canvases with a higher order draw on top and are hit first; equal orders go by creation.
    int sortingOrder = 0;
    // The player's UI scale on top of the fit to the screen (1 = as laid out); Refresh applies a
    // change. Widgets anchored to an edge stay at it; the canvas measures fewer units when larger.
    float userScale = 1.0f;

    // Adding a canvas gives its object a RectTransform first, so widgets built under it during a
    // load anchor to it before the canvas wakes.
    using RequiredComponent = RectTransform;

    // Lays the canvas out.
    void Awake() override;

    // Canvas units to screen pixels, for the current Screen size (1 for a world-space canvas).
    float ScaleFactor() const;
    // The camera that pointer positions are converted with: none for an overlay.
    Render::Camera* EventCamera() const;
    RectTransform& GetRectTransform() const;

    // Lays an overlay out again for the current Screen size and reference resolution, keeping its children's
    // anchored positions. Cheap when nothing changed.
    void Refresh();
    // Refresh on every canvas of `scene`; the window calls it after a resize.
    static void RefreshAll(const Scene::Scene& scene);

    // The canvases of `scene` that are not inside another canvas, in drawing order: by sorting
    // order, and in creation order within one.
    static std::vector<Canvas*> RootCanvases(const Scene::Scene& scene);

private:
    Scene::Vector2 laidOutFor_{0.0f};
    float laidOutScale_ = 0.0f;
    Scene::Vector2 laidOutReference_{0.0f};
};

}  // namespace Engine::UI

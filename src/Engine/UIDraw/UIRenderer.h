#pragma once
// Draws the screen-space UI over the 3D view once per frame, as a Render hook of the scene: the
// quads of a UIBatch, through Dear ImGui's draw lists and its OpenGL 3 backend, with sprites
// from a SpriteAtlas and labels in DejaVu Sans (bold when asked). A view: it never changes the
// scene. Headless runs create none, and nothing here runs without a window.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Scene/Scene.h"
#include "Engine/UIDraw/SpriteAtlas.h"

namespace Engine::Platform {
class Window;
}

namespace Engine::UIDraw {

class UIRenderer {
public:
    struct Stats {
        int Quads = 0;  // sprite pieces and glyphs drawn in the last frame
        int DrawCalls = 0;
    };

    // Needs the window's OpenGL context to be current. Registers a Render hook of `scene`, so it
    // draws over the hooks registered before it, and removes it when destroyed; must not
    // outlive the scene, the window or `sprites`. Throws std::runtime_error when a font cannot
    // be read or the drawing backend cannot start. With a `cacheDir`, the painted sprites are
    // kept there between runs.
    UIRenderer(Scene::Scene& scene, SpriteAtlas& sprites, const std::string& cacheDir = "");
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // The UI of `scene` drawn from the scene's atlas into `window`, after what is drawn so far.
    static std::unique_ptr<UIRenderer> Attach(Scene::Scene& scene, Platform::Window& window,
                                              const std::string& cacheDir = "");

    // One picture of every active overlay canvas at the Screen size, over what is drawn.
    void Draw();

    const Stats& LastStats() const { return stats_; }
    double LastDrawSeconds() const { return lastDrawSeconds_; }

private:
    struct Gpu;
    void UploadSprites();

    Scene::Scene& scene_;
    SpriteAtlas& sprites_;
    int hook_ = 0;
    std::unique_ptr<Gpu> gpu_;
    Stats stats_;
    double lastDrawSeconds_ = 0.0;
};

}  // namespace Engine::UIDraw

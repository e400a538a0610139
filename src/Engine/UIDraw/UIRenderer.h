#pragma once
// Draws the screen-space UI over the 3D view once per frame, as a Render hook of the scene: the
// quads of a UIBatch, through Dear ImGui's draw lists and its OpenGL 3 backend, with sprites
// from a SpriteAtlas and labels in DejaVu Sans (bold when asked). A view: it never changes the
// scene. Headless runs create none, and nothing here runs without a window.
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "Engine/Scene/Scene.h"
#include "Engine/UIDraw/FontAtlas.h"
#include "Engine/UIDraw/SpriteAtlas.h"

namespace Engine::Platform {
class Window;
}
namespace Engine::Render {
class Renderer;
}

namespace Engine::UIDraw {

class UIRenderer {
public:
    struct Stats {
        int Quads = 0;  // sprite pieces and glyphs in the last frame's picture
        int DrawCalls = 0;
        // Over a still world nothing of the window's picture changed: the kept one was shown.
        bool Kept = false;
    };

    // What the UI of a scene needs before its first picture: the fonts baked and the scene's
    // sprites painted, or both read from their caches in `cacheDir` (none when empty). Each is
    // made on a thread of its own, so the work overlaps whatever the caller does meanwhile, such
    // as opening the window. Until it is handed to Attach or destroyed (which waits), nothing
    // else may touch the scene's sprite atlas.
    class Assets {
    public:
        Assets(Scene::Scene& scene, const std::string& cacheDir);

    private:
        friend class UIRenderer;
        std::future<std::unique_ptr<FontAtlas>> fonts_;
        std::future<void> sprites_;
    };

    // Needs the window's OpenGL context to be current. Registers a Render hook of `scene`, so it
    // draws over the hooks registered before it, and removes it when destroyed; must not
    // outlive the scene, the window or `sprites`. Throws std::runtime_error when the drawing
    // backend cannot start.
    UIRenderer(Scene::Scene& scene, SpriteAtlas& sprites, std::unique_ptr<FontAtlas> fonts);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // The UI of `scene` drawn from the scene's atlas into `window`, after what is drawn so far,
    // once `assets` are ready. Throws std::runtime_error when a font cannot be read; sprites
    // that could not be painted are one error line, as they would be in a frame.
    static std::unique_ptr<UIRenderer> Attach(Scene::Scene& scene, Platform::Window& window, Assets assets);

    // One picture of every active overlay canvas at the Screen size, over what is drawn.
    void Draw();

    // Draws over `view` from now on (it must outlive this renderer). While the world stands
    // still, the window's picture (the view and the UI over it) is composed in a target of its
    // own and kept: a frame in which neither changed shows the kept picture and draws nothing.
    void DrawOver(Render::Renderer& view);

    const Stats& LastStats() const { return stats_; }
    double LastDrawSeconds() const { return lastDrawSeconds_; }

private:
    struct Gpu;
    void UploadSprites();
    // This frame's quads and the pad's focus frame through the draw list, into the bound framebuffer.
    void DrawQuads();
    // Whether the kept picture of the window shows what this frame would draw; keeps this
    // frame's UI as the one to compare with next time otherwise.
    bool KeptPictureHolds();

    Scene::Scene& scene_;
    SpriteAtlas& sprites_;
    Render::Renderer* view_ = nullptr;  // drawn over, when set
    int hook_ = 0;
    std::unique_ptr<Gpu> gpu_;
    Stats stats_;
    double lastDrawSeconds_ = 0.0;
};

}  // namespace Engine::UIDraw

#pragma once
// Draws the scene into the window's OpenGL context once per frame, as the scene's Render hook:
// a lit ground with a faint grid and soft blob shadows under the casters, every active object's
// look (instanced per shape and level of detail; outlined ones with a rim, scenery faded while it
// would hide an object kept in view), bursts, a directional light with ambient and
// the nearest point lights, seen through every active camera in depth order. It is a view: it
// never changes the scene. Headless runs create none.
#include <memory>

#include "Engine/Scene/Math.h"
#include "Engine/Scene/Scene.h"

namespace Engine::Render {

class Renderer {
public:
    struct Settings {
        // As it travels, relative to the camera's heading: x to the view's right, z forward along
        // the ground. Coming from behind the camera, it lights the sides of things that face it.
        Scene::Vector3 lightDirection = glm::normalize(Scene::Vector3(-0.4f, -1.0f, 0.55f));
        Scene::Vector3 lightColor{0.95f, 0.9f, 0.8f};
        Scene::Vector3 skyAmbient{0.42f, 0.46f, 0.55f};
        Scene::Vector3 groundAmbient{0.24f, 0.22f, 0.2f};
        Scene::Vector3 backgroundColor{0.55f, 0.64f, 0.72f};  // the sky, and the fog it fades into
        float fogStart = 45.0f;                               // world units from the camera
        float fogEnd = 150.0f;
        bool drawGround = true;
        Scene::Vector3 groundColor{0.38f, 0.44f, 0.31f};
        float groundHeight = 0.0f;
        int maxPointLights = 8;
        // Above 1 draws round shapes with more triangles at the same size on screen. The
        // renderer starts at 1 on a software rasteriser, where triangles are dear, else at 2.
        float detailScale = 1.0f;
        // Share of the window's width and height the 3D view is drawn at before it is stretched
        // over the window; the UI drawn afterwards stays sharp. Above 0, at most 1. The renderer
        // starts at SoftwareRenderScale on a software rasteriser, where every pixel is dear, else at 1
        // (in the browser at most what GlDialect::DefaultRenderScale allows for the window's size).
        float renderScale = 1.0f;
    };
    static constexpr float SoftwareRenderScale = 0.75f;

    struct Stats {
        int Drawn = 0;   // looks and bursts drawn, summed over cameras
        int Culled = 0;  // left out as outside a camera's view
        int DrawCalls = 0;
        int Lights = 0;  // point Lights used by the last camera
        // A state the first frame did not draw in was made ready, by drawing nothing in it,
        // before a frame needs it (at most one a frame).
        bool WarmedUp = false;
    };

    // Needs the window's context to be current. Registers itself as a Render hook of `scene`
    // and removes the hook when destroyed; must not outlive the scene or the window.
    // Throws std::runtime_error when a shader fails to build.
    explicit Renderer(Scene::Scene& scene);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One picture of the scene's current state at the Screen size.
    void Draw();

    Settings& GetSettings() { return settings_; }
    const Stats& LastStats() const { return stats_; }
    // Wall time of the last Draw; with finishEachFrame it includes the GPU's work for the 3D
    // view (a view drawn below the window's size is finished before it is stretched over the
    // window, so the stretch is drawn with what comes after, as in an untimed frame).
    double LastDrawSeconds() const { return lastDrawSeconds_; }
    void SetFinishEachFrame(bool finish) { finishEachFrame_ = finish; }
    // Darkens the picture (a paused game).
    void SetDimmed(bool dimmed) { dimmed_ = dimmed; }
    // True when the context draws on the CPU (llvmpipe and its kin).
    bool SoftwareRendering() const { return software_; }

private:
    struct Gpu;

    Scene::Scene& scene_;
    int hook_ = 0;
    std::unique_ptr<Gpu> gpu_;
    Settings settings_;
    Stats stats_;
    double lastDrawSeconds_ = 0.0;
    bool finishEachFrame_ = false;
    bool dimmed_ = false;
    bool software_ = false;
};

}  // namespace Engine::Render

#include "App/WindowRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Platform/DisplayUnavailable.h"
#include "Engine/Platform/FrameLoop.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Burst.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Look.h"
#include "Engine/Render/PointLight.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIRenderer.h"

namespace App {
namespace {

using Engine::Scene::Vector3;
using Engine::Scene::Vector4;

struct Percentiles {
    double median = 0.0;
    double p95 = 0.0;
};

Percentiles Summarise(std::vector<double> v) {
    if (v.empty()) {
        return {};
    }
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
    };
    return {at(0.5), at(0.95)};
}

void PrintBench(const std::vector<double>& simulation, const std::vector<double>& render,
                const std::vector<double>& frame, const Engine::Render::Renderer& renderer) {
    auto line = [](const char* name, const std::vector<double>& v) {
        const Percentiles p = Summarise(v);
        std::printf("%-11s median %7.3f ms   p95 %7.3f ms\n", name, p.median * 1e3, p.p95 * 1e3);
    };
    std::printf("bench: %zu frames at %dx%d, %d drawn, %d culled, %d draw calls\n", frame.size(),
                Engine::Render::Screen::width, Engine::Render::Screen::height, renderer.LastStats().drawn,
                renderer.LastStats().culled, renderer.LastStats().drawCalls);
    line("simulation", simulation);
    line("render", render);
    line("frame", frame);
    std::fflush(stdout);
}

// Demo only: walks a unit around a circle of its own, now and then striking.
class DemoWalker : public Engine::Scene::Component {
public:
    float radius = 5.0f;
    float speed = 1.0f;  // radians per second
    float angle = 0.0f;
    float strikeEvery = 3.0f;
    float strikeTimer = 0.0f;

    void Update() override {
        using Engine::Scene::Time;
        angle += speed * Time::deltaTime;
        const Vector3 at(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
        const Vector3 ahead(std::cos(angle + 0.1f) * radius, 0.0f, std::sin(angle + 0.1f) * radius);
        GetTransform().SetPosition(at);
        GetTransform().LookAt(ahead);
        strikeTimer -= Time::deltaTime;
        if (auto* animator = GetGameObject().GetComponent<Engine::Animation::Animator>()) {
            animator->SetBool("isWalking", true);
            animator->SetBool("isAttacking", strikeTimer < 0.4f);
        }
        if (strikeTimer < 0.0f) {
            strikeTimer = strikeEvery;
        }
    }
};

// Demo only: a burst at a random spot of the arena every half second.
class DemoSparks : public Engine::Scene::Component {
public:
    float timer = 0.0f;

    void Update() override {
        timer -= Engine::Scene::Time::deltaTime;
        if (timer > 0.0f) {
            return;
        }
        timer = 0.5f;
        const float a = Engine::Scene::Random::Range(0.0f, 6.2831f);
        const float r = Engine::Scene::Random::Range(4.0f, 9.0f);
        auto& burst = GetScene().CreateObject("DemoBurst");
        burst.GetTransform().SetPosition(Vector3(std::cos(a) * r, 1.0f, std::sin(a) * r));
        burst.AddComponent<Engine::Render::Burst>();
    }
};

Engine::Render::Look& AddLook(Engine::Scene::GameObject& obj, Engine::Render::Shape shape, Vector3 size,
                              Vector4 color) {
    auto& look = obj.AddComponent<Engine::Render::Look>();
    look.shape = shape;
    look.size = size;
    look.color = color;
    return look;
}

}  // namespace

void BuildRenderDemo(Engine::Scene::Scene& scene, int units) {
    using Engine::Render::Shape;
    scene.Load([units](Engine::Scene::Scene& s) {
        auto& camera = s.CreateObject("Main Camera");
        camera.GetTransform().SetPosition(Vector3(0.0f, 12.0f, 12.0f));
        camera.GetTransform().LookAt(Vector3(0.0f, 0.75f, 0.0f));
        auto& cam = camera.AddComponent<Engine::Render::Camera>();
        cam.isMain = true;
        cam.fieldOfView = 60.0f;

        auto& beacon = s.CreateObject("Beacon");
        beacon.GetTransform().SetPosition(Vector3(0.0f, 0.75f, 0.0f));
        AddLook(beacon, Shape::Sphere, Vector3(1.5f), Vector4(1.0f, 0.0f, 1.0f, 1.0f)).emissive = true;

        // Walls around the arena, and a few pillars.
        const float edge = 14.0f;
        const Vector4 stone(0.55f, 0.52f, 0.5f, 1.0f);
        for (int side = 0; side < 4; ++side) {
            auto& wall = s.CreateObject("Wall");
            const bool alongX = side < 2;
            const float sign = side % 2 == 0 ? 1.0f : -1.0f;
            wall.GetTransform().SetPosition(alongX ? Vector3(0.0f, 1.0f, sign * edge)
                                                   : Vector3(sign * edge, 1.0f, 0.0f));
            AddLook(wall, Shape::Box, alongX ? Vector3(2 * edge, 2.0f, 0.6f) : Vector3(0.6f, 2.0f, 2 * edge),
                    stone);
        }
        for (int i = 0; i < 4; ++i) {
            auto& pillar = s.CreateObject("Pillar");
            const float a = std::numbers::pi_v<float> * (0.25f + 0.5f * static_cast<float>(i));
            pillar.GetTransform().SetPosition(Vector3(std::cos(a) * 10.0f, 1.5f, std::sin(a) * 10.0f));
            AddLook(pillar, Shape::Cylinder, Vector3(1.0f, 3.0f, 1.0f), stone);
        }

        // A fire: logs, a flame, a ring marking its reach and a flickering light.
        auto& fire = s.CreateObject("Firecamp");
        fire.GetTransform().SetPosition(Vector3(-6.0f, 0.0f, 4.0f));
        auto& flame = s.CreateObject("Flame", &fire.GetTransform());
        flame.GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
        auto& flameLook =
            AddLook(flame, Shape::Cone, Vector3(0.7f, 1.0f, 0.7f), Vector4(1.0f, 0.55f, 0.1f, 1.0f));
        flameLook.emissive = true;
        flameLook.castsShadow = false;
        for (int i = 0; i < 3; ++i) {
            auto& log = s.CreateObject("Log", &fire.GetTransform());
            log.GetTransform().SetLocalPosition(Vector3(0.0f, 0.12f, 0.0f));
            log.GetTransform().SetLocalRotation(
                Engine::Scene::EulerDegrees(0.0f, 60.0f * static_cast<float>(i), 90.0f));
            AddLook(log, Shape::Cylinder, Vector3(0.22f, 1.2f, 0.22f), Vector4(0.35f, 0.2f, 0.1f, 1.0f))
                .castsShadow = false;
        }
        auto& ring = s.CreateObject("Reach", &fire.GetTransform());
        ring.GetTransform().SetLocalPosition(Vector3(0.0f, 0.03f, 0.0f));
        AddLook(ring, Shape::Ring, Vector3(6.0f, 1.0f, 6.0f), Vector4(1.0f, 0.7f, 0.3f, 0.5f)).innerRadius =
            0.93f;
        auto& light = fire.AddComponent<Engine::Render::PointLight>();
        light.offset = Vector3(0.0f, 1.0f, 0.0f);
        light.range = 7.0f;
        light.flicker = 0.35f;

        // Units on rings between the beacon's clearing and the walls.
        for (int i = 0; i < units; ++i) {
            auto& unit = s.CreateObject("Unit");
            auto& walker = unit.AddComponent<DemoWalker>();
            walker.radius = 3.5f + 9.0f * static_cast<float>((i * 37) % 101) / 101.0f;
            walker.angle = static_cast<float>(i) * 2.399963f;
            walker.speed = (i % 2 == 0 ? 1.0f : -1.0f) * (0.6f / walker.radius + 0.05f);
            walker.strikeTimer = static_cast<float>(i % 7) * 0.4f;
            unit.AddComponent<Engine::Animation::Animator>();
            const float hue = static_cast<float>(i % 12) / 12.0f;
            const Vector4 color(0.5f + 0.5f * std::cos(6.283f * hue),
                                0.5f + 0.5f * std::cos(6.283f * (hue - 0.33f)),
                                0.5f + 0.5f * std::cos(6.283f * (hue - 0.67f)), 1.0f);
            AddLook(unit, Shape::Capsule, Vector3(0.8f, 1.6f, 0.8f), color).offset =
                Vector3(0.0f, 0.8f, 0.0f);
            auto& eye = s.CreateObject("Eye", &unit.GetTransform());
            eye.GetTransform().SetLocalPosition(Vector3(0.0f, 1.25f, 0.35f));
            AddLook(eye, Shape::Sphere, Vector3(0.25f), Vector4(1.0f)).castsShadow = false;
        }
        s.CreateObject("Sparks").AddComponent<DemoSparks>();
    });
}

int RunWindowed(Engine::Scene::Scene& scene, const WindowOptions& options) {
    using namespace Engine;
    const bool bench = options.benchFrames > 0;
    Platform::WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.fullscreen = options.fullscreen;
    ws.vsync = options.vsync && !bench;
    try {
        Platform::Window window(ws);
        UI::Canvas::RefreshAll(scene);
        Render::Renderer renderer(scene);
        const auto ui = UI::UIRenderer::Attach(scene, window);  // over the 3D view
        renderer.SetFinishEachFrame(bench);

        std::vector<double> simulation;
        std::vector<double> render;
        std::vector<double> frame;
        Platform::LoopSettings loop;
        loop.maxGameSeconds = options.seconds;
        loop.maxFrames = bench ? options.benchFrames : options.frames;
        loop.pauseOnFocusLoss = !bench;
        loop.paceFrames = !bench;
        loop.onFocusLost = options.onFocusLost;
        loop.onEvent = options.onEvent;
        loop.onPauseChanged = [&renderer](bool paused) { renderer.SetDimmed(paused); };
        if (bench) {
            const std::size_t n = static_cast<std::size_t>(options.benchFrames);
            simulation.reserve(n);
            render.reserve(n);
            frame.reserve(n);
            loop.onFrame = [&](const Platform::FrameTiming& t) {
                const double drawn = renderer.LastDrawSeconds();
                simulation.push_back(std::max(t.stepSeconds - drawn, 0.0));
                render.push_back(drawn);
                frame.push_back(t.frameSeconds);
            };
        }
        // The overlay's teardown runs however the run ends.
        struct CloseGuard {
            const std::function<void()>& close;
            bool armed = false;
            ~CloseGuard() {
                if (armed && close) {
                    close();
                }
            }
        } closeGuard{options.onWindowClose};
        if (options.onWindowOpen) {
            options.onWindowOpen(window);
        }
        closeGuard.armed = true;
        Platform::FrameLoop(window, scene, loop).Run();

        if (!options.screenshotFile.empty()) {
            // The last frame has been shown; draw it again to read it back.
            scene.RunRenderHooks();
            window.SaveScreenshot(options.screenshotFile);
        }
        if (bench) {
            PrintBench(simulation, render, frame, renderer);
        }
        return 0;
    } catch (const Platform::DisplayUnavailable& e) {
        std::cerr << "tendril: " << e.what() << "; run with --headless to play without a window\n";
        return 3;
    } catch (const std::exception& e) {
        Scene::Log::Error(std::string("the window run failed: ") + e.what());
        return 1;
    }
}

}  // namespace App

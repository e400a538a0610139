#include "App/WindowRun.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "App/InputScript.h"
#include "App/Launcher.h"
#include "App/RenderDemo.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerWeaponView.h"
#include "Codebase/Player/WeaponView.h"
#include "Codebase/UI/WeaponRewardView.h"
#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Look.h"
#include "Engine/Render/PointLight.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/FocusRing.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UIDraw/SpriteAtlas.h"
#include "Engine/UIDraw/UIRenderer.h"
#include "FixtureFile.h"
#include "Level/LevelBuilder.h"

namespace {

using Engine::Scene::Vector3;

// Set by the CTest entry that runs these under a virtual display.
bool DisplayTestsEnabled() {
    // Only the variable's presence counts: set to an empty string or to 0, it still turns the
    // display tests on.
    return std::getenv("TENDRIL_DISPLAY_TESTS") != nullptr;
}

// A PNG read back as RGB rows, top row first; freed however the test ends.
struct Screenshot {
    explicit Screenshot(const std::string& path) {
        int channels = 0;
        pixels.reset(stbi_load(path.c_str(), &width, &height, &channels, 3));
    }
    // The same size and every pixel alike.
    bool Same(const Screenshot& other) const {
        const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
        return width == other.width && height == other.height &&
               std::equal(pixels.get(), pixels.get() + bytes, other.pixels.get());
    }
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

// The default window's size, and not one flat colour.
void ExpectAWholePortraitPicture(const unsigned char* pixels, int w, int h) {
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<int> colours;
    // Sampling each 97th pixel looks at 5345 of the 518400 in a 540 x 960 picture. As 540 is not a
    // multiple of 97, the sampled columns shift from row to row instead of lining up.
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + static_cast<std::ptrdiff_t>(i) * 3;
        // Packing the three bytes into one int gives each distinct colour one set entry.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    EXPECT_GT(colours.size(), 50u) << "the picture is not one flat colour";
}

// Pixels within `half` pixels of (cx, cy), rows from the top, that pass `is`; the box is cut to
// the picture.
template <class Is>
int CountAround(const unsigned char* pixels, int w, int h, int cx, int cy, int half, Is is) {
    // Both ends of the box are included, so its side is 2 * half + 1: a half of 3 covers 49
    // pixels, 4 covers 81 and 6 covers 169. The exact counts expected by the tests come from this.
    // A centre well outside the picture leaves the loops empty and gives 0.
    int count = 0;
    for (int y = std::max(cy - half, 0); y <= std::min(cy + half, h - 1); ++y) {
        for (int x = std::max(cx - half, 0); x <= std::min(cx + half, w - 1); ++x) {
            count += is(pixels + (static_cast<std::ptrdiff_t>(y) * w + x) * 3) ? 1 : 0;
        }
    }
    return count;
}

// Pixels of the creature's purple (red and blue well above green) within 80 pixels of the centre.
int PurpleNearTheCentre(const unsigned char* pixels, int w, int h) {
    // The box is 161 x 161, or 25921 pixels, so the callers' threshold of 200 asks for under one
    // percent of it. A colour such as (120, 60, 150) passes, while any grey fails because its
    // channels are equal.
    return CountAround(pixels, w, h, w / 2, h / 2, 80,
                       [](const unsigned char* p) { return p[2] > p[1] + 30 && p[0] > p[1] + 15; });
}

// Gives each test the same starting clock, random sequence and screen state, plus a scratch
// directory for its pictures and data. The static helpers keep the run settings in one place.
class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Scene::Time::Reset();
        // A fixed seed makes whatever the scenes draw from Random repeatable from one run to the
        // next.
        Engine::Scene::Random::InitState(7);
        Engine::Render::Screen::Reset();
        // The gtest seed and a rand() value go into the name so that tests in one process get
        // separate directories. An existing directory is not an error for create_directories.
        dir = std::filesystem::temp_directory_path() /
              ("tendril-window-test-" +
               std::to_string(static_cast<long long>(::testing::UnitTest::GetInstance()->random_seed())) +
               "-" + std::to_string(std::rand()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // With TENDRIL_KEEP_SHOTS set, to any value, the directory stays for looking at the
        // pictures after a failure. The error_code overload keeps a failed removal from throwing
        // out of TearDown.
        if (std::getenv("TENDRIL_KEEP_SHOTS") == nullptr) {
            std::filesystem::remove_all(dir, ec);
        }
        // Reset here as well as in SetUp, so tests of other fixtures in the same process do not
        // inherit what a window run left in Screen.
        Engine::Render::Screen::Reset();
    }
    static Engine::Platform::LoopSettings Frames(int frames) {
        // Suits scenes that look the same whatever time has passed; a slow machine takes longer
        // but still draws the same number of frames.
        Engine::Platform::LoopSettings loop;
        loop.MaxFrames = frames;
        return loop;
    }
    static Engine::Platform::LoopSettings Seconds(double seconds) {
        // Suits scenes where something must have appeared or gone by the time of the picture; the
        // number of frames then depends on the machine.
        Engine::Platform::LoopSettings loop;
        loop.MaxSeconds = seconds;
        return loop;
    }
    // A windowed run of `scene` until `loop` says stop, its last frame kept as the PNG `png`.
    static int RunToPicture(Engine::Scene::Scene& scene, const std::string& png,
                            Engine::Platform::LoopSettings loop) {
        // The return value is the run's exit code. Callers assert that it is 0 before they load
        // the PNG, as a failed run may have written none. Vsync is off so the display's refresh
        // rate does not hold the loop back.
        App::WindowOptions options;
        options.Window.Vsync = false;
        options.Loop = loop;
        options.ScreenshotFile = png;
        return App::RunWindowed(scene, options);
    }

    // Set in SetUp and removed in TearDown, so paths built from it are good only within one test.
    std::filesystem::path dir;
};

TEST_F(WindowRunTest, WithoutADisplayTheRunSaysToUseHeadlessAndFails) {
    const char* display = std::getenv("DISPLAY");
    // Copied before setenv runs, because the pointer from getenv may not stay valid once the
    // environment changes.
    const std::string saved = display != nullptr ? display : "";
    setenv("DISPLAY", ":31999", 1);
    // Naming the driver keeps SDL from falling back to another video driver that could open
    // without an X server. DISPLAY alone would not ensure the failure.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Engine::Scene::Scene scene;
    ::testing::internal::CaptureStderr();
    const int code = App::RunWindowed(scene, App::WindowOptions{});
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The environment is put back before the checks, so later tests in this process can still
    // reach the real display.
    unsetenv("SDL_VIDEODRIVER");
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    EXPECT_EQ(code, 3);
    // rfind with position 0 can only match at the start, so this is a "starts with" test.
    EXPECT_EQ(err.rfind("tendril: cannot open a window: ", 0), 0u) << err;
    EXPECT_NE(err.find("; run with --headless to play without a window\n"), std::string::npos) << err;
    // The first newline must also be the last character. An empty message would satisfy this,
    // since npos equals 0 - 1 in size_t, but the prefix check above already fails for it.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

TEST_F(WindowRunTest, AScreenshotOfTheDemoShowsTheSceneWithTheBeaconInTheMiddle) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    const std::string png = (dir / "shot.png").string();
    {
        // The scene lives only in this block; the checks below work from the PNG alone.
        Engine::Scene::Scene scene;
        Tests::BuildRenderDemo(scene, 20);
        ASSERT_EQ(RunToPicture(scene, png, Frames(5)), 0);
    }
    const Screenshot shot(png);
    ASSERT_NE(shot.pixels, nullptr) << "cannot read " << png;
    const int w = shot.width;
    const int h = shot.height;
    const unsigned char* pixels = shot.pixels.get();
    ExpectAWholePortraitPicture(pixels, w, h);
    // The beacon is pure emissive magenta, drawn where the camera looks.
    const int magenta = CountAround(pixels, w, h, w / 2, h / 2, 4, [](const unsigned char* p) {
        return p[0] > 230 && p[1] < 30 && p[2] > 230;
    });
    // 81 is the full 9 x 9 box that a half of 4 gives, so a single pixel of another colour near
    // the centre fails the test.
    EXPECT_EQ(magenta, 81);
    // The near ground, bottom left, is lit grass: green leads.
    const unsigned char* ground = pixels + (static_cast<std::ptrdiff_t>(h - 40) * w + 20) * 3;
    EXPECT_TRUE(ground[1] > ground[0] && ground[1] > ground[2] && ground[1] > 60 && ground[1] < 230)
        << "ground pixel " << int(ground[0]) << "," << int(ground[1]) << "," << int(ground[2]);
}

TEST_F(WindowRunTest, EveryPointLightShowsHoweverManyThereAre) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    // Blue lights low over the green ground, on a grid far enough apart that their reaches
    // never meet; the counts fall in different sizes of the renderer's light arrays.
    const Vector3 spots[] = {{-2.0f, 0.0f, -4.0f}, {2.0f, 0.0f, -4.0f}, {-2.0f, 0.0f, 0.0f},
                             {2.0f, 0.0f, 0.0f},   {-2.0f, 0.0f, 4.0f}, {2.0f, 0.0f, 4.0f}};
    // Each count gets a fresh scene and its own PNG, so a light from one round cannot show up in
    // the next.
    for (const int lights : {1, 3, 6}) {
        SCOPED_TRACE(std::to_string(lights) + " lights");
        const std::string png = (dir / ("lights-" + std::to_string(lights) + ".png")).string();
        Engine::Scene::Scene scene;
        scene.Load([&](Engine::Scene::Scene& s) {
            auto& camera = s.CreateObject("Main Camera");
            camera.GetTransform().SetPosition(Vector3(0.0f, 14.0f, 8.0f));
            camera.GetTransform().LookAt(Vector3(0.0f));
            camera.AddComponent<Engine::Render::Camera>().isMain = true;
            for (int i = 0; i < lights; ++i) {
                auto& lamp = s.CreateObject("Lamp");
                // Half a unit above the ground, a range of 1.5 reaches a circle of radius
                // sqrt(1.5² - 0.5²), about 1.41. Neighbouring spots are 4 apart, so two circles,
                // about 2.83 together, leave a dark gap.
                lamp.GetTransform().SetPosition(spots[i] + Vector3(0.0f, 0.5f, 0.0f));
                auto& light = lamp.AddComponent<Engine::Render::PointLight>();
                light.color = Vector3(0.0f, 0.0f, 1.0f);
                light.intensity = 3.0f;
                light.range = 1.5f;
            }
        });
        ASSERT_EQ(RunToPicture(scene, png, Frames(3)), 0);
        const Screenshot shot(png);
        ASSERT_NE(shot.pixels, nullptr) << "cannot read " << png;
        // The scene holds one camera, so the loop just picks that one. Its matrix is taken after
        // the run, when the camera is in the state that the last frame left.
        glm::mat4 vp(1.0f);
        for (const Engine::Render::Camera* camera : scene.All<Engine::Render::Camera>()) {
            vp = camera->ViewProjectionMatrix();
        }
        // Projects a world point to a pixel: dividing by w gives -1..1, which is scaled to the
        // picture, with y flipped because rows count from the top. The origin, where the camera
        // looks, has clip x and y of 0 and lands on (270, 480).
        const auto blueAt = [&](Vector3 world) {
            const glm::vec4 clip = vp * glm::vec4(world, 1.0f);
            const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(shot.width));
            const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(shot.height));
            return CountAround(shot.pixels.get(), shot.width, shot.height, x, y, 3,
                               [](const unsigned char* p) { return p[2] > p[1] + 20; });
        };
        // All six spots are checked in each round, lit or not. With 3 lights, spots 0 to 2 must
        // fill their 7 x 7 box with blue (49) and spots 3 to 5 must show none, so both a dropped
        // light and a stray one are caught.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(blueAt(spots[i]), i < lights ? 49 : 0) << "the ground under spot " << i;
        }
    }
}

// The renderer makes the states the first frame did not draw in ready in the frames after it, by
// drawing nothing in them: a still scene looks the same in every frame, while that goes on and
// after.
TEST_F(WindowRunTest, StatesWarmedUpAfterTheFirstFrameLeaveThePictureAsItIs) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    Engine::Platform::WindowSettings settings;
    settings.Vsync = false;
    Engine::Platform::Window window(settings);
    Engine::Scene::Scene scene;
    scene.Load([](Engine::Scene::Scene& s) {
        auto& camera = s.CreateObject("Main Camera");
        camera.GetTransform().SetPosition(Vector3(0.0f, 10.0f, -8.0f));
        camera.GetTransform().LookAt(Vector3(0.0f));
        camera.AddComponent<Engine::Render::Camera>().isMain = true;
        // Nothing casts a shadow, nothing bursts: the shadows' and the bursts' states wait.
        const auto look = [&s](Vector3 at, float alpha) {
            auto& object = s.CreateObject("Box");
            object.GetTransform().SetPosition(at);
            auto& box = object.AddComponent<Engine::Render::Look>();
            box.color = Engine::Scene::Vector4(0.8f, 0.3f, 0.2f, alpha);
            box.castsShadow = false;
        };
        look(Vector3(-1.5f, 0.5f, 0.0f), 1.0f);
        look(Vector3(1.5f, 0.5f, 0.0f), 0.5f);
        // Three lights: the programs for one and two lights are warmed up as well.
        for (const float x : {-3.0f, 0.0f, 3.0f}) {
            auto& lamp = s.CreateObject("Lamp");
            lamp.GetTransform().SetPosition(Vector3(x, 1.0f, 2.0f));
            lamp.AddComponent<Engine::Render::PointLight>().range = 3.0f;
        }
    });
    Engine::Render::Renderer renderer(scene);
    constexpr int FramesShot = 24;
    int warmed = 0;
    int lastWarmed = 0;
    for (int frame = 1; frame <= FramesShot; ++frame) {
        scene.Step(1.0f / 60.0f);
        window.SaveScreenshot((dir / ("frame-" + std::to_string(frame) + ".png")).string());
        window.Swap();
        if (renderer.LastStats().WarmedUp) {
            ++warmed;
            lastWarmed = frame;
        }
    }
    EXPECT_GE(warmed, 5) << "the shadows', the bursts', the tint's states and the other light programs'";
    EXPECT_LT(lastWarmed, FramesShot) << "still warming up after " << FramesShot << " frames";
    const Screenshot last((dir / ("frame-" + std::to_string(FramesShot) + ".png")).string());
    ASSERT_NE(last.pixels, nullptr);
    for (int frame = 1; frame < FramesShot; ++frame) {
        const Screenshot shot((dir / ("frame-" + std::to_string(frame) + ".png")).string());
        ASSERT_NE(shot.pixels, nullptr);
        ASSERT_EQ(shot.width * shot.height, last.width * last.height);
        EXPECT_TRUE(shot.Same(last)) << "frame " << frame << " differs from frame " << FramesShot;
    }
}

TEST_F(WindowRunTest, TheScenarioLevelShowsTheCreatureInTheMiddleOfThePicture) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    const std::string png = (dir / "level.png").string();
    // Goes through App::Run, from level file to picture, unlike the tests that build a scene
    // themselves. Headless keeps its default, so a window opens.
    App::Options options;
    options.LevelFile = Tests::FixturePath("scenario.json");
    // Real seconds: long enough for the starting weapon's three-second popup to be gone from the
    // game clock, which lags behind the real one on slow (sanitised) frames.
    options.Seconds = 6.0;
    options.Seed = 1;
    // Kept inside the scratch directory so the run neither reads nor changes saved data elsewhere.
    options.DataDir = (dir / "data").string();
    options.Windowed.ScreenshotFile = png;
    ASSERT_EQ(App::Run(options), 0);

    const Screenshot shot(png);
    ASSERT_NE(shot.pixels, nullptr) << "cannot read " << png;
    const int w = shot.width;
    const int h = shot.height;
    const unsigned char* pixels = shot.pixels.get();
    ExpectAWholePortraitPicture(pixels, w, h);
    // The creature's body and tentacles are purple.
    EXPECT_GT(PurpleNearTheCentre(pixels, w, h), 200) << "the creature's colour near the centre";
}

// The welcome card that shows the starting weapon keeps to the band above the creature: while it
// is up, the creature's purple fills the middle of the picture.
TEST_F(WindowRunTest, WhileTheWeaponPopupIsUpTheCreatureShowsInTheMiddleOfThePicture) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    // This test skips App::Run, so it installs the store and analytics itself before the level is
    // built. Locals are destroyed in reverse order: the scene goes first, then each ScopedInstance
    // before the object it refers to. Keep the declarations in this order.
    Engine::Storage::KeyValueStore store{":memory:"};
    Engine::Storage::KeyValueStore::ScopedInstance installedStore{store};
    Engine::Sdk::AnalyticsSdk analytics;
    Engine::Sdk::AnalyticsSdk::ScopedInstance installedAnalytics{analytics};
    // World is shared by the whole process, and the Find below must not meet a view from an
    // earlier test. A failed ASSERT returns before the Clear at the end, so clearing at the start
    // is needed too.
    Codebase::Core::World::Clear();
    const std::string png = (dir / "popup.png").string();
    Engine::Scene::Scene scene;
    Level::LevelBuilder::Build(scene,
                               Tests::CheckedLevel(Tests::FixtureDocument("scenario.json"), "scenario.json"),
                               Engine::Navigation::NavMeshSettings{});
    // Well inside the popup's three seconds of game time.
    ASSERT_EQ(RunToPicture(scene, png, Seconds(1.5)), 0);

    // The scene is still alive after the run, so the view's state is that of the last frame, the
    // one in the picture.
    const auto* popup = Codebase::Core::World::Find<Codebase::UI::WeaponRewardView>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->root && popup->root->ActiveSelf()) << "the popup was up for the picture";
    EXPECT_GT(popup->Timer(), 0.0f);
    const Screenshot shot(png);
    ASSERT_NE(shot.pixels, nullptr) << "cannot read " << png;
    ExpectAWholePortraitPicture(shot.pixels.get(), shot.width, shot.height);
    EXPECT_GT(PurpleNearTheCentre(shot.pixels.get(), shot.width, shot.height), 200)
        << "the creature's colour near the centre";
    Codebase::Core::World::Clear();
}

TEST_F(WindowRunTest, TheWeaponIsDrawnAtTheTipOfItsTentacle) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under xvfb-run as window_smoke";
    }
    // The starting weapon as one emissive magenta ball, so its pixels cannot be anything else.
    auto document = Tests::FixtureDocument("scenario.json");
    for (auto& item : document["items"]) {
        if (item["key"] == document["player"]["startingWeapon"]) {
            // Replaces the item's whole look, not just its colour. Emissive matters because
            // shading would otherwise darken the magenta below the thresholds used further down.
            item["look"] = {
                {"shape", "sphere"}, {"size", {0.4, 0.4, 0.4}}, {"color", {1, 0, 1, 1}}, {"emissive", true}};
        }
    }
    Engine::Storage::KeyValueStore store{":memory:"};
    Engine::Storage::KeyValueStore::ScopedInstance installedStore{store};
    Engine::Sdk::AnalyticsSdk analytics;
    Engine::Sdk::AnalyticsSdk::ScopedInstance installedAnalytics{analytics};
    Codebase::Core::World::Clear();
    const std::string png = (dir / "weapon.png").string();
    Engine::Scene::Scene scene;
    Level::LevelBuilder::Build(scene, Tests::CheckedLevel(document, "scenario.json"),
                               Engine::Navigation::NavMeshSettings{});
    // Past the welcome card that shows the starting weapon.
    ASSERT_EQ(RunToPicture(scene, png, Seconds(4.5)), 0);

    // The tip's position comes from the live scene after the run, so the test follows the tentacle
    // wherever its movement has taken it by the last frame.
    const Engine::Scene::GameObject* tentacle = scene.Find("Tentacle0");
    ASSERT_NE(tentacle, nullptr);
    const auto* holder = tentacle->GetComponent<Codebase::Player::PlayerWeaponView>();
    ASSERT_TRUE(holder != nullptr && holder->view);
    const Engine::Render::Camera* camera = Engine::Render::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const Vector3 at = camera->WorldToScreenPoint(holder->bone->Position());
    const Screenshot shot(png);
    ASSERT_NE(shot.pixels, nullptr) << "cannot read " << png;
    const int cx = static_cast<int>(at.x);
    // Screen points count y from the bottom and picture rows from the top. For a y of 400.7 in a
    // picture 960 high, the row is 960 - 1 - 400 = 559.
    const int cy = shot.height - 1 - static_cast<int>(at.y);
    const int magenta =
        CountAround(shot.pixels.get(), shot.width, shot.height, cx, cy, 6,
                    [](const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] > 200; });
    // The box holds 169 pixels; asking for more than 20 leaves room for the ball to be small on
    // screen or partly covered.
    EXPECT_GT(magenta, 20) << "the weapon's colour around the tentacle's tip at " << cx << "," << cy;
    Codebase::Core::World::Clear();
}

TEST_F(WindowRunTest, BenchModePrintsMedianAndPercentileTimesPerFrame) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    struct Case {
        const char* name;
        int frames;
        double pacedSeconds;
        const char* head;
    };
    // Unpaced for a count of frames, and paced at 60 Hz for a time (about 15 frames).
    for (const Case& c : {Case{"unpaced", 10, 0.0, "bench: 10 frames at 540x960"},
                          Case{"paced", 0, 0.25, " frames at 540x960"}}) {
        SCOPED_TRACE(c.name);
        Engine::Scene::Scene scene;
        Tests::BuildRenderDemo(scene, 20);
        Engine::Scene::Time::targetFrameRate = 60;
        App::WindowOptions options;
        options.BenchFrames = c.frames;
        options.BenchPacedSeconds = c.pacedSeconds;
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(App::RunWindowed(scene, options), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.head), std::string::npos) << out;
        for (const char* row : {"simulation", "render", "ui ", "kept ", "frame", "busy"}) {
            EXPECT_NE(out.find(std::string(row)), std::string::npos) << out;
        }
        for (const char* figure :
             {"median", "p95", "p99", "max", " frames over 16.7 ms", " simulation steps over 16.7 ms"}) {
            EXPECT_NE(out.find(figure), std::string::npos) << out;
        }
    }
}

// The screen-space UI over the 3D view: a plain image, a sprite half filled, a faded image and
// a label that starts with an inline sprite. The canvas is 540 x 960 at scale 1, so canvas
// units are pixels here; pictures count rows from the top.
TEST_F(WindowRunTest, TheUIIsDrawnOverTheSceneWithImagesTextAndInlineSprites) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    using namespace Engine::UI;
    using namespace Engine::UIDraw;
    using Engine::Scene::Vector2;
    using Engine::Scene::Vector4;
    SpriteRecipe blue;
    blue.shape = SpriteShape::Square;
    blue.color = {0.0f, 0.0f, 1.0f, 1.0f};

    const std::string png = (dir / "ui.png").string();
    {
        Engine::Scene::Scene scene;
        // Registered before the scene's content is created, because both the half-filled image and
        // the label's inline tag refer to the sprite by this name.
        SpriteAtlas::Of(scene).Add("smoke_blue", blue);
        scene.Load([](Engine::Scene::Scene& s) {
            auto& root = s.CreateObject("Canvas");
            root.AddComponent<RectTransform>();  // before the children are placed in it
            root.AddComponent<Canvas>();
            // Anchors and pivot all sit at the bottom-left, so `min` is the element's bottom-left
            // corner in canvas units and `size` extends right and up from it. The sample points
            // below can be read straight from these numbers.
            auto element = [&](const char* name, Vector2 min, Vector2 size) -> Engine::Scene::GameObject& {
                auto& obj = s.CreateObject(name, &root.GetTransform());
                auto& rect = obj.AddComponent<RectTransform>();
                rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
                rect.SetPivot(Vector2(0.0f));
                rect.SetSizeDelta(size);
                rect.SetAnchoredPosition(min);
                return obj;
            };
            element("Red", {40, 40}, {200, 100}).AddComponent<Image>().color = {1.0f, 0.0f, 0.0f, 1.0f};
            auto& half = element("Half", {300, 40}, {200, 100}).AddComponent<Image>();
            half.sprite = "smoke_blue";
            // The element spans x 300 to 500, so half of it ends at 400. The samples at 350 and
            // 450 sit in the middle of the filled and the empty part.
            half.fillAmount = 0.5f;
            auto& faded = element("Faded", {40, 200}, {100, 100});
            faded.AddComponent<CanvasGroup>().alpha = 0.5f;
            // The colour is left at its default, which the check below takes to be white, at the
            // group's half alpha.
            faded.AddComponent<Image>();
            auto& label = element("Label", {20, 550}, {500, 100}).AddComponent<Text>();
            label.text = "<sprite name=smoke_blue> WWW";
            label.fontSize = 64.0f;
            label.alignment = Text::Alignment::Left;
        });
        ASSERT_EQ(RunToPicture(scene, png, Frames(3)), 0);
    }

    const Screenshot shot(png);
    ASSERT_NE(shot.pixels, nullptr) << "cannot read " << png;
    const int w = shot.width;
    const int h = shot.height;
    const unsigned char* pixels = shot.pixels.get();
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // x and y in screen pixels from the bottom-left corner.
    auto at = [&](int x, int y) { return pixels + (static_cast<std::ptrdiff_t>(h - 1 - y) * w + x) * 3; };
    // Allows 3 steps of difference per channel for rounding in drawing and blending. Returning an
    // AssertionResult puts the actual and expected colours into the failure message.
    auto near = [&](int x, int y, int r, int g, int b) {
        const unsigned char* p = at(x, y);
        const bool ok = std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
        return ::testing::AssertionResult(ok)
               << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
               << ", expected " << r << "," << g << "," << b;
    };
    const unsigned char* sky = at(5, 5);  // nothing drawn over the cleared view there
    EXPECT_TRUE(near(140, 90, 255, 0, 0));
    // The red image starts at 40 on both axes: 41 is one pixel inside the corner, and 38 in the
    // next check is two pixels outside the left edge.
    EXPECT_TRUE(near(41, 41, 255, 0, 0)) << "the image reaches its corner";
    EXPECT_TRUE(near(38, 90, sky[0], sky[1], sky[2])) << "and stops at its edge";
    EXPECT_TRUE(near(350, 90, 0, 0, 255)) << "the filled half";
    EXPECT_TRUE(near(450, 90, sky[0], sky[1], sky[2])) << "the unfilled half";
    // The + 1 rounds the average up: a sky channel of 100 gives (255 + 100 + 1) / 2 = 178.
    EXPECT_TRUE(near(90, 250, (255 + sky[0] + 1) / 2, (255 + sky[1] + 1) / 2, (255 + sky[2] + 1) / 2))
        << "half of white over the view";
    // The line is 64 high, centred in the label: 568..632; the sprite opens it, square.
    EXPECT_TRUE(near(52, 600, 0, 0, 255)) << "the inline sprite";
    EXPECT_TRUE(near(95, 600, sky[0], sky[1], sky[2])) << "the space after it";
    int white = 0;
    int stray = 0;
    // The rows take in the 568..632 line with 8 pixels to spare on each side. Starting at x 100
    // leaves out the sprite, and 340 divides the area where the glyphs belong from the area that
    // must stay empty.
    for (int y = 560; y < 640; ++y) {
        for (int x = 100; x < 520; ++x) {
            const unsigned char* p = at(x, y);
            const bool isWhite = p[0] > 200 && p[1] > 200 && p[2] > 200;
            white += isWhite && x < 340 ? 1 : 0;
            stray += isWhite && x >= 340 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 1500) << "three W glyphs 64 pixels high leave plenty of ink";
    EXPECT_EQ(stray, 0) << "nothing past the end of the text";
}

// A gamepad's focus shows as a yellow frame hugging the focused button, and nothing else is framed.
TEST_F(WindowRunTest, TheButtonWithThePadsFocusIsFramed) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    using namespace Engine::UI;
    using Engine::Scene::Vector2;
    const std::string png = (dir / "focus.png").string();
    {
        Engine::Scene::Scene scene;
        scene.Load([](Engine::Scene::Scene& s) {
            auto& root = s.CreateObject("Canvas");
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>();
            // Both buttons span x 100 to 300; the first covers y 100 to 200 and the second 400 to
            // 500. The gap between them keeps one button's frame away from the other's sample
            // point.
            for (const float y : {100.0f, 400.0f}) {
                auto& obj = s.CreateObject("Button", &root.GetTransform());
                auto& rect = obj.AddComponent<RectTransform>();
                rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
                rect.SetPivot(Vector2(0.0f));
                rect.SetSizeDelta({200, 100});
                rect.SetAnchoredPosition({100, y});
                // Black, so a yellow reading cannot come from the button's own fill.
                obj.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
                obj.AddComponent<Button>();
            }
        });
        // Focus is moved after Load, when the buttons exist, and before the run, so the drawn
        // frames already have it.
        FocusRing::Move(scene, FocusRing::Direction::Down);  // takes the first: the lower one
        ASSERT_EQ(RunToPicture(scene, png, Frames(3)), 0);
    }
    const Screenshot shot(png);
    ASSERT_NE(shot.pixels, nullptr) << "cannot read " << png;
    const int w = shot.width;
    const int h = shot.height;
    auto yellow = [&](int x, int y) {  // x, y from the bottom-left corner
        const unsigned char* p = shot.pixels.get() + (static_cast<std::ptrdiff_t>(h - 1 - y) * w + x) * 3;
        // Requiring low blue rejects white and grey, which would pass on red and green alone.
        return p[0] > 200 && p[1] > 170 && p[2] < 120;
    };
    // Each sample lies 3 pixels outside an edge: 100 - 3 = 97 below and to the left, 200 + 3 = 203
    // above. The last check does the same for the other button, 3 below its edge at 400.
    EXPECT_TRUE(yellow(200, 97)) << "below the focused button";
    EXPECT_TRUE(yellow(200, 203)) << "above it";
    EXPECT_TRUE(yellow(97, 150)) << "left of it";
    EXPECT_FALSE(yellow(200, 150)) << "not over it";
    EXPECT_FALSE(yellow(200, 397)) << "the other button is not framed";
}

// While the world stands still the window's picture is drawn once and then shown again: it
// looks as the live one did, a change to the UI or to the world draws it anew, a new window size
// draws it at that size, the first frame after the pause draws the world live again, and the
// window's own pause shows it dimmed.
TEST_F(WindowRunTest, AStillWorldsPictureIsKeptUntilWhatItShowsChanges) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    using namespace Engine::UI;
    using Engine::Scene::Vector2;
    Engine::Scene::Scene scene;
    Tests::BuildRenderDemo(scene, 20);
    // A screen over the world: a dim over all of it and a line of text.
    auto& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& dim = scene.CreateObject("Dim", &root.GetTransform());
    auto& dimRect = dim.AddComponent<RectTransform>();
    dimRect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    dimRect.SetSizeDelta(Vector2(0.0f));
    dim.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    auto& label = dim.AddComponent<Text>();
    label.text = "Paused";
    label.fontSize = 64.0f;
    auto& button = scene.CreateObject("Button", &root.GetTransform());
    auto& buttonRect = button.AddComponent<RectTransform>();
    buttonRect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    buttonRect.SetPivot(Vector2(0.0f));
    buttonRect.SetSizeDelta({200, 100});
    buttonRect.SetAnchoredPosition({100, 100});
    button.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
    button.AddComponent<Button>();

    Engine::Platform::WindowSettings settings;
    settings.Vsync = false;
    Engine::Platform::Window window(settings);
    Canvas::RefreshAll(scene);
    Engine::Render::Renderer renderer(scene);
    auto ui =
        Engine::UIDraw::UIRenderer::Attach(scene, window, Engine::UIDraw::UIRenderer::Assets(scene, ""));
    ui->DrawOver(renderer);

    // One frame of no game time (nothing moves by itself), its picture kept as `png` when named.
    int frame = 0;
    const auto step = [&](const char* png = nullptr) {
        scene.Step(0.0f);
        if (png != nullptr) {
            window.SaveScreenshot((dir / png).string());
        }
        window.Swap();
        ++frame;
    };
    const auto expect = [&](bool viewKept, bool pictureKept) {
        EXPECT_EQ(renderer.LastStats().Kept, viewKept) << "frame " << frame << ": the 3D view kept";
        EXPECT_EQ(ui->LastStats().Kept, pictureKept) << "frame " << frame << ": the whole picture kept";
    };

    step("live.png");
    expect(false, false);
    EXPECT_FALSE(renderer.ViewWaiting()) << "a running world is drawn straight into the window";
    scene.RequestPause();
    step();
    expect(false, false);  // the first still frame draws the picture it keeps
    step("kept.png");
    expect(true, true);
    {
        const Screenshot live((dir / "live.png").string());
        const Screenshot kept((dir / "kept.png").string());
        ASSERT_TRUE(live.pixels != nullptr && kept.pixels != nullptr);
        ASSERT_EQ(kept.width, live.width);
        ASSERT_EQ(kept.height, live.height);
        // Drawn apart, the UI's blending may round a level differently on a few pixels.
        int off = 0;
        int worst = 0;
        for (int i = 0; i < live.width * live.height * 3; ++i) {
            const int d = std::abs(live.pixels.get()[i] - kept.pixels.get()[i]);
            off += d > 0 ? 1 : 0;
            worst = std::max(worst, d);
        }
        EXPECT_LE(worst, 1) << "the kept picture looks as the live one";
        EXPECT_LT(off, live.width * live.height / 1000) << "the kept picture looks as the live one";
    }

    label.text = "Still paused";
    step();
    expect(true, false);
    step();
    expect(true, true);

    // The pad's focus frame is drawn apart from the widgets' quads: moving it is a change too.
    FocusRing::Move(scene, FocusRing::Direction::Down);
    step("focused.png");
    expect(true, false);
    step();
    expect(true, true);
    {
        const Screenshot focused((dir / "focused.png").string());
        ASSERT_NE(focused.pixels, nullptr);
        const unsigned char* below =
            focused.pixels.get() +
            (static_cast<std::ptrdiff_t>(focused.height - 1 - 97) * focused.width + 200) * 3;
        EXPECT_TRUE(below[0] > 200 && below[1] > 170 && below[2] < 120)
            << "the frame below the focused button";
    }

    // The world can change while it stands still (an item equipped on a screen, say).
    Engine::Render::Look& beacon = *scene.Find("Beacon")->GetComponent<Engine::Render::Look>();
    beacon.color = {0.0f, 1.0f, 0.0f, 1.0f};
    step();
    expect(false, false);
    step();
    expect(true, true);
    // Placed and coloured alike, another shape is another picture.
    beacon.shape = Engine::Render::Shape::Box;
    step();
    expect(false, false);

    SDL_SetWindowSize(static_cast<SDL_Window*>(window.NativeWindow()), 960, 540);
    window.UpdateScreenSize();
    Canvas::RefreshAll(scene);
    step("turned.png");
    expect(false, false);
    step("turned-kept.png");
    expect(true, true);
    {
        const Screenshot turned((dir / "turned.png").string());
        const Screenshot kept((dir / "turned-kept.png").string());
        ASSERT_TRUE(turned.pixels != nullptr && kept.pixels != nullptr);
        EXPECT_EQ(turned.width, 960);
        EXPECT_EQ(turned.height, 540);
        EXPECT_TRUE(kept.Same(turned)) << "the kept picture is the one drawn at the new size";
    }

    scene.ReleasePause();
    step();
    expect(false, false);
    EXPECT_FALSE(renderer.ViewWaiting()) << "the world draws live again at once";

    // The window's own pause holds the world too, and tints the kept picture darker: every
    // pixel at the tint's share of the live one (the label and the focus frame gone, nothing
    // drawn over at full).
    label.text.clear();
    FocusRing::Clear(scene);
    step("undimmed.png");
    renderer.SetDimmed(true);
    step();
    expect(false, false);
    step("dimmed.png");
    expect(true, true);
    {
        const Screenshot live((dir / "undimmed.png").string());
        const Screenshot dimmed((dir / "dimmed.png").string());
        ASSERT_TRUE(live.pixels != nullptr && dimmed.pixels != nullptr);
        ASSERT_EQ(dimmed.width * dimmed.height, live.width * live.height);
        int lit = 0;
        int off = 0;
        for (int i = 0; i < live.width * live.height * 3; ++i) {
            const int l = live.pixels.get()[i];
            if (l < 20) {
                continue;
            }
            ++lit;
            off += std::abs(dimmed.pixels.get()[i] - l * 0.55) > 2.0 ? 1 : 0;
        }
        ASSERT_GT(lit, live.width * live.height / 10) << "the picture shows something to dim";
        EXPECT_LT(off, lit / 1000) << "the paused picture is dimmed to 0.55 of the live one";
    }
    renderer.SetDimmed(false);
    step("undimmed-again.png");
    expect(false, false);
    {
        const Screenshot before((dir / "undimmed.png").string());
        const Screenshot after((dir / "undimmed-again.png").string());
        ASSERT_TRUE(before.pixels != nullptr && after.pixels != nullptr);
        EXPECT_TRUE(after.Same(before)) << "the picture after the pause is the live one";
    }
}

}  // namespace

namespace {

std::string FileBytes(const std::filesystem::path& p) {
    // A missing file is reported with its path but does not end the test.
    EXPECT_TRUE(std::filesystem::exists(p)) << p;
    return Tests::FileText(p);
}

// Queued before the window opens, so the loop reads them with its first frame; the event queue
// stays up (SDL_QuitSubSystem after the run) or it would drop them.
void QueueWindowEvents() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const auto key = [](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    };
    key(SDLK_d);  // held for the whole run: steering right
    key(SDLK_w);  // and up
    key(SDLK_TAB);
    key(SDLK_TAB);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 270;
        e.button.y = 800;
        SDL_PushEvent(&e);
    }
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
}

}  // namespace

// Real frame times and what the keys, the mouse or a script did in a window, replayed headless
// from the recording, give the same game to the byte.
TEST_F(WindowRunTest, ARecordedWindowRunReplaysHeadlessToTheSameStoreReportAndAnalytics) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as window_smoke";
    }
    struct Case {
        const char* name;
        const char* script;  // played in the window; none: window events steer
    };
    for (const Case& c : {Case{"keys", nullptr}, Case{"script", "input/equip-and-swap.json"}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path window = dir / c.name / "window";
        const std::filesystem::path replay = dir / c.name / "replay";
        const std::string recording = (dir / c.name / "recording.json").string();
        App::Options options;
        options.LevelFile = Tests::FixturePath("scenario.json");
        options.Seed = 4;
        options.Seconds = c.script != nullptr ? 4.0 : 2.0;
        options.DataDir = window.string();
        options.ReportFile = (window / "report.json").string();
        options.RecordFile = recording;
        if (c.script != nullptr) {
            options.InputFile = Tests::FixturePath(c.script);
        } else {
            QueueWindowEvents();
        }
        const int code = App::Run(options);
        if (c.script == nullptr) {
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
        }
        ASSERT_EQ(code, 0);

        const App::InputScript recorded = App::InputScript::Load(recording);
        // As many frames as the machine stepped in those real seconds: few when it is loaded.
        EXPECT_GE(recorded.Frames().size(), 2u);
        ASSERT_FALSE(recorded.Events().empty());
        if (c.script == nullptr) {
            const auto& events = recorded.Events();
            const auto stick = std::find_if(events.begin(), events.end(), [](const auto& e) {
                return e.kind == App::InputScript::Event::Kind::Stick;
            });
            ASSERT_NE(stick, events.end());
            const auto& first = *stick;
            EXPECT_EQ(first.frame, 0);
            EXPECT_NEAR(first.value.x, 0.70710678f, 1e-6f) << "W and D make one diagonal";
            EXPECT_NEAR(first.value.y, 0.70710678f, 1e-6f);
            const auto wheel = std::find_if(events.begin(), events.end(), [](const auto& e) {
                return e.kind == App::InputScript::Event::Kind::Wheel;
            });
            ASSERT_NE(wheel, events.end()) << "the wheel's turn is recorded";
            EXPECT_EQ(wheel->rows, -2.0f);
        }

        Engine::Scene::Time::Reset();
        App::Options headless;
        headless.Headless = true;
        headless.LevelFile = options.LevelFile;
        headless.Seed = options.Seed;
        headless.InputFile = recording;
        headless.DataDir = replay.string();
        headless.ReportFile = (replay / "report.json").string();
        ASSERT_EQ(App::Run(headless), 0);
        for (const char* file : {"prefs.sqlite3", "report.json", "analytics.jsonl"}) {
            const std::string a = FileBytes(window / file);
            EXPECT_FALSE(a.empty()) << file;
            EXPECT_TRUE(a == FileBytes(replay / file)) << file << " differs from the window run's";
        }
        EXPECT_EQ(FileBytes(window / "report.json"), FileBytes(replay / "report.json"));
    }
}

#include "App/WindowRun.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"

namespace {

// Set by the CTest entry that runs these under a virtual display.
bool DisplayTestsEnabled() {
    return std::getenv("TENDRIL_DISPLAY_TESTS") != nullptr;
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Scene::Time::Reset();
        Engine::Scene::Random::InitState(7);
        Engine::Render::Screen::Reset();
        dir = std::filesystem::temp_directory_path() /
              ("tendril-window-test-" +
               std::to_string(static_cast<long long>(::testing::UnitTest::GetInstance()->random_seed())) +
               "-" + std::to_string(std::rand()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (std::getenv("TENDRIL_KEEP_SHOTS") == nullptr) {
            std::filesystem::remove_all(dir, ec);
        }
        Engine::Render::Screen::Reset();
    }
    std::filesystem::path dir;
};

TEST_F(WindowRunTest, WithoutADisplayTheRunSaysToUseHeadlessAndFails) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    setenv("DISPLAY", ":31999", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Engine::Scene::Scene scene;
    ::testing::internal::CaptureStderr();
    const int code = App::RunWindowed(scene, App::WindowOptions{});
    const std::string err = ::testing::internal::GetCapturedStderr();
    unsetenv("SDL_VIDEODRIVER");
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    EXPECT_EQ(code, 3);
    EXPECT_EQ(err.rfind("tendril: cannot open a window: ", 0), 0u) << err;
    EXPECT_NE(err.find("; run with --headless to play without a window\n"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

TEST_F(WindowRunTest, AScreenshotOfTheDemoShowsTheSceneWithTheBeaconInTheMiddle) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under xvfb-run as window_smoke";
    }
    const std::string png = (dir / "shot.png").string();
    {
        Engine::Scene::Scene scene;
        App::BuildRenderDemo(scene, 20);
        App::WindowOptions options;
        options.vsync = false;
        options.frames = 5;
        options.screenshotFile = png;
        ASSERT_EQ(App::RunWindowed(scene, options), 0);
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "cannot read " << png;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + static_cast<std::ptrdiff_t>(i) * 3;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    EXPECT_GT(colours.size(), 50u) << "the picture is not one flat colour";
    // The beacon is pure emissive magenta, drawn where the camera looks.
    int magenta = 0;
    for (int y = h / 2 - 4; y <= h / 2 + 4; ++y) {
        for (int x = w / 2 - 4; x <= w / 2 + 4; ++x) {
            const unsigned char* p = pixels + (static_cast<std::ptrdiff_t>(y) * w + x) * 3;
            if (p[0] > 230 && p[1] < 30 && p[2] > 230) {
                ++magenta;
            }
        }
    }
    EXPECT_EQ(magenta, 81);
    // The near ground, bottom left, is lit grass: green leads.
    const unsigned char* ground = pixels + (static_cast<std::ptrdiff_t>(h - 40) * w + 20) * 3;
    EXPECT_TRUE(ground[1] > ground[0] && ground[1] > ground[2] && ground[1] > 60 && ground[1] < 230)
        << "ground pixel " << int(ground[0]) << "," << int(ground[1]) << "," << int(ground[2]);
    stbi_image_free(pixels);
}

TEST_F(WindowRunTest, BenchModePrintsMedianAndPercentileTimesPerFrame) {
    if (!DisplayTestsEnabled()) {
        GTEST_SKIP() << "needs a display: CTest runs it under xvfb-run as window_smoke";
    }
    Engine::Scene::Scene scene;
    App::BuildRenderDemo(scene, 20);
    App::WindowOptions options;
    options.benchFrames = 10;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(App::RunWindowed(scene, options), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("bench: 10 frames at 540x960"), std::string::npos) << out;
    for (const char* row : {"simulation", "render", "frame"}) {
        EXPECT_NE(out.find(std::string(row)), std::string::npos) << out;
    }
    EXPECT_NE(out.find("median"), std::string::npos) << out;
    EXPECT_NE(out.find("p95"), std::string::npos) << out;
}

}  // namespace

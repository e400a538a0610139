/*
 * Turns a window between portrait and landscape and checks where two widgets land. Both get the
 * same pair of placements, but only one canvas carries a ShapeArranger, so any difference between
 * them comes from the arranger. For each size the screen is set, the canvases are refreshed and
 * one frame is run, in that order, before corners are read. The callback's count carries over from
 * row to row, so the rows depend on their order.
 */
#include "Codebase/UI/ShapeArranger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace {

using Codebase::UI::Placement;
using Codebase::UI::ShapeArranger;
using Engine::Scene::Vector2;

// A widget listed on its canvas's arranger takes the place of the window's shape, turn after
// turn, on a canvas laid out for that shape's reference; one under a canvas without an arranger
// keeps its authored place.
TEST(ShapeArranger, PlacesItsCanvasWidgetsForTheWindowsShapeAndTellsThemTheShape) {
    // The scene is loaded under the first row's size, so that row changes nothing and its one call
    // to the callback is the initial one.
    Engine::Render::Screen::SetSize(540, 960);
    Engine::Scene::Scene scene;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::Scene::GameObject* widget = nullptr;
    Engine::Scene::GameObject* plain = nullptr;
    int told = 0;
    bool toldLandscape = false;
    const Placement portrait = Placement::Pinned({100.0f, 50.0f}, {0.0f, 10.0f}, Placement::Bottom);
    const Placement landscape = Placement::Pinned({100.0f, 50.0f}, {-10.0f, -10.0f}, Placement::TopRight);
    scene.Load([&](Engine::Scene::Scene& s) {
        auto& root = s.CreateObject("Canvas");
        canvas = &root.AddComponent<Engine::UI::Canvas>();
        root.AddComponent<ShapeArranger>();
        widget = &ShapeArranger::Add(s.CreateObject("Widget", &root.GetTransform()), portrait, landscape,
                                     [&](bool wide) {
                                         ++told;
                                         toldLandscape = wide;
                                     });
        auto& bare = s.CreateObject("Bare");
        bare.AddComponent<Engine::UI::Canvas>();
        plain = &ShapeArranger::Add(s.CreateObject("Plain", &bare.GetTransform()), portrait, landscape);
    });
    auto corner = [](const Engine::Scene::GameObject& obj) {
        Engine::Scene::Vector3 c[4];
        obj.GetComponent<Engine::UI::RectTransform>()->GetWorldCorners(c);
        return Vector2(c[2]);  // top-right, in screen pixels
    };
    // Expected corners follow from the placements. In portrait the widget is centred on 540, so
    // its right edge is 270 + 50 = 320 and its top 10 + 50 = 60. In landscape it sits 10 in from
    // the top right: 950 and 530 at 960x540, and twice that at 1920x1080.
    const struct {
        int width, height;
        Vector2 reference;
        Vector2 topRight;  // of the widget
        bool landscape;
    } windows[] = {
        {540, 960, ShapeArranger::PortraitReference, {320.0f, 60.0f}, false},
        {960, 540, ShapeArranger::LandscapeReference, {950.0f, 530.0f}, true},
        {1920, 1080, ShapeArranger::LandscapeReference, {1900.0f, 1060.0f}, true},
        {540, 960, ShapeArranger::PortraitReference, {320.0f, 60.0f}, false},
    };
    int turns = 0;
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        Engine::Render::Screen::SetSize(w.width, w.height);
        Engine::UI::Canvas::RefreshAll(scene);
        scene.Step(1.0f / 60.0f);
        EXPECT_EQ(canvas->referenceResolution, w.reference);
        EXPECT_NEAR(corner(*widget).x, w.topRight.x, 1e-3f);
        EXPECT_NEAR(corner(*widget).y, w.topRight.y, 1e-3f);
        // The first row counts as a turn, and the short circuit keeps it from reading before the
        // array. Later rows count only if their shape differs from the row before, so the totals
        // run 1, 2, 2, 3.
        turns += &w == &windows[0] || w.landscape != (&w)[-1].landscape ? 1 : 0;
        EXPECT_EQ(told, turns) << "told once per turn, not every frame";
        EXPECT_EQ(toldLandscape, w.landscape);
        // The canvas without an arranger keeps its 540x960 layout and shrinks or grows to fit. At
        // 960x540 the height decides: 540 / 960 = 0.5625, which puts the widget's top at 33.75.
        const float fit =
            std::min(static_cast<float>(w.width) / 540.0f, static_cast<float>(w.height) / 960.0f);
        EXPECT_NEAR(corner(*plain).y, (10.0f + 50.0f) * fit, 1e-3f)
            << "no arranger: the portrait place, scaled";
    }
    // The screen size is global, so it is put back for the tests that follow. The checks above are
    // not fatal, so a failed one still reaches this line.
    Engine::Render::Screen::Reset();
}

}  // namespace

/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a local
 * rectangle and world corners, and how screen points are converted back into local ones. Most
 * tests hang elements under an overlay canvas whose scale follows the static Screen size; one
 * looks at a rectangle through a camera instead. Expected values are worked out by hand from the
 * screen size, so a test that needs another size sets it before the canvas is made or refreshes
 * the canvases afterwards.
 */
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"

using namespace Engine::UI;
using Engine::Render::Screen;
using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    // Tests that set no size count on the one Reset leaves, 540 x 960.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }

    // An overlay canvas for the current Screen.
    Canvas& MakeCanvas() {
        GameObject& obj = scene.CreateObject("Canvas");
        return obj.AddComponent<Canvas>();
    }

    // The size delta is added to the span between the anchors. With equal anchors that span is
    // zero, so the delta is the size itself.
    RectTransform& Element(const char* name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 pivot, Vector2 sizeDelta, Vector2 anchored) {
        GameObject& obj = scene.CreateObject(name, &parent.GetTransform());
        RectTransform& r = obj.AddComponent<RectTransform>();
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(sizeDelta);
        r.SetAnchoredPosition(anchored);
        return r;
    }

    Engine::Scene::Scene scene;
};

TEST_F(RectTransformTest, RectAndPlacementFollowAnchorsPivotAndSize) {
    Canvas& canvas = MakeCanvas();
    GameObject& root = canvas.GetGameObject();
    // The pivot lands at the anchor point plus the anchored position, and the rectangle is laid
    // out around it. For the top-right case the anchor is (540, 960), the offset puts the pivot at
    // (530, 940), and taking off the 50 x 40 size gives a minimum corner of (480, 900). For the
    // inset case the size is 540 - 40 by 960 - 60, that is 500 x 900, centred on (270, 480), so it
    // starts at (20, 30).
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;          // local, around the pivot
        Vector2 screenMin;  // world position of the rect's minimum corner
    };
    // The canvas is 540 x 960 at scale 1, so canvas units are pixels here.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {-100, -50, 200, 100},
         {170, 430}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 40}, {10, 20}, {0, 0, 50, 40}, {10, 20}},
        {"top-right, pivot at its top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 40},
         {-10, -20},
         {-50, -40, 50, 40},
         {480, 900}},
        {"stretched across, inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {0, 0},
         {-250, -450, 500, 900},
         {20, 30}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 0}, {-270, 0, 540, 120}, {0, 0}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Element(c.what, root, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
        EXPECT_EQ(r.GetRect(), c.rect) << c.what;
        EXPECT_EQ(r.AnchoredPosition(), c.anchored) << c.what;
        Vector3 corners[4];
        // Index 0 is the bottom-left corner; the resize test below uses index 3, the bottom-right
        // one.
        r.GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.screenMin.x, 1e-3f) << c.what;
        EXPECT_NEAR(corners[0].y, c.screenMin.y, 1e-3f) << c.what;
    }
}

TEST_F(RectTransformTest, MovingTheTransformAndSettingTheAnchoredPositionAreOneValue) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r =
        Element("pad", canvas.GetGameObject(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {150, 200});
    // With both anchors at the canvas's bottom-left corner and a scale of 1, the world position of
    // the pivot and the anchored position are the same numbers.
    EXPECT_EQ(Vector2(r.GetTransform().Position()), Vector2(150, 200));
    // Written through the transform, read back through the RectTransform: neither may keep a stale
    // copy.
    r.GetTransform().SetPosition(Vector3(300, 400, 0));  // an overlay placing it at a screen point
    EXPECT_EQ(r.AnchoredPosition(), Vector2(300, 400));
}

TEST_F(RectTransformTest, ChangingAParentsSizeKeepsItsChildrensAnchoredPositions) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element("panel", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {200, 200}, {0, 0});
    RectTransform& corner =
        Element("corner", panel.GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {20, 20}, {-5, -5});
    RectTransform& band = Element("band", panel.GetGameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 0});
    // The panel's top-right corner is now (200, 50) from its central pivot, so the child anchored
    // there with an offset of (-5, -5) sits at (195, 45). The band spans the panel's width with a
    // delta of 0 and so becomes 400 wide.
    panel.SetSizeDelta(Vector2(400, 100));
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(Vector2(corner.GetTransform().LocalPosition()), Vector2(195, 45));
    EXPECT_EQ(band.GetRect().width, 400.0f);
    // SetSize takes the final size, whereas SetSizeDelta takes the difference from the anchors'
    // span.
    panel.SetSize(Vector2(300, 300));
    EXPECT_EQ(panel.GetRect().Size(), Vector2(300, 300));
}

TEST_F(RectTransformTest, TheCanvasScalesByTheTighterSideAndRelaysOutOnResize) {
    // The scale is the smaller of width / 540 and height / 960. For 1280 x 720 these are about
    // 2.37 and 0.75, so the scale is 0.75 and the canvas is 1280 / 0.75, about 1706.7 units, wide.
    // For 1080 x 2400 they are 2 and 2.5, so the scale is 2 and the canvas is 1200 units high.
    struct Case {
        int width, height;
        float scale;
        Vector2 canvasSize;
    };
    const Case cases[] = {
        {540, 960, 1.0f, {540, 960}},
        {1080, 1920, 2.0f, {540, 960}},
        {1280, 720, 0.75f, {1280 / 0.75f, 960}},  // wide window: match the height
        {1080, 2400, 2.0f, {540, 1200}},          // tall phone: match the width
    };
    // One canvas and one button live through all the rows, so each row after the first is a resize
    // from the row before.
    Canvas& canvas = MakeCanvas();
    RectTransform& button =
        Element("button", canvas.GetGameObject(), {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10});
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        // Changing the Screen size comes first; the refresh then lays the canvases out for it.
        Canvas::RefreshAll(scene);
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.GetRectTransform().GetRect().width, c.canvasSize.x, 1e-2f)
            << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.GetRectTransform().GetRect().height, c.canvasSize.y, 1e-2f)
            << c.width << "x" << c.height;
        EXPECT_EQ(button.AnchoredPosition(), Vector2(-10, 10)) << c.width << "x" << c.height;
        Vector3 corners[4];
        button.GetWorldCorners(corners);
        // The button's anchor and pivot are both bottom-right, so this corner is 10 canvas units
        // in from the screen's edges, times the scale in pixels: at 1280 x 720 it is at x = 1280 -
        // 7.5.
        EXPECT_NEAR(corners[3].x, static_cast<float>(c.width) - 10 * c.scale, 1e-2f)
            << "stays in the bottom-right corner";
        EXPECT_NEAR(corners[3].y, 10 * c.scale, 1e-2f);
    }
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAroundThePivot) {
    Screen::SetSize(1080, 1920);  // scale 2: screen pixels are half a canvas unit
    Canvas& canvas = MakeCanvas();
    RectTransform& pad =
        Element("pad", canvas.GetGameObject(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {150, 200});
    struct Case {
        const RectTransform* rect;
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    // Offsets from the pivot are halved by the scale: x 400 is 100 pixels right of the pivot at
    // 300, giving 50 units. The point (300, 700) is 150 units up, past the pad's half height of
    // 100, so it still converts but is not inside. The canvas's pivot is its centre, and its very
    // corner counts as inside.
    const Case cases[] = {
        {&pad, {300, 400}, {0, 0}, true},  // the pad's pivot is at canvas (150, 200)
        {&pad, {400, 400}, {50, 0}, true},
        {&pad, {300, 700}, {0, 150}, false},
        {&canvas.GetRectTransform(), {540, 960}, {0, 0}, true},
        {&canvas.GetRectTransform(), {0, 0}, {-270, -480}, true},
    };
    for (const Case& c : cases) {
        Vector2 local;
        // The null camera stands for an overlay canvas. A true result means only that the point
        // could be converted, not that it lies within the rectangle.
        ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*c.rect, c.screen, nullptr, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(local.y, c.local.y, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(c.rect->ContainsScreenPoint(c.screen, nullptr), c.inside)
            << c.screen.x << "," << c.screen.y;
    }
}

TEST_F(RectTransformTest, ThroughACameraTheConversionFailsWhenTheRectCannotBeSeen) {
    GameObject& camObj = scene.CreateObject("Camera");
    // From here the board at the origin is in front of the camera, and the screen point (270,
    // 480), the middle of a 540 x 960 screen, meets the board at its pivot.
    camObj.GetTransform().SetPosition(Vector3(0, 0, -10));
    auto& camera = camObj.AddComponent<Engine::Render::Camera>();

    GameObject& board = scene.CreateObject("Board");
    RectTransform& rect = board.AddComponent<RectTransform>();
    rect.SetSizeDelta(Vector2(4, 4));
    Vector2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, Vector2(270, 480), &camera, local));
    EXPECT_NEAR(glm::length(local), 0.0f, 1e-4f);

    board.GetTransform().SetPosition(Vector3(0, 0, -20));
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(rect, Vector2(270, 480), &camera, local))
        << "behind the camera";
    // Back in view first, so that only the turn can make the conversion fail. At 90 degrees the
    // board's plane runs along the line of sight and there is no single point where they meet.
    board.GetTransform().SetPosition(Vector3(0, 0, 0));
    board.GetTransform().SetRotation(Engine::Scene::EulerDegrees(0, 90, 0));
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(rect, Vector2(270, 480), &camera, local))
        << "edge-on";
}

// Inside a load no component wakes until every object exists, so a widget built under a new
// canvas must already find the canvas's rectangle.
TEST_F(RectTransformTest, ACanvasHasItsRectangleFromTheMomentItIsAddedSoWidgetsBuiltDuringALoadFindIt) {
    Engine::Scene::Scene loaded;
    RectTransform* seenWhileBuilding = nullptr;
    Canvas* canvas = nullptr;
    loaded.Load([&](Engine::Scene::Scene& s) {
        GameObject& obj = s.CreateObject("Canvas");
        canvas = &obj.AddComponent<Canvas>();
        GameObject& widget = s.CreateObject("Widget", &obj.GetTransform());
        widget.AddComponent<RectTransform>();
        // Looked up inside the load callback, as a widget's own setup code would do it, and kept
        // so that it can be compared with the canvas's rectangle after the load.
        seenWhileBuilding = widget.GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>();
    });
    ASSERT_NE(seenWhileBuilding, nullptr);
    EXPECT_EQ(seenWhileBuilding, &canvas->GetRectTransform());
    EXPECT_EQ(canvas->GetRectTransform().GetRect().width, 540.0f);
    // The two are the Canvas and its RectTransform; adding another on waking would make three.
    EXPECT_EQ(canvas->GetGameObject().Components().size(), 2u) << "one RectTransform, not a second in Awake";
}

}  // namespace

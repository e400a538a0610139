/*
 * Checks the quads UIBatch makes from a scene's canvases: where they lie in screen pixels, what
 * they show of the atlas or the glyphs, and in what order they come. The fixture sets a screen at
 * twice the layout's size, so expected pixel values are layout units times two. Tests add elements
 * under a canvas, call Build and read the list it returns. Corners go bottom-left, top-left,
 * top-right, bottom-right with y up, while texture rows count from the top, so a sprite's smallest
 * UV belongs to corner 1. The last tests ask UIQuad::Unminified whether a quad shows its texels at
 * full size or larger.
 */
#include "Engine/UIDraw/UIBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "FakeFont.h"

using namespace Engine::UI;
using namespace Engine::UIDraw;
using Engine::Render::Screen;
using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;
using Engine::Scene::Vector4;

namespace {

// For upright rectangles only: the four corners are made from min and max in the quad's own order.
// With {20, 40} and {220, 140}, corner 1 is (20, 140) and corner 3 is (220, 40).
void ExpectCorners(const UIQuad& q, Vector2 min, Vector2 max, const char* what = "") {
    const Vector2 expected[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.position[i].x, expected[i].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(q.position[i].y, expected[i].y, 1e-3f) << what << " corner " << i;
    }
}

// A 1080 x 1920 screen: the 540 x 960 layout at twice the size.
class UIBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is shared by the whole program, so TearDown resets it for the tests that
        // follow.
        Screen::SetSize(1080, 1920);
        canvas = &Root("Canvas");
        SpriteRecipe square;
        square.shape = SpriteShape::Square;
        square.width = square.height = 32;
        sprites.Add("icon", square);
        // The icon was added before this, so it keeps no border and is drawn as one quad. The
        // panel differs only by its border and is cut into nine.
        square.border = 8;
        sprites.Add("panel", square);
    }
    void TearDown() override { Screen::Reset(); }

    // An overlay canvas at the scene root.
    GameObject& Root(const char* name, int sortingOrder = 0) {
        GameObject& obj = scene.CreateObject(name);
        obj.AddComponent<RectTransform>();
        // The sorting order decides which canvas is drawn first; equal orders are not compared by
        // these tests.
        obj.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return obj;
    }
    // An element placed by its bottom-left corner in the parent's bottom-left corner.
    GameObject& Element(const char* name, GameObject& parent, Vector2 min, Vector2 size) {
        GameObject& obj = scene.CreateObject(name, &parent.GetTransform());
        auto& rect = obj.AddComponent<RectTransform>();
        // Anchors and pivot all at zero make the anchored position the offset between the two
        // bottom-left corners, and the size delta the size itself.
        rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect.SetPivot(Vector2(0.0f));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(min);
        return obj;
    }
    Image& Picture(const char* name, GameObject& parent, Vector4 color = Vector4(1.0f),
                   std::string sprite = "") {
        // Directly under a canvas this covers units (10, 20) to (110, 70), which is pixels (20,
        // 40) to (220, 140), the rectangle many checks expect. Under another picture the offset is
        // added to the parent's.
        auto& image = Element(name, parent, {10, 20}, {100, 50}).AddComponent<Image>();
        image.color = color;
        image.sprite = std::move(sprite);
        return image;
    }
    // The reference leads to the batch's own list, so finish reading one result before building
    // again.
    const std::vector<UIQuad>& Build() {
        batch.Build(scene);
        return batch.Quads();
    }

    Engine::Scene::Scene scene;
    SpriteAtlas sprites;
    Testing::FakeFont font;
    // Members are made in the order they are declared, so this has to stay below the sprites and
    // the font it is given.
    UIBatch batch{sprites, font};
    GameObject* canvas = nullptr;
};

TEST_F(UIBatchTest, AnImageCoversItsRectangleInScreenPixels) {
    Picture("Plain", *canvas, {0.2f, 0.4f, 0.6f, 1.0f});
    Picture("Icon", *canvas, Vector4(1.0f), "icon");
    GameObject& turned = Picture("Turned", *canvas).GetGameObject();
    // The pivot at the bottom-left corner stays at pixel (20, 40) while the 200 x 100 rectangle
    // swings around it.
    turned.GetTransform().SetLocalRotation(Engine::Scene::EulerDegrees(0.0f, 0.0f, 90.0f));
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 3u);

    ExpectCorners(quads[0], {20, 40}, {220, 140}, "plain");
    EXPECT_EQ(quads[0].color, Vector4(0.2f, 0.4f, 0.6f, 1.0f));
    // All four corners read the same point, so the colour comes out even over the whole rectangle.
    for (const Vector2 uv : quads[0].uv) {
        EXPECT_EQ(uv, sprites.WhiteUV()) << "plain colour reads the white block";
    }

    ExpectCorners(quads[1], {20, 40}, {220, 140}, "sprite");
    const Rect uv = sprites.UV("icon");
    // Texture rows count down from the top, so the smallest u and v go with the top-left corner
    // and the largest with the bottom-right.
    EXPECT_EQ(quads[1].uv[1], uv.Min()) << "the sprite's top-left at the top-left corner";
    EXPECT_EQ(quads[1].uv[3], uv.Max());

    // A quarter turn about its pivot (its bottom-left corner): up becomes left.
    EXPECT_NEAR(quads[2].position[1].x, 20.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(quads[2].position[1].y, 40.0f, 1e-3f);
    // The bottom-right corner lay 200 pixels to the right of the pivot and now lies 200 above it.
    EXPECT_NEAR(quads[2].position[3].y, 40.0f + 200.0f, 1e-3f);
}

// Pictures that must not appear carry the number 9, so one that slips through shows up in the list
// of numbers.
TEST_F(UIBatchTest, QuadsFollowCanvasOrderThenSiblingOrderAndSkipWhatIsHidden) {
    // Colours tell the images apart: red is the image's number in tenths.
    auto tag = [](int n) { return Vector4(static_cast<float>(n) / 10.0f, 0, 0, 1); };
    canvas->GetComponent<Canvas>()->sortingOrder = 1;
    Image& first = Picture("1", *canvas, tag(1));
    Picture("2", first.GetGameObject(), tag(2));
    Picture("3", *canvas, tag(3));
    Image& hidden = Picture("off", *canvas, tag(9));
    Picture("under off", hidden.GetGameObject(), tag(9));
    // Switching the object off hides everything below it as well, unlike switching off only the
    // Image component, next.
    hidden.GetGameObject().SetActive(false);
    Image& disabled = Picture("disabled", *canvas, tag(9));
    // Only this picture goes missing: its child "4" is still drawn.
    disabled.enabled = false;
    Picture("4", disabled.GetGameObject(), tag(4));
    GameObject& below = Root("Below", 0);  // created later, but sorted under
    Picture("0", below, tag(0));
    GameObject& world = Root("World");
    // Canvases placed in the world are not part of the screen's batch.
    world.GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    Picture("in the world", world, tag(9));
    // Moving a sibling first draws it first.
    Picture("5", *canvas, tag(5)).GetTransform().SetAsFirstSibling();

    std::vector<int> order;
    for (const UIQuad& q : Build()) {
        // Rounded and not cut off, since a tenth times ten may land a hair below the whole number.
        order.push_back(static_cast<int>(std::lround(q.color.r * 10.0f)));
    }
    // 0 is on the canvas sorted lower, 5 was moved to the front of its siblings, and 2 follows its
    // parent 1 before the next sibling 3.
    EXPECT_EQ(order, (std::vector<int>{0, 5, 1, 2, 3, 4}));
}

TEST_F(UIBatchTest, AlphasMultiplyDownThroughEveryCanvasGroup) {
    canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& panel = Element("Panel", *canvas, {0, 0}, {200, 200});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    Picture("Image", panel, {1, 1, 1, 0.8f});
    auto& label = Element("Label", panel, {0, 0}, {100, 20}).AddComponent<Text>();
    label.text = "a";
    label.color = {1, 1, 1, 0.5f};
    GameObject& gone = Element("Gone", panel, {0, 0}, {10, 10});
    gone.AddComponent<CanvasGroup>().alpha = 0.0f;
    Picture("Under gone", gone);

    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 2u) << "nothing under a group at zero";
    // 0.5 * 0.5 * 0.8: both groups times the picture's own alpha. The label below gets 0.5 * 0.5 *
    // 0.5 = 0.125 in the same way.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.125f);
}

TEST_F(UIBatchTest, FillAmountCutsTheRectangleAndThePictureAlike) {
    const Rect uv = sprites.UV("icon");
    struct Row {
        const char* what;
        Image::FillMethod method;
        float amount;
        Vector2 max;   // screen corner; the minimum stays at 20, 40
        float uRight;  // fraction of the sprite's width shown
        float vTop;    // fraction of its height, from its top row, where the shown part begins
    };
    // The full rectangle is 200 x 100 pixels, so a quarter across ends at 20 + 50 = 70 and half up
    // ends at 40 + 50 = 90. Vertical filling rises from the bottom, so the sprite's upper half is
    // what is cut away and v starts at 0.5. An amount of 1.5 counts as 1.
    const Row rows[] = {
        {"a quarter across", Image::FillMethod::Horizontal, 0.25f, {70, 140}, 0.25f, 0.0f},
        {"half up", Image::FillMethod::Vertical, 0.5f, {220, 90}, 1.0f, 0.5f},
        {"more than full", Image::FillMethod::Horizontal, 1.5f, {220, 140}, 1.0f, 0.0f},
    };
    for (const Row& r : rows) {
        Image& image = Picture(r.what, *canvas, Vector4(1.0f), "icon");
        image.fillMethod = r.method;
        image.fillAmount = r.amount;
        const auto& quads = Build();
        ASSERT_EQ(quads.size(), 1u) << r.what;
        ExpectCorners(quads[0], {20, 40}, r.max, r.what);
        // Corner 2, the top-right, is the one both kinds of filling move.
        EXPECT_NEAR(quads[0].uv[2].x, uv.x + r.uRight * uv.width, 1e-6f) << r.what;
        EXPECT_NEAR(quads[0].uv[2].y, uv.y + r.vTop * uv.height, 1e-6f) << r.what;
        EXPECT_NEAR(quads[0].uv[0].y, uv.y + uv.height, 1e-6f) << r.what << ": the bottom row stays";
        image.fillAmount = 0.0f;
        // At zero the picture leaves no quad at all, not one without area.
        EXPECT_TRUE(Build().empty()) << r.what << " at zero";
        // The next row expects exactly one quad, so this picture must be gone by then. The step of
        // zero seconds lets the scene carry on without time passing.
        scene.Destroy(image.GetGameObject());
        scene.Step(0.0f);
    }
}

TEST_F(UIBatchTest, SlicedSpritesKeepTheirCornersAndStretchTheMiddle) {
    Image& image = Picture("Panel", *canvas, Vector4(1.0f), "panel");
    // 100 x 40 units are 200 x 80 pixels, from (20, 40) to (220, 120).
    image.GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({100, 40});
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 9u);
    ExpectCorners(quads[0], {20, 40}, {36, 56}, "bottom-left corner: 8 units at scale 2");
    // The pieces come row by row from the bottom-left, so index 4 is the middle and 8 the
    // top-right. The middle is what remains between borders of 16 pixels: 36 to 204 across and 56
    // to 104 up.
    ExpectCorners(quads[4], {36, 56}, {204, 104}, "middle");
    ExpectCorners(quads[8], {204, 104}, {220, 120}, "top-right corner");
    const Rect uv = sprites.UV("panel");
    EXPECT_NEAR(quads[8].uv[1].y, uv.y, 1e-6f) << "the top-right corner shows the sprite's top rows";
    // The border is 8 of the sprite's 32 rows, so the corner shows a quarter of its height however
    // large the panel is.
    EXPECT_NEAR(quads[8].uv[3].y - quads[8].uv[1].y, uv.height * 8.0f / 32.0f, 1e-6f);

    // Smaller than two corners: they shrink to meet, and the empty middle is left out.
    image.GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    const auto& small = Build();
    // 20 pixels cannot hold two corners of 16, so each gets 10. The middle row and column have no
    // size, and five of the nine pieces drop out.
    ASSERT_EQ(small.size(), 4u);
    ExpectCorners(small[0], {20, 40}, {30, 50}, "shrunk corner");
}

TEST_F(UIBatchTest, TextSitsOnWholePixelsWithInlineSpritesAsTallAsTheLine) {
    GameObject& obj = Element("Label", *canvas, {10.3f, 20}, {200, 30});
    auto& label = obj.AddComponent<Text>();
    label.text = "ab <sprite name=icon> <color=#00ff00>c</color>";
    label.fontSize = 10.0f;
    label.alignment = Text::Alignment::Left;
    label.color = {1, 0, 0, 0.5f};
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 4u) << "a, b, the sprite and c; spaces leave nothing";

    // The line starts at 10.3 units, 20.6 pixels: moved to 21. Glyphs asked at 20 pixels high.
    const UIQuad& a = quads[0];
    // Ink from 0.05 to 0.45 of 20 pixels is 1 to 9, so the glyph runs from 21 + 1 = 22 to 30
    // across. Its baseline is at 40 + 24 = 64 and its top 0.6 * 20 = 12 higher, at 76.
    EXPECT_EQ(a.texture, UIQuad::Texture::Glyphs);
    EXPECT_FLOAT_EQ(a.uv[1].x, 0.02f);
    // The fake glyph's ink: 0.05..0.45 across, 0..0.6 up from the baseline. The line (10 units)
    // is centred in 30: its top 20 units up, its baseline 8 below that, 24 pixels above 40.
    ExpectCorners(a, {22.0f, 64.0f}, {30.0f, 76.0f}, "a");
    EXPECT_EQ(a.color, Vector4(1, 0, 0, 0.5f));
    EXPECT_NEAR(quads[1].position[0].x, 32.0f, 1e-3f) << "b: one advance (10 pixels) later";

    const UIQuad& icon = quads[2];
    EXPECT_EQ(icon.texture, UIQuad::Texture::Sprites);
    // Three advances of 10 pixels after 21 give 51. The line's 10 units make the sprite 20 pixels
    // square, from 60 to 80.
    ExpectCorners(icon, {51.0f, 60.0f}, {71.0f, 80.0f}, "sprite after 'ab ': one line square");
    // The label's red is left out but its alpha of 0.5 still counts, so icons fade together with
    // the text.
    EXPECT_EQ(icon.color, Vector4(1, 1, 1, 0.5f)) << "icons keep their colours";

    EXPECT_EQ(quads[3].color, Vector4(0, 1, 0, 0.5f)) << "the coloured run, faded with the label";
    // The sprite ends at 71, the space takes 10, and the ink of c starts 1 pixel in.
    EXPECT_NEAR(quads[3].position[0].x, 82.0f, 1e-3f);
}

// Texture coordinates are places divided by the atlas's height, so values worked out early in a
// build would be wrong once the atlas grows later in the same build.
TEST_F(UIBatchTest, SpriteCoordinatesHoldWhenTheAtlasGrowsDuringTheBuild) {
    Picture("First", *canvas, Vector4(1.0f), "icon");
    // Unknown names get stand-ins painted while building: enough of them to grow the atlas.
    for (int i = 0; i < 80; ++i) {
        Picture("Unknown", *canvas, Vector4(1.0f), "unknown" + std::to_string(i));
    }
    const int before = sprites.Height();
    const auto& quads = Build();
    // Without this the test could pass with no growth at all and prove nothing.
    ASSERT_GT(sprites.Height(), before);
    // Read after the build, so it is measured against the grown height.
    const Rect uv = sprites.UV("icon");
    EXPECT_EQ(quads[0].uv[1], uv.Min());
    EXPECT_EQ(quads[0].uv[3], uv.Max());
}

// A quad from `origin` along the screen vectors `right` and `up` (pixels), showing `texels` of a
// 256 x 128 texture from its texel `from`.
UIQuad Showing(Vector2 origin, Vector2 right, Vector2 up, Vector2 from, Vector2 texels) {
    // Powers of two, so texel places divide without rounding: 40 / 256 is exactly 0.15625.
    const Vector2 size(256.0f, 128.0f);
    UIQuad q;
    q.position[0] = origin;
    q.position[1] = origin + up;
    q.position[2] = origin + up + right;
    q.position[3] = origin + right;
    const Vector2 min = from / size;
    const Vector2 max = (from + texels) / size;
    // v is turned over against y: the bottom corners get the larger v.
    q.uv[0] = {min.x, max.y};
    q.uv[1] = min;
    q.uv[2] = {max.x, min.y};
    q.uv[3] = max;
    return q;
}

// Texels per pixel are judged along each side, and one side above 1 is enough to say no. Half the
// size puts 32 texels in 16 pixels, 2 for each. The bar of 100 x 10 is fine along its length but
// has 16 texels in 10 pixels across, 1.6 for each.
TEST(UIQuadTest, UnminifiedWhereNoPixelSpansMoreThanATexel) {
    // The turned cases have sides whose length comes out of rounded sines and cosines, so exactly
    // one texel per pixel needs a little tolerance. It must stay small, as 32 texels in 31.9
    // pixels, about 1.003, already counts as minified.
    const float c = std::cos(0.6f);
    const float s = std::sin(0.6f);
    struct Case {
        const char* what;
        Vector2 right, up, texels;
        bool unminified;
    } cases[] = {
        {"texel for pixel", {32, 0}, {0, 32}, {32, 32}, true},
        {"twice the size", {64, 0}, {0, 64}, {32, 32}, true},
        {"one texel stretched over a bar", {200, 0}, {0, 12}, {1, 1}, true},
        {"half the size", {16, 0}, {0, 16}, {32, 32}, false},
        {"stretched along, squeezed across", {100, 0}, {0, 10}, {8, 16}, false},
        {"a hair under the size", {32, 0}, {0, 31.9f}, {32, 32}, false},
        {"turned, texel for pixel", {32 * c, 32 * s}, {-32 * s, 32 * c}, {32, 32}, true},
        {"turned, a little smaller", {30 * c, 30 * s}, {-30 * s, 30 * c}, {32, 32}, false},
        {"no area", {0, 0}, {0, 32}, {32, 32}, true},
    };
    for (const Case& k : cases) {
        const UIQuad q = Showing({10.5f, 20.25f}, k.right, k.up, {40, 8}, k.texels);
        // The start at a fraction of a pixel must not matter: only the side lengths and the texels
        // shown decide.
        EXPECT_EQ(q.Unminified(Vector2(256.0f, 128.0f)), k.unminified) << k.what;
    }
}

TEST_F(UIBatchTest, SpritesOnADoubleSizeScreenAreUnminifiedUnlessDrawnSmaller) {
    Picture("Panel", *canvas, Vector4(1.0f), "panel");
    Element("Icon", *canvas, {200, 20}, {8, 8}).AddComponent<Image>().sprite = "icon";
    const auto& quads = Build();
    // Taken after Build, when the height is the one the quads' coordinates were divided by.
    const Vector2 texels(static_cast<float>(SpriteAtlas::Width), static_cast<float>(sprites.Height()));
    ASSERT_EQ(quads.size(), 10u);  // nine panel pieces, then the icon
    for (std::size_t i = 0; i < 9; ++i) {
        // The corners show 8 texels in 16 pixels, and the stretched pieces spread theirs wider
        // still along at least one side.
        EXPECT_TRUE(quads[i].Unminified(texels)) << "panel piece " << i;
    }
    EXPECT_FALSE(quads[9].Unminified(texels)) << "a 32-texel icon in 16 pixels";
}

}  // namespace

/*
 * Checks which scenery counts as standing between an eye point and an object kept in view. The
 * fixture places a creature with a spear at the origin; its tests add scenery, call Build with the
 * scene and the eye, then ask Fades about a look. Fades answers for the scene as it was at the
 * last Build, so everything has to be in place before that call. The last test checks the geometry
 * of the sight lines alone, without a scene.
 */
#include "Engine/Render/SightLines.h"

#include <gtest/gtest.h>

#include "Engine/Render/KeepInView.h"
#include "Engine/Scene/GameObject.h"

using namespace Engine::Render;
using Engine::Scene::GameObject;
using Engine::Scene::Vector3;

namespace {

// The camera high behind the creature, which stands at the origin holding a spear out along +x
// (to x = 2).
const Vector3 Eye(0.0f, 12.0f, 10.0f);

// The defaults let a row in the table leave out the last members and still describe a box that may
// fade.
struct Piece {
    Vector3 at;
    Vector3 size;
    Shape shape = Shape::Box;
    bool fades = true;  // fadesWhenCovering
};

struct Case {
    const char* what;
    Piece piece;
    bool faded;
};

class SightLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& creature = scene.CreateObject("Creature");
        // Kept so that a test can switch the creature off.
        kept = &creature.AddComponent<KeepInView>();
        GameObject& spear = scene.CreateObject("Spear", &creature.GetTransform());
        // The centre at 1.2 and the length of 1.6 make the spear run from x = 0.4 to x = 2.
        spear.GetTransform().SetLocalPosition(Vector3(1.2f, 0.7f, 0.0f));
        spear.AddComponent<Look>().size = Vector3(1.6f, 0.1f, 0.1f);
    }

    Look& Add(const Piece& p) {
        GameObject& obj = scene.CreateObject("Scenery");
        obj.GetTransform().SetPosition(p.at);
        Look& look = obj.AddComponent<Look>();
        look.shape = p.shape;
        look.size = p.size;
        look.fadesWhenCovering = p.fades;
        return look;
    }

    Engine::Scene::Scene scene;
    KeepInView* kept = nullptr;
    SightLines sight;
};

TEST_F(SightLinesTest, SceneryFadesWhileItStandsBeforeTheCreatureOrWhatItHoldsReachesIntoIt) {
    // A line from Eye to the ground at the origin is 1.2 * z high. Over the low wall's nearer face
    // to the creature, at z = 3.5, that is 4.2, far above its top at 1. At the pillar's face at z
    // = 4.5 it is 5.4, below its top at 6. The wall at x = 2 begins at 1.5, within the spear's
    // reach of 2; the one at x = 5 begins at 4.5.
    const Case cases[] = {
        {"a wall just before the creature", {Vector3(0, 1, 1), Vector3(10, 2, 1)}, true},
        {"a wall just behind it", {Vector3(0, 1, -1.5f), Vector3(10, 2, 1)}, false},
        {"a low wall farther off, seen over", {Vector3(0, 0.5f, 4), Vector3(10, 1, 1)}, false},
        {"a tall pillar halfway to the camera", {Vector3(0, 3, 5), Vector3(1, 6, 1)}, true},
        {"a wall beside it that the spear reaches into", {Vector3(2, 1, 0), Vector3(1, 2, 6)}, true},
        {"a wall beside it out of the spear's reach", {Vector3(5, 1, 0), Vector3(1, 2, 6)}, false},
        {"a wall before it that is not scenery",
         {Vector3(0, 1, 1), Vector3(10, 2, 1), Shape::Box, false},
         false},
        {"a round prop before it, taken as its box",
         {Vector3(0, 1, 1), Vector3(2, 2, 1), Shape::Sphere},
         true},
        {"ground before it", {Vector3(0, 0.01f, 1), Vector3(10, 1, 10), Shape::Plane}, false},
    };
    for (const Case& c : cases) {
        const Look& look = Add(c.piece);
        sight.Build(scene, Eye);
        EXPECT_EQ(sight.Fades(look), c.faded) << c.what;
        // Each case needs the scene without the previous piece, which could otherwise still cover
        // the creature. The step takes zero seconds, so no time passes between cases.
        scene.Destroy(look.GetGameObject());
        scene.Step(0.0f);
    }
}

TEST_F(SightLinesTest, AWallFadesWholeWhenOnlyOneOfItsLooksCovers) {
    Look& body = Add({Vector3(0, 1, 1), Vector3(10, 2, 1)});
    // A coping high above every line of sight, on the same object.
    Look& coping = body.GetGameObject().AddComponent<Look>();
    coping.size = Vector3(10, 0.2f, 1);
    // The coping ends up at height 9, where the line from Eye to the ground at the origin is no
    // more than 1.8 high.
    coping.offset = Vector3(0, 8, 0);
    coping.fadesWhenCovering = true;
    // With no segments to test against, nothing can cross.
    EXPECT_FALSE(SightLines::Crosses(coping, std::array<SightLines::Segment, 0>{}));
    sight.Build(scene, Eye);
    // The coping itself crosses no line, yet it must fade because the body on the same object
    // does. Otherwise its top would be left hanging solid over a faded wall.
    EXPECT_FALSE(SightLines::Crosses(coping, sight.ToBodies()));
    EXPECT_TRUE(sight.Fades(coping));
    EXPECT_TRUE(sight.Fades(body));
}

TEST_F(SightLinesTest, NothingFadesWithoutAnActiveObjectKeptInView) {
    // The same wall fades in the table above, so the inactive creature is what makes the
    // difference here.
    const Look& wall = Add({Vector3(0, 1, 1), Vector3(10, 2, 1)});
    kept->GetGameObject().SetActive(false);
    sight.Build(scene, Eye);
    EXPECT_TRUE(sight.Empty());
    EXPECT_FALSE(sight.Fades(wall));
}

TEST(SightLines, TheLinesEndOnTheBodyLowMiddleHighAndAtItsSidesAcrossTheView) {
    const auto lines = SightLines::ToBody(Vector3(0, 10, 10), Vector3(2, 0, 0), 0.5f, 2.0f);
    for (const auto& line : lines) {
        EXPECT_EQ(line.from, Vector3(0, 10, 10));
    }
    // For a height of 2 the three ends lie at 0.15, 0.5 and 0.9 of it, inside the body and not at
    // its very edges.
    EXPECT_NEAR(lines[0].to.y, 0.3f, 1e-5f);
    EXPECT_NEAR(lines[1].to.y, 1.0f, 1e-5f);
    EXPECT_NEAR(lines[2].to.y, 1.8f, 1e-5f);
    // Square to the view along the ground, inside the outline.
    const Vector3 side = lines[4].to - lines[1].to;
    // (2, 0, -10) is the way from the eye to the body with the height left out; a zero dot product
    // means the side step is square to it.
    EXPECT_NEAR(glm::dot(side, Vector3(2, 0, -10)), 0.0f, 1e-4f);
    EXPECT_NEAR(side.y, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(side), 0.4f, 1e-5f);
    EXPECT_NEAR(glm::distance(lines[3].to - lines[1].to, -side), 0.0f, 1e-5f);
}

}  // namespace

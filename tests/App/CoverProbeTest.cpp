// The cover probe's counts on the arena fixture: widgets over an enemy within the creature's reach,
// and level geometry drawn solid between the camera and the creature's body.
#include "App/CoverProbe.h"

#include <gtest/gtest.h>

#include <string>

#include "Codebase/Arena.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Look.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace {

using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

// Solid and Fading place the same box in the same spot and differ only in the look's
// fadesWhenCovering flag, so a different result comes from that flag alone.
enum class Crate { None, Solid, Fading };

struct Case {
    const char* what;
    bool sheet;           // an image over the whole screen
    float enemyDistance;  // from the creature, along x; the arena's creature reaches 3
    Crate crate;          // a box halfway between the camera and the creature's body
    bool enemyCovered;
    bool hidden;
};

// Needs a loaded arena, since it uses the creature, the first enemy and the main camera. The enemy
// is placed relative to where the creature stands now, so distances hold wherever that is.
void Furnish(Tests::Arena& arena, const Case& c) {
    Engine::Scene::Scene& scene = *arena.scene;
    const Vector3 at = Tests::Arena::Where(arena.Player());
    Tests::Arena::Place(arena.EnemyAt(0), at + Vector3(c.enemyDistance, 0.0f, 0.0f));
    if (c.sheet) {
        GameObject& canvas = scene.CreateObject("Overlay");
        canvas.AddComponent<Engine::UI::Canvas>();
        GameObject& sheet = scene.CreateObject("Sheet", &canvas.GetTransform());
        auto& rect = sheet.AddComponent<Engine::UI::RectTransform>();
        // Anchors from 0 to 1 with no size delta stretch the image over its whole canvas, so it
        // lies over the creature as well as the enemy.
        rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
        rect.SetSizeDelta(Vector2(0.0f));
        sheet.AddComponent<Engine::UI::Image>();
    }
    if (c.crate != Crate::None) {
        const Vector3 eye = Engine::Render::Camera::Main(scene)->GetTransform().Position();
        GameObject& crate = scene.CreateObject("Crate");
        // Aims 0.7 above the creature's origin, at the body rather than the feet. With the eye at
        // (0, 10, -10) and the creature at the origin, the crate lands at (0, 5.35, -5).
        crate.GetTransform().SetPosition(glm::mix(eye, at + Vector3(0.0f, 0.7f, 0.0f), 0.5f));
        auto& look = crate.AddComponent<Engine::Render::Look>();
        look.fadesWhenCovering = c.crate == Crate::Fading;
    }
}

// Each case gets its own arena and is arranged before the probe is attached, so the scene is the
// same for every sample and a count must equal either all samples or 0.
TEST(CoverProbe, CountsWidgetsOverAnEnemyInReachAndSolidGeometryThatHidesTheCreature) {
    const Case cases[] = {
        {"nothing in the way", false, 2.0f, Crate::None, false, false},
        {"a sheet over an enemy in reach", true, 2.0f, Crate::None, true, false},
        {"a sheet over an enemy out of reach", true, 8.0f, Crate::None, false, false},
        {"a solid crate before the creature", false, 2.0f, Crate::Solid, false, true},
        {"a crate that fades before the creature", false, 2.0f, Crate::Fading, false, false},
    };
    for (const Case& c : cases) {
        Tests::Arena arena;
        arena.withPlayerAttack = false;
        arena.AddSpawner("Near", Vector3(-25, 0, -25));
        arena.Load();
        // Past the popup of the starting weapon.
        arena.Run(4.0f);
        Furnish(arena, c);
        App::CoverProbe probe;
        probe.Attach(*arena.scene);
        arena.Run(3.0f);

        const int all = probe.Samples();
        // Without this, a probe that took no samples would pass the counts below, as all would be
        // 0 too.
        ASSERT_GE(all, 3) << c.what;
        EXPECT_EQ(probe.EnemiesCovered(), c.enemyCovered ? all : 0) << c.what;
        EXPECT_EQ(probe.Hidden(), c.hidden ? all : 0) << c.what;
        // Follows the sheet alone: the sheet over an enemy out of reach still counts here, while
        // EnemiesCovered stays at 0.
        EXPECT_EQ(probe.Covered(), c.sheet ? all : 0)
            << c.what << ": the creature's own kind is counted apart";
        std::string findings;
        for (const std::string& line : probe.Findings()) {
            findings += line + "\n";
        }
        // Checked in both directions, so a finding that should be absent fails the case as well.
        // The path is built from the object names given in Furnish and must change with them.
        EXPECT_EQ(findings.find("in reach: Overlay/Sheet") != std::string::npos, c.enemyCovered)
            << c.what << "\n"
            << findings;
        EXPECT_EQ(findings.find("hiding the creature: Crate") != std::string::npos, c.hidden)
            << c.what << "\n"
            << findings;
        // The summaries are compared whole, and a count of 0 keeps the same wording.
        EXPECT_EQ(probe.EnemySummary(), "cover probe: " + std::to_string(c.enemyCovered ? all : 0) +
                                            " with an enemy in reach covered");
        EXPECT_EQ(probe.GeometrySummary(), "cover probe: " + std::to_string(c.hidden ? all : 0) +
                                               " with the creature hidden by level geometry");
    }
}

}  // namespace

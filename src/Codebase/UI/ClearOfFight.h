#pragma once
// Keeps a HUD widget (the ad offer, the weapon popup, the stat reward lines) clear of the fight: while its
// `root` shows, its object sits at the first of its authored spots whose rectangle covers neither the
// creature nor an enemy within the creature's attack range, and stays there while that holds (it never jumps
// while free). With every spot covered it takes the one covering the fewest.
#include <vector>

#include "Codebase/UI/LayoutBuilder.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Rect.h"

namespace Codebase::UI {

class ClearOfFight : public Engine::Scene::Component {
public:
    using SceneList = ClearOfFight;

    static constexpr float Clearance = 12.0f;  // screen pixels kept between the offer and a body

    Engine::Scene::Ref<Engine::Scene::GameObject> root;  // placed only while this shows
    std::vector<Placement> spots;                        // in order of preference
    // The same on a landscape window (its canvas laid out for the landscape reference); none:
    // `spots` serve both shapes.
    std::vector<Placement> landscapeSpots;

    void LateUpdate() override;

    // The spot to use: `current` while it covers none of `bodies`, else the first that covers
    // none, else the one covering the fewest (the earlier on a tie).
    static int Choose(const std::vector<Engine::UI::Rect>& spotRects,
                      const std::vector<Engine::UI::Rect>& bodies, int current);
    // How many of `bodies` the screen rectangle `widget` overlaps.
    static int Covered(const Engine::UI::Rect& widget, const std::vector<Engine::UI::Rect>& bodies);
    // Screen boxes of the creature and of every enemy within its attack range, grown by
    // `clearance` pixels on every side.
    static std::vector<Engine::UI::Rect> FightBodies(const Engine::Scene::Scene& scene,
                                                     float clearance = Clearance);
    // The same boxes written into `out` (cleared first), for a per-frame caller that keeps one list.
    static void FightBodies(const Engine::Scene::Scene& scene, float clearance,
                            std::vector<Engine::UI::Rect>& out);
    // Appends to `out` the screen rectangle of every widget kept clear of the fight that shows now.
    static void ShownRects(const Engine::Scene::Scene& scene, std::vector<Engine::UI::Rect>& out);
    // How many of the fight's bodies the shown widgets kept clear of it cover now (0 while they
    // do their job): for a measuring probe.
    static int CoveredBodies(const Engine::Scene::Scene& scene);

    int Current() const { return current; }
    // Whether every spot covered the fight this frame, so even the best one does: a widget that
    // can wait (the first-run hints) fades then.
    bool CoversFight() const { return coversFight; }

private:
    int current = 0;
    bool coversFight = false;
    const std::vector<Placement>* placedFrom = nullptr;  // the list `current` indexes
    // Kept between frames, so a shown widget's placement allocates nothing once they have grown.
    std::vector<Engine::UI::Rect> spotRects;
    std::vector<Engine::UI::Rect> bodies;
};

}  // namespace Codebase::UI

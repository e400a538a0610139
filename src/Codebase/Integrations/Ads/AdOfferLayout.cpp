/*
 * Builds the template of the ad offer: an outer area that holds the logic and an inner button that
 * holds what the player sees. AdView and ClearOfFight sit on the area and get references to the
 * inner parts, so the button can be switched off while they stay active. The texts, the icon and
 * the fill are left for AdView to set while an offer runs.
 */
#include "Codebase/Integrations/Ads/AdOfferLayout.h"

#include <vector>

#include "Codebase/Integrations/Ads/AdView.h"
#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/HudSprites.h"

namespace Codebase::Integrations::Ads {

using UI::HudSprites;
using UI::LayoutBuilder;
using UI::Placement;

LayoutBuilder::TemplatePtr AdOfferLayout::Button() {
    return LayoutBuilder::Make("AdOffer", [](Engine::Scene::GameObject& root) {
        // Edge spots, the first preferred: the right and left edges above the middle, then the
        // upper corners under the top bar and the buttons, then the edges below the middle.
        const Engine::Scene::Vector2 size{150.0f, 170.0f};
        // These are alternatives for a single button, so they may overlap: 140 and 250 are 110
        // apart, less than the panel's height of 170.
        const std::vector<Placement> spots = {
            Placement::At(size, {-90.0f, 140.0f}, Placement::Right),
            Placement::At(size, {90.0f, 140.0f}, Placement::Left),
            Placement::At(size, {-90.0f, 250.0f}, Placement::Right),
            Placement::At(size, {90.0f, 250.0f}, Placement::Left),
            Placement::At(size, {-90.0f, -140.0f}, Placement::Right),
            Placement::At(size, {90.0f, -140.0f}, Placement::Left),
        };
        // On a landscape window the edges beside the middle under the buttons, then nearer it,
        // then the right edge below the middle (the joystick rests at the lower left).
        const std::vector<Placement> landscapeSpots = {
            Placement::At(size, {-90.0f, 40.0f}, Placement::Right),
            Placement::At(size, {90.0f, 40.0f}, Placement::Left),
            Placement::At(size, {-260.0f, 40.0f}, Placement::Right),
            Placement::At(size, {260.0f, 40.0f}, Placement::Left),
            Placement::At(size, {-90.0f, -90.0f}, Placement::Right),
            Placement::At(size, {-260.0f, -90.0f}, Placement::Right),
        };
        // The area starts at the preferred portrait spot; both lists go to ClearOfFight below.
        const LayoutBuilder area(root, spots.front());
        const LayoutBuilder offer = area.Child("Button", Placement::Fill());
        offer.AddImage(HudSprites::Button, {1.0f, 0.8f, 0.35f, 1.0f});
        auto& button = offer.Add<Engine::UI::Button>();
        offer.Child("Heading", Placement::Pinned({140.0f, 26.0f}, {0.0f, -8.0f}, Placement::Top))
            .AddText("Watch ad", 20.0f, true, {0.2f, 0.1f, 0.0f, 1.0f});
        // AdView picks the sprite from the offered stat's style and scales this image for the
        // pulse.
        Engine::UI::Image& icon =
            offer.Child("Icon", Placement::At({56.0f, 56.0f}, {-30.0f, 12.0f})).AddImage("");
        Engine::UI::Text& value =
            offer.Child("Value", Placement::At({80.0f, 40.0f}, {32.0f, 12.0f})).AddLeftText("", 32.0f, true);
        const LayoutBuilder back =
            offer.Child("TimerBack", Placement::Pinned({130.0f, 30.0f}, {0.0f, 10.0f}, Placement::Bottom));
        back.AddImage(HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        // AdView drives this image's fillAmount from 1 down to 0 as the offer runs out.
        Engine::UI::Image& timer = back.Child("Fill", Placement::Fill(2.0f))
                                       .AddImage(HudSprites::BarFill, {0.35f, 0.8f, 1.0f, 1.0f});
        Engine::UI::Text& seconds = back.Child("Seconds", Placement::Fill()).AddText("", 20.0f, true);
        // Hidden from the start, so that nothing shows before AdView's first Update decides.
        offer.Object().SetActive(false);

        auto& view = area.Add<AdView>();
        // Both components get the inner button as their root, not the area they sit on.
        view.root = offer.Object();
        view.value = value;
        view.timer = timer;
        view.timerText = seconds;
        view.icon = icon;
        view.button = button;
        auto& placement = area.Add<UI::ClearOfFight>();
        placement.root = offer.Object();
        placement.spots = spots;
        placement.landscapeSpots = landscapeSpots;
    });
}

}  // namespace Codebase::Integrations::Ads

#pragma once
// The rewarded-ad offer's layout, a screen widget of the HUD.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::Integrations::Ads {

class AdOfferLayout {
public:
    AdOfferLayout() = delete;

    // The offer button at a screen edge away from the fight (AdOfferPlacement): a 150x170 panel with
    // "Watch ad", the offered stat's icon (pulsing), the amount, and the seconds left over a
    // countdown fill. Hidden until an offer runs; its AdView sits outside the button.
    static UI::LayoutBuilder::TemplatePtr Button();
};

}  // namespace Codebase::Integrations::Ads

/*
 * Ties a stat row to its stat: the icon comes from the stat's type, and a click sends the stat's
 * name and breakdown to the inventory screen. Initialize must come before GetString, which reads
 * the stat without a null check.
 */
#include "Codebase/UI/Inventory/StatView.h"

#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Codebase/Utilities/DoubleExtensions.h"

namespace Codebase::UI::Inventory {

using Utilities::DoubleExtensions;

void StatView::Initialize(std::shared_ptr<Unit::Stat> s) {
    if (!s) {
        throw std::invalid_argument("a stat row needs a stat");
    }
    stat = std::move(s);
    if (auto* label = field.Get()) {
        label->enabled = false;
    }
    const std::string& sprite = Core::World::Require<Player::IconStyleConfig>().StyleFor(stat->Type).Sprite;
    if (auto* image = icon.Get()) {
        image->sprite = sprite;
    }
    if (auto* b = button.Get()) {
        // Clearing first keeps a second Initialize from leaving two listeners that would both
        // select the stat.
        b->RemoveAllListeners();
        b->AddListener([this, handle = Engine::Scene::Ref<StatView>(*this)] {
            // The handle is tested before any member is read. The breakdown is built at the click,
            // so it shows the modifiers of that moment.
            if (handle.Get() != nullptr) {
                Core::World::Require<InventoryView>().SelectStat(Unit::StatTypeName(stat->Type), GetString());
            }
        });
    }
}

std::string StatView::GetString() const {
    std::string out = "Base: " + DoubleExtensions::Format(stat->BaseValue) + "\n";
    for (const auto& m : *stat->Modifiers) {
        out += m->Name + ": " + m->ToString() + "\n";
    }
    return out + "Total: " + DoubleExtensions::Format(stat->Get());
}

}  // namespace Codebase::UI::Inventory

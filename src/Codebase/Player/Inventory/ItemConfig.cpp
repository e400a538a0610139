/*
 * Labels each modifier an item carries with the item's display name, skipping null entries.
 */
#include "Codebase/Player/Inventory/ItemConfig.h"

namespace Codebase::Player::Inventory {

void ItemConfig::ApplyEditorValidation() {
    for (const auto& modifier : StatModifiers) {
        if (modifier) {
            modifier->Name = Name;
        }
    }
}

}  // namespace Codebase::Player::Inventory

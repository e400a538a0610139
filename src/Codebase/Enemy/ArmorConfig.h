#pragma once
// An enemy kind's armour: resists per damage type. Lookups take the first entry of a type.
#include <string>
#include <vector>

#include "Codebase/Enemy/Armor.h"

namespace Codebase::Enemy {

struct ArmorConfig {
    std::string Name;  // the authored asset's name, for messages
    std::vector<Armor> Armors;

    // The first entry for this type, or nullptr.
    const Armor* Find(WeaponType type) const {
        for (const Armor& a : Armors) {
            if (a.Type == type) {
                return &a;
            }
        }
        return nullptr;
    }
};

}  // namespace Codebase::Enemy

#pragma once
// A summary value of the inventory screen: the damage per second of the equipped weapons
// (statType Damage), or one stat's value after a prefix, optionally followed by a second stat as
// a percentage bonus.
#include <string>

#include "Codebase/Unit/StatType.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Inventory {

class InventoryStatView : public Engine::Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    Unit::StatType statType = Unit::StatType::Damage;
    Unit::StatType secondStatType = Unit::StatType::Damage;
    bool useBothStats = false;
    Engine::Scene::Ref<Engine::UI::Text> valueField;
    std::string prefix;  // not used for the damage summary

    void LateUpdate() override;
    // What LateUpdate writes into valueField.
    std::string Value() const;
};

}  // namespace Codebase::UI::Inventory

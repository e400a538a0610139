#pragma once
// A stat row of the inventory screen: the stat's icon as a button; a click shows the stat's
// name and its breakdown (base, each modifier, total) in the screen's preview panel.
#include <memory>
#include <string>

#include "Codebase/Unit/Stat.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Inventory {

class StatView : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<Engine::UI::Text> field;  // switched off by Initialize
    Engine::Scene::Ref<Engine::UI::Button> button;
    Engine::Scene::Ref<Engine::UI::Image> icon;

    // Throws when the icon catalogue has no icon for the stat's type, before the click is bound.
    void Initialize(std::shared_ptr<Unit::Stat> stat);
    // "Base: b\n", then "Name: modifier\n" per modifier in order, then "Total: t".
    std::string GetString() const;

    const std::shared_ptr<Unit::Stat>& Stat() const { return stat; }

private:
    std::shared_ptr<Unit::Stat> stat;
};

}  // namespace Codebase::UI::Inventory

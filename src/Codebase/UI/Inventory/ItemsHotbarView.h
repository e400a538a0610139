#pragma once
// The hotbar of the main display: one slot view per equipment slot of the player, locked ones
// included, built once on the first frame.
#include <memory>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Template.h"

namespace Codebase::UI::Inventory {

class ItemsHotbarView : public Engine::Scene::Component {
public:
    std::shared_ptr<const Engine::Scene::Template> template_;  // an ItemSlotView template

    void Start() override;
};

}  // namespace Codebase::UI::Inventory

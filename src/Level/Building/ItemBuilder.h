#pragma once
// The view of an item in the world: a weapon hanging from a tentacle.
#include <memory>
#include <string>

#include "Engine/Scene/Template.h"
#include "Level/LevelData.h"

namespace Level::Building {

class ItemBuilder {
public:
    ItemBuilder() = delete;

    // Made once per loaded level, as the items are read, and shared by every scene built from it.
    static std::shared_ptr<const Engine::Scene::Template> ViewTemplate(const std::string& key,
                                                                       const LookDef& look);
};

}  // namespace Level::Building

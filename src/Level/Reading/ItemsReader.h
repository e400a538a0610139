#pragma once
// The items section: the catalogue. Every weapon (and any item with a look) gets the view template `view`
// builds; `looks` receives each item's look (by key) as the model shows it, for its icon.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/Template.h"

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class ItemsReader {
public:
    using ViewBuilder = std::function<std::shared_ptr<const Engine::Scene::Template>(const std::string& key,
                                                                                     const LookDef& look)>;

    static std::optional<std::vector<std::shared_ptr<const Codebase::Player::Inventory::ItemConfig>>> Read(
        const JsonCursor& c, LevelChecks& checks, const ViewBuilder& view,
        const std::vector<Vector4>& rarityColors, std::map<std::string, LookDef>& looks);
};

}  // namespace Level::Reading

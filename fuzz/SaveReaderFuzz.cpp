// The save reader over any texts: the input's lines are the texts of the saved keys (items, slots,
// stats, position, gates), read into a fresh player model. Damage is skipped or repaired with an
// error line; nothing throws, and no restored number is infinite or NaN.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/Player/PlayerConfig.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "FuzzTarget.h"

namespace {

using namespace Codebase;
using Player::Inventory::ItemConfig;
using Player::Inventory::ItemSlotModel;
using Player::Inventory::ItemSlotType;

std::shared_ptr<ItemConfig> Item(const char* key, ItemSlotType slot) {
    auto c = std::make_shared<ItemConfig>();
    c->Key = key;
    c->Name = key;
    c->SlotType = slot;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto catalogue = [] {
        auto c = std::make_shared<Player::Inventory::ItemsProvider>();
        c->Items = {Item("sword", ItemSlotType::Weapon), Item("bow", ItemSlotType::Weapon),
                    Item("plate", ItemSlotType::Armor)};
        return c;
    }();
    static const auto config = [] {
        auto c = std::make_shared<Player::PlayerConfig>();
        c->Stats = {std::make_shared<Unit::Stat>(100.0, Unit::StatType::Health)};
        c->Slots = {std::make_shared<ItemSlotModel>(ItemSlotType::Weapon, true),
                    std::make_shared<ItemSlotModel>(ItemSlotType::Armor, true)};
        return c;
    }();
    Engine::Scene::Log::SetQuiet(true);
    Engine::Storage::KeyValueStore store(":memory:");
    Engine::Storage::KeyValueStore::ScopedInstance installed(store);
    const std::string_view keys[] = {Core::SaveSystem::ItemsKey, Core::SaveSystem::SlotsKey,
                                     Core::SaveSystem::StatsKey, Core::SaveSystem::PositionKey,
                                     Core::SaveSystem::GatesKey};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const std::string_view key : keys) {
        const std::size_t end = rest.find('\n');
        store.SetString(key, rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    store.SetString(Core::SaveSystem::HasSavedKey, "yes");

    Core::World::Clear();
    Core::World::Set<Player::Inventory::ItemsProvider>(catalogue.get());
    Core::World::Set<Core::SaveSystem>(std::make_unique<Core::SaveSystem>());
    auto model = std::make_unique<Player::PlayerModel>();
    model->Initialize(config);
    Player::PlayerModel& restored = *model;
    Core::World::Set<Player::PlayerModel>(std::move(model));
    Core::World::Require<Core::SaveSystem>().Load();

    const auto& p = restored.LastPosition;
    bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    for (const auto& stat : restored.LastStats) {
        finite = finite && std::isfinite(stat->BaseValue) && std::isfinite(stat->Get());
    }
    Core::World::Clear();
    if (!finite) {
        std::abort();  // a restored number that is not finite would be saved back as such
    }
    return 0;
}

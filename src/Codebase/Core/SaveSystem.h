#pragma once
// The saved game: the player model as compact JSON texts under six keys of the run's key-value
// store, and the records those texts are made of. The format is described in docs/save-format.md.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/Unit/Stat.h"
#include "Codebase/Unit/StatModifier.h"
#include "Codebase/Unit/StatType.h"
#include "Engine/Storage/JsonWriter.h"

namespace Codebase::Player {
class PlayerModel;
}

namespace Codebase::Core {

// One owned item: its catalogue key and level.
struct ItemWrapper {
    std::string Key;
    std::int32_t Level = 0;

    ItemWrapper() = default;
    // Throws when the item has no configuration.
    explicit ItemWrapper(const Player::Inventory::ItemModel& item);
    // Becomes the record of `item`, reusing this one's text buffer.
    void Assign(const Player::Inventory::ItemModel& item);
};

// One equipment slot; the item in it is named by its key.
struct ItemSlotWrapper {
    std::optional<std::string> Key;  // none (null in the text) for an empty slot
    Player::Inventory::ItemSlotType SlotType = Player::Inventory::ItemSlotType::Weapon;
    bool IsUnlocked = false;

    ItemSlotWrapper() = default;
    explicit ItemSlotWrapper(const Player::Inventory::ItemSlotModel& slot);
    void Assign(const Player::Inventory::ItemSlotModel& slot);
};

// One stat with its reward modifiers.
struct StatWrapper {
    double BaseValue = 0.0;
    Unit::StatType StatType = Unit::StatType::MovementSpeed;
    // The stat's own modifier objects, in order, except those of equipped items: they belong to
    // the equipment and come back when the item is equipped again.
    Unit::StatModifierList Modifiers;

    StatWrapper() = default;
    explicit StatWrapper(const Unit::Stat& stat);
    void Assign(const Unit::Stat& stat);
};

// Writes the registered player model to the store of the run and restores it at boot. Holds no
// game state; it only remembers, between Load and the first Save, the saved texts that could not
// be restored whole, so that they are kept aside before being overwritten. It keeps the buffers of
// its texts from one Save to the next, so an autosave allocates nothing once they have grown.
class SaveSystem {
public:
    static constexpr std::string_view ItemsKey = "PlayerModelItems";
    static constexpr std::string_view SlotsKey = "PlayerModelItemSlots";
    static constexpr std::string_view StatsKey = "PlayerModelStats";
    static constexpr std::string_view PositionKey = "PlayerModelPosition";
    static constexpr std::string_view GatesKey = "Gates";
    static constexpr std::string_view HasSavedKey = "HasSaved";
    // The keys that hold saved texts, in writing order: every key but the marker.
    static constexpr std::array<std::string_view, 5> TextKeys = {ItemsKey, SlotsKey, StatsKey, PositionKey,
                                                                 GatesKey};
    // Appended to a key to name where its unrestorable saved text is kept.
    static constexpr std::string_view BackupSuffix = ".bak";

    struct Entry {
        std::string Key;
        std::string Text;
    };

    // Writes the six keys and flushes the store, in one transaction (handed to the store's writer,
    // not waited for); a key whose text is already
    // the one in the store is left alone, which leaves the store's content the same. Safe at any time once
    // the player's unit exists; before that (or after it was destroyed) it throws std::logic_error and leaves
    // the store untouched. The texts are all built before the first write, so a failure never leaves some
    // keys new and others old.
    void Save();

    // Restores every present key into the registered player model, which must be freshly
    // initialised and have no unit yet. Never throws over the save's content: a key that is not
    // valid JSON or has the wrong shape, and a record that cannot be restored (wrong shape, an item
    // key the catalogue lacks), is skipped with one error line naming the key and record, and the
    // rest is restored. Saved stats lacking a stat type of the start configuration get that stat
    // from it. The texts of keys that did not load whole are kept under "<key>.bak" by the next Save;
    // so is an entry that is not a text at all (written as another kind, or unreadable), as it is.
    void Load();

    // The entries Save writes, in writing order: items, slots, stats, position, gates, marker.
    // Throws std::logic_error before the player's unit exists.
    static std::vector<Entry> SaveTexts(const Player::PlayerModel& model);

    // Saves completed (flushed) in this run.
    int SaveCount() const { return saveCount; }

private:
    // The texts of one save, written into the same buffers by every Save.
    struct Texts {
        // One per TextKeys entry: the marker is a constant.
        std::array<Engine::Storage::JsonWriter, TextKeys.size()> Writers;
        std::vector<ItemWrapper> Items;
        std::vector<ItemSlotWrapper> Slots;
        std::vector<StatWrapper> Stats;
    };
    // Writes every text into `into`; throws std::logic_error before the player's unit exists.
    static void WriteTexts(const Player::PlayerModel& model, Texts& into);

    void KeepBackups();

    Texts texts;

    // Saved texts of keys that did not load whole, waiting for the first Save.
    std::vector<Entry> pendingBackups;
    // Keys whose entry is not a text (another kind, or unreadable): copied aside as they are.
    std::vector<std::string> pendingAside;
    int saveCount = 0;
};

}  // namespace Codebase::Core

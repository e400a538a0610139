#include "Codebase/Core/SaveSystem.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "Codebase/Core/World.h"
#include "Codebase/Gates/GateData.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Math.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonCursor.h"
#include "Engine/Storage/JsonWriter.h"
#include "Engine/Storage/KeyValueStore.h"

namespace Codebase::Core {
namespace {

using Engine::Scene::Log;
using Engine::Storage::Json;
using Engine::Storage::JsonCursor;
using Engine::Storage::JsonWriter;
using Engine::Storage::KeyValueStore;
using Player::Inventory::ItemModel;
using Player::Inventory::ItemSlotModel;
using Unit::ModifierSource;
using Unit::Stat;
using Unit::StatModifier;

constexpr std::string_view HasSavedText = "yes";

template <class P>
const P& Require(const std::shared_ptr<P>& p, const char* list, std::size_t index) {
    if (!p) {
        throw std::logic_error(std::string("cannot save the game: ") + list + "[" + std::to_string(index) +
                               "] is null");
    }
    return *p;
}

// ---- The records. Each names its members once, in writing order (declaration order); the
// writer and the reader both walk that list. Enumerations are written as their numbers.

template <class T, class U>
concept RecordOf = std::same_as<std::remove_const_t<T>, U>;

// Marks a string member whose null reads as empty (a reward modifier's name may be null).
struct NullAsEmpty {};

// The largest magnitude a saved number may have; anything beyond (or not finite) is damage, since
// no play reaches it and it would turn the stats into infinities or NaN.
struct Limit {
    double Value;
};
constexpr Limit StatNumberLimit{1e9};
// Ten times the level's coordinate bound, so every point of a level fits; a position beyond is on
// no ground of any level.
constexpr Limit PositionLimit{1e6};

// The number of members of each saved enumeration: a saved number outside is damage.
constexpr int MemberCount(Unit::StatType) {
    return Unit::StatTypeCount;
}
constexpr int MemberCount(Unit::ModifierType) {
    return Unit::ModifierTypeCount;
}
constexpr int MemberCount(Unit::ModifierSource) {
    return Unit::ModifierSourceCount;
}
constexpr int MemberCount(Player::Inventory::ItemSlotType) {
    return Player::Inventory::ItemSlotTypeCount;
}

void Members(RecordOf<StatModifier> auto& m, auto&& member) {
    member("Name", m.Name, NullAsEmpty{});
    member("StatType", m.StatType);
    member("ModifierType", m.ModifierType);
    member("Source", m.Source);
    member("Value", m.Value, StatNumberLimit);
}

void Members(RecordOf<ItemWrapper> auto& r, auto&& member) {
    member("Key", r.Key);
    member("Level", r.Level);
}

void Members(RecordOf<ItemSlotWrapper> auto& r, auto&& member) {
    member("Key", r.Key);
    member("SlotType", r.SlotType);
    member("IsUnlocked", r.IsUnlocked);
}

void Members(RecordOf<StatWrapper> auto& r, auto&& member) {
    member("BaseValue", r.BaseValue, StatNumberLimit);
    member("StatType", r.StatType);
    member("Modifiers", r.Modifiers);
}

void Members(RecordOf<Gates::GateData> auto& g, auto&& member) {
    member("Key", g.Key);
    member("Unlocked", g.Unlocked);
}

void Members(RecordOf<Engine::Scene::Vector3> auto& p, auto&& member) {
    member("x", p.x, PositionLimit);
    member("y", p.y, PositionLimit);
    member("z", p.z, PositionLimit);
}

template <class R>
void WriteRecord(JsonWriter& w, const R& record);

class RecordWriter {
public:
    explicit RecordWriter(JsonWriter& writer) : w(writer) {}

    void operator()(const char* name, const std::string& v, NullAsEmpty = {}) { w.Key(name).String(v); }
    void operator()(const char* name, const std::optional<std::string>& v) { w.Key(name).OptionalString(v); }
    void operator()(const char* name, std::int32_t v) { w.Key(name).Int(v); }
    void operator()(const char* name, bool v) { w.Key(name).Bool(v); }
    void operator()(const char* name, double v, Limit) { w.Key(name).Double(v); }
    void operator()(const char* name, float v, Limit) { w.Key(name).Float(v); }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E v) { w.Key(name).Int(static_cast<std::int64_t>(v)); }
    void operator()(const char* name, const Unit::StatModifierList& list) {
        w.Key(name).BeginArray();
        for (const auto& m : list) {
            WriteRecord(w, *m);
        }
        w.EndArray();
    }

private:
    JsonWriter& w;
};

template <class R>
void WriteRecord(JsonWriter& w, const R& record) {
    w.BeginObject();
    Members(record, RecordWriter(w));
    w.EndObject();
}

// An array with one record per element, each the live object copied into its reused record.
template <class List, class Record>
void WriteArray(JsonWriter& w, const List& list, const char* name, std::vector<Record>& records) {
    if (records.size() < list.size()) {
        records.resize(list.size());
    }
    w.Clear();
    w.BeginArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
        records[i].Assign(Require(list[i], name, i));
        WriteRecord(w, records[i]);
    }
    w.EndArray();
}

// Reads the members of one record from a cursor on a throwing problem list: a member that is
// missing keeps the record's default, extra members are ignored, and a member of the wrong kind
// throws, naming the member. A broken element of a modifier list is passed to `skipped` instead,
// so it costs only itself.
class RecordReader {
public:
    using Skipped = std::function<void(std::size_t index, const char* reason)>;

    RecordReader(const JsonCursor& record, Skipped skipped) : at(record), skip(std::move(skipped)) {}

    void operator()(const char* name, std::string& out) {
        if (at[name].Exists()) {
            out = at[name].String().value();
        }
    }
    void operator()(const char* name, std::string& out, NullAsEmpty) {
        if (at[name].Exists()) {
            out = at[name].StringOrNull().value_or("");
        }
    }
    void operator()(const char* name, std::optional<std::string>& out) {
        if (at[name].Exists()) {
            out = at[name].StringOrNull();
        }
    }
    void operator()(const char* name, std::int32_t& out) { Read(name, out, &JsonCursor::Int); }
    void operator()(const char* name, bool& out) { Read(name, out, &JsonCursor::Bool); }
    void operator()(const char* name, double& out, Limit limit) {
        Read(name, out, &JsonCursor::Number);
        CheckWithin(name, out, limit);
    }
    void operator()(const char* name, float& out, Limit limit) {
        Read(name, out, &JsonCursor::Float);
        CheckWithin(name, out, limit);
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& out) {
        if (at[name].Exists()) {
            const std::int32_t number = at[name].Int().value();
            if (number < 0 || number >= MemberCount(E{})) {
                throw std::runtime_error(std::string(name) + ": " + std::to_string(number) +
                                         " is outside 0.." + std::to_string(MemberCount(E{}) - 1));
            }
            out = static_cast<E>(number);
        }
    }
    void operator()(const char* name, Unit::StatModifierList& out);

private:
    template <class T, class V>
    void Read(const char* name, T& out, std::optional<V> (JsonCursor::*read)() const) {
        if (const JsonCursor c = at[name]; c.Exists()) {
            out = static_cast<T>((c.*read)().value());
        }
    }

    template <class T>
    static void CheckWithin(const char* name, T value, Limit limit) {
        if (!(std::abs(value) <= limit.Value)) {
            const std::string text =
                std::is_same_v<T, float> ? Json::FloatText(float(value)) : Json::DoubleText(double(value));
            throw std::runtime_error(std::string(name) + ": " + text + " is not a finite number within +-" +
                                     std::to_string(static_cast<long long>(limit.Value)));
        }
    }

    JsonCursor at;
    Skipped skip;
};

// The record at `c`, over `record`'s values.
template <class R>
R ReadRecord(const JsonCursor& c, RecordReader::Skipped skipped = {}, R record = R()) {
    c.Object();
    Members(record, RecordReader(c, std::move(skipped)));
    return record;
}

void RecordReader::operator()(const char* name, Unit::StatModifierList& out) {
    const JsonCursor list = at[name];
    if (!list.Present()) {
        return;
    }
    const auto elements = list.Array().value();
    for (std::size_t m = 0; m < elements.size(); ++m) {
        try {
            auto modifier = ReadRecord<StatModifier>(elements[m].Named("the modifier"));
            // Equipped items bring their own modifiers back when the unit is built; one kept from
            // the save as well would count twice.
            if (modifier.Source == ModifierSource::Item) {
                throw std::runtime_error(
                    "the modifier: its source is Item; the equipped items bring their own");
            }
            out.push_back(std::make_shared<StatModifier>(std::move(modifier)));
        } catch (const std::exception& e) {
            skip(m, e.what());
        }
    }
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// One restore: reads the keys, logs every part it has to skip, and collects the saved texts of
// the keys that did not load whole.
class Restore {
public:
    explicit Restore(KeyValueStore& kv) : store(kv) {}

    // Runs `apply` on the parsed text of `key` when the store has the key. Whatever `apply`
    // throws skips the rest of the key; it must therefore check the shape before it changes the model.
    // Returns whether the key loaded whole (or is absent).
    template <class F>
    bool Key(std::string_view key, F&& apply) {
        if (!store.HasKey(key)) {
            return true;
        }
        currentKey = key;
        whole = true;
        if (!store.IsString(key)) {
            Log::Error("SaveSystem: skipped " + Quoted(key) + ": the entry is not a text");
            aside.emplace_back(key);
            return false;
        }
        const std::string text = store.GetString(key);
        try {
            const auto root = Json::Parse(text, "the text");
            apply(JsonCursor(&root, "the text", problems));
        } catch (const std::exception& e) {
            Log::Error("SaveSystem: skipped " + Quoted(key) + ": " + e.what());
            whole = false;
        }
        if (damaged > ShownDamaged) {
            Log::Error("SaveSystem: " + std::to_string(damaged - ShownDamaged) + " more damaged parts of " +
                       Quoted(key) + " were skipped or repaired");
        }
        damaged = 0;
        // An empty text holds nothing worth keeping, and a backup of it would block a later one.
        if (!whole && !text.empty()) {
            backups.push_back({std::string(key), text});
        }
        return whole;
    }

    // Runs `restore(record, index)` for each record of the array; what it throws skips that record.
    // Returns the number of records.
    template <class F>
    std::size_t Records(const JsonCursor& text, F&& restore) {
        const auto records = text.Array().value();
        for (std::size_t i = 0; i < records.size(); ++i) {
            try {
                restore(records[i].Named("the record"), i);
            } catch (const std::exception& e) {
                Skipped("record " + std::to_string(i), e.what());
            }
        }
        return records.size();
    }

    // One skipped part of the current key, e.g. "record 2" or "modifier 0 of record 1".
    void Skipped(const std::string& part, std::string_view reason) { Damaged("skipped", part, reason); }
    // One part of the current key restored in a mended form (the way that keeps the most progress).
    void Repaired(const std::string& part, std::string_view reason) { Damaged("repaired", part, reason); }
    // The current key lost something whose line another key already gave: its text is kept aside
    // all the same, with no line of its own.
    void Incomplete() { whole = false; }

    std::vector<SaveSystem::Entry> TakeBackups() { return std::move(backups); }
    std::vector<std::string> TakeAside() { return std::move(aside); }

private:
    // The first few damaged parts of a key are logged one by one, the rest summed up in one line.
    static constexpr int ShownDamaged = 3;

    void Damaged(std::string_view what, const std::string& part, std::string_view reason) {
        whole = false;
        if (++damaged <= ShownDamaged) {
            Log::Error("SaveSystem: " + std::string(what) + " " + part + " of " + Quoted(currentKey) + ": " +
                       std::string(reason));
        }
    }

    KeyValueStore& store;
    int damaged = 0;
    // Saved texts are the game's own: a text that does not read as written is given up at once.
    Engine::Storage::JsonProblems problems{"",
                                           Engine::Storage::JsonProblems::Mode::Throw,
                                           {true, true, Engine::Storage::WrittenJson.ShownLength}};
    std::string_view currentKey;
    bool whole = true;
    std::vector<SaveSystem::Entry> backups;
    std::vector<std::string> aside;
};

std::shared_ptr<ItemModel> FindItem(const Player::PlayerModel& model, const std::string& key) {
    for (const auto& item : model.Items) {
        if (item->Key() == key) {
            return item;
        }
    }
    return nullptr;
}

// Saved stats may predate a stat type of the start configuration; such a stat starts afresh at
// the configured base value, after the saved ones.
void AddMissingStats(Player::PlayerModel& model) {
    const auto& config = model.Config();
    if (!config) {
        return;
    }
    for (const auto& configured : config->Stats) {
        if (!configured) {
            continue;
        }
        bool present = false;
        for (const auto& s : model.LastStats) {
            present = present || s->Type == configured->Type;
        }
        if (!present) {
            Log::Debug("SaveSystem: the saved stats have no " + Unit::StatTypeName(configured->Type) +
                       "; it comes from the start configuration");
            model.LastStats.push_back(std::make_shared<Stat>(configured->BaseValue, configured->Type));
        }
    }
}

}  // namespace

ItemWrapper::ItemWrapper(const ItemModel& item) {
    Assign(item);
}

void ItemWrapper::Assign(const ItemModel& item) {
    Key = item.Key();
    Level = item.Level;
}

ItemSlotWrapper::ItemSlotWrapper(const ItemSlotModel& slot) {
    Assign(slot);
}

void ItemSlotWrapper::Assign(const ItemSlotModel& slot) {
    SlotType = slot.SlotType;
    IsUnlocked = slot.IsUnlocked;
    // Assigning to a held key copies into its string, reusing the buffer.
    if (!slot.ItemModel) {
        Key.reset();
    } else {
        Key = slot.ItemModel->Key();
    }
}

StatWrapper::StatWrapper(const Stat& stat) {
    Assign(stat);
}

void StatWrapper::Assign(const Stat& stat) {
    BaseValue = stat.BaseValue;
    StatType = stat.Type;
    Modifiers.clear();
    if (!stat.Modifiers) {
        return;
    }
    for (const auto& m : *stat.Modifiers) {
        if (m && m->Source != ModifierSource::Item) {
            Modifiers.push_back(m);
        }
    }
}

void SaveSystem::WriteTexts(const Player::PlayerModel& model, Texts& into) {
    const Player::PlayerUnit* unit = model.Unit.Get();
    if (unit == nullptr) {
        throw std::logic_error(
            "cannot save the game before the player's unit exists (it is created on the first frame) "
            "or after it was destroyed");
    }
    auto& [items, slots, stats, position, gates] = into.Writers;
    WriteArray(items, model.Items, "Items", into.Items);
    WriteArray(slots, model.ItemSlots, "ItemSlots", into.Slots);
    WriteArray(stats, unit->Stats, "the unit's Stats", into.Stats);
    position.Clear();
    WriteRecord(position, unit->GetTransform().Position());
    gates.Clear();
    gates.BeginArray();
    for (const auto& g : model.Gates) {
        WriteRecord(gates, g);
    }
    gates.EndArray();
}

std::vector<SaveSystem::Entry> SaveSystem::SaveTexts(const Player::PlayerModel& model) {
    Texts texts;
    WriteTexts(model, texts);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < texts.Writers.size(); ++i) {
        entries.push_back({std::string(TextKeys[i]), texts.Writers[i].Text()});
    }
    entries.push_back({std::string(HasSavedKey), std::string(HasSavedText)});
    return entries;
}

void SaveSystem::Save() {
    const auto& model = World::Require<Player::PlayerModel>();
    auto& store = KeyValueStore::Instance();
    WriteTexts(model, texts);
    // The backups go into the same transaction as the texts that replace them.
    KeepBackups();
    for (std::size_t i = 0; i < texts.Writers.size(); ++i) {
        store.SetStringIfChanged(TextKeys[i], texts.Writers[i].Text());
    }
    store.SetStringIfChanged(HasSavedKey, HasSavedText);
    store.Flush();
    ++saveCount;
}

void SaveSystem::KeepBackups() {
    auto& store = KeyValueStore::Instance();
    // The first backup is the one that holds the player's progress before anything went wrong.
    auto keep = [&](const std::string& key, auto&& write) {
        const std::string backupKey = key + std::string(BackupSuffix);
        if (store.HasKey(backupKey)) {
            Log::Error("SaveSystem: " + Quoted(key) + " did not load whole; " + Quoted(backupKey) +
                       " already holds an earlier backup, so this saved text is not kept");
        } else {
            write(backupKey);
            Log::Error("SaveSystem: " + Quoted(key) + " did not load whole; its saved text is kept under " +
                       Quoted(backupKey));
        }
    };
    for (const auto& b : pendingBackups) {
        keep(b.Key, [&](const std::string& backupKey) { store.SetString(backupKey, b.Text); });
    }
    for (const auto& key : pendingAside) {
        keep(key, [&](const std::string& backupKey) { store.KeepAside(key, backupKey); });
    }
    pendingBackups.clear();
    pendingAside.clear();
}

void SaveSystem::Load() {
    auto& model = World::Require<Player::PlayerModel>();
    Restore restore(KeyValueStore::Instance());

    // Items first: the slots find their items among them.
    const bool itemsWhole = restore.Key(ItemsKey, [&](const JsonCursor& text) {
        text.Array();
        const auto& catalogue = World::Require<Player::Inventory::ItemsProvider>();
        model.Items.clear();
        restore.Records(text, [&](const JsonCursor& record, std::size_t index) {
            const auto r = ReadRecord<ItemWrapper>(record);
            if (r.Level < 1 || r.Level > ItemModel::MaxLevel) {
                throw std::runtime_error("the record: Level " + std::to_string(r.Level) + " is outside 1.." +
                                         std::to_string(ItemModel::MaxLevel));
            }
            // An item is saved once; a second record is damage, not a level-up, and the owned item
            // keeps the higher of the two levels.
            if (const auto owned = FindItem(model, r.Key)) {
                restore.Repaired("record " + std::to_string(index),
                                 "item '" + r.Key + "' is saved twice; it keeps the higher level " +
                                     std::to_string(std::max(owned->Level, r.Level)));
                owned->Level = std::max(owned->Level, r.Level);
                return;
            }
            auto item = std::make_shared<ItemModel>();
            item->Config = catalogue.Get(r.Key);
            item->Level = r.Level;
            // There is no unit yet, so this only fills a start slot, which the slots replace below.
            model.AddItem(std::move(item), true);
        });
    });

    restore.Key(SlotsKey, [&](const JsonCursor& text) {
        text.Array();
        // Slots are addressed by their index (slot rewards, slot views), so a record that cannot be
        // read keeps its place: below the start configuration's count it becomes that start slot again.
        const auto startSlot = [&](std::size_t index) {
            const auto& start = *model.Config()->Slots[index];
            model.ItemSlots.push_back(std::make_shared<ItemSlotModel>(start.SlotType, start.IsUnlocked));
            return Player::Inventory::ItemSlotTypeName(start.SlotType) + ", " +
                   (start.IsUnlocked ? "unlocked" : "locked");
        };
        const std::size_t startCount = model.Config() ? model.Config()->Slots.size() : 0;
        model.ItemSlots.clear();
        const std::size_t saved = restore.Records(text, [&](const JsonCursor& record, std::size_t index) {
            const std::string part = "record " + std::to_string(index);
            ItemSlotWrapper r;
            try {
                r = ReadRecord<ItemSlotWrapper>(record);
            } catch (const std::exception& e) {
                if (index >= startCount) {
                    throw;
                }
                const std::string kind = startSlot(index);
                restore.Repaired(
                    part, std::string(e.what()) + "; it is the start slot again (" + kind + "), empty");
                return;
            }
            auto slot = std::make_shared<ItemSlotModel>(r.SlotType, r.IsUnlocked);
            // A slot whose item cannot sit in it keeps its place and lock state, empty; the item
            // itself stays owned.
            if (r.Key) {
                const auto item = FindItem(model, *r.Key);
                if (!item) {
                    // An item lost with a damaged items key was reported with it; only this text
                    // still says where it sat.
                    if (itemsWhole) {
                        restore.Repaired(part, "item '" + *r.Key + "' is not owned; the slot is left empty");
                    } else {
                        restore.Incomplete();
                    }
                } else if (item->Config->SlotType != r.SlotType) {
                    restore.Repaired(part, "item '" + *r.Key + "' is " +
                                               Player::Inventory::ItemSlotTypeName(item->Config->SlotType) +
                                               ", not " + Player::Inventory::ItemSlotTypeName(r.SlotType) +
                                               "; the slot is left empty");
                } else {
                    slot->ItemModel = item;
                }
            }
            model.ItemSlots.push_back(std::move(slot));
        });
        // A shorter list holds nothing of the missing slots (a start configuration that gained a
        // slot, or an earlier empty list): they start as configured, which loses nothing.
        if (saved < startCount) {
            for (std::size_t i = saved; i < startCount; ++i) {
                startSlot(i);
            }
            Log::Debug("SaveSystem: the save holds " + std::to_string(saved) +
                       " slots, the start configuration " + std::to_string(startCount) + "; slots " +
                       std::to_string(saved) + ".." + std::to_string(startCount - 1) +
                       " come from the start configuration, empty");
        }
    });

    restore.Key(StatsKey, [&](const JsonCursor& text) {
        text.Array();
        model.LastStats.clear();
        restore.Records(text, [&](const JsonCursor& record, std::size_t index) {
            // A broken modifier costs only itself, not the stat's other rewards.
            auto r = ReadRecord<StatWrapper>(record, [&](std::size_t m, const char* reason) {
                restore.Skipped("modifier " + std::to_string(m) + " of record " + std::to_string(index),
                                reason);
            });
            model.LastStats.push_back(std::make_shared<Stat>(
                r.BaseValue, r.StatType, std::make_shared<Unit::StatModifierList>(std::move(r.Modifiers))));
        });
        AddMissingStats(model);
    });

    restore.Key(GatesKey, [&](const JsonCursor& text) {
        text.Array();
        model.Gates.clear();
        restore.Records(text, [&](const JsonCursor& record, std::size_t index) {
            const auto g = ReadRecord<Gates::GateData>(record);
            for (auto& kept : model.Gates) {
                if (kept.Key == g.Key) {
                    // Opening a gate is progress; no record can shut it again.
                    kept.Unlocked = kept.Unlocked || g.Unlocked;
                    restore.Repaired(
                        "record " + std::to_string(index),
                        "gate '" + g.Key + "' is saved twice; it stays " + (kept.Unlocked ? "open" : "shut"));
                    return;
                }
            }
            model.Gates.push_back(g);
        });
        model.GatesLoaded = true;
    });

    restore.Key(PositionKey, [&](const JsonCursor& text) {
        model.LastPosition = ReadRecord(text, {}, Engine::Scene::Vector3(0.0f));
    });

    pendingBackups = restore.TakeBackups();
    pendingAside = restore.TakeAside();
}

}  // namespace Codebase::Core

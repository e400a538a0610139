#include "Codebase/Core/SaveSystem.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Gates/GateData.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Math.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/JsonWriter.h"
#include "Engine/Storage/KeyValueStore.h"

namespace Codebase::Core {
namespace {

using Engine::Scene::Log;
using Engine::Storage::Json;
using Engine::Storage::JsonWriter;
using Engine::Storage::KeyValueStore;
using nlohmann::json;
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

template <class E>
std::int64_t Number(E value) {
    return static_cast<std::int64_t>(value);
}

// ---- Writing: members in declaration order, enumerations as their numbers.

void Write(JsonWriter& w, const StatModifier& m) {
    w.BeginObject();
    w.Key("Name").String(m.Name);
    w.Key("StatType").Int(Number(m.StatType));
    w.Key("ModifierType").Int(Number(m.ModifierType));
    w.Key("Source").Int(Number(m.Source));
    w.Key("Value").Float(m.Value);
    w.EndObject();
}

void Write(JsonWriter& w, const ItemWrapper& r) {
    w.BeginObject().Key("Key").String(r.Key).Key("Level").Int(r.Level).EndObject();
}

void Write(JsonWriter& w, const ItemSlotWrapper& r) {
    w.BeginObject();
    w.Key("Key").OptionalString(r.Key);
    w.Key("SlotType").Int(Number(r.SlotType));
    w.Key("IsUnlocked").Bool(r.IsUnlocked);
    w.EndObject();
}

void Write(JsonWriter& w, const StatWrapper& r) {
    w.BeginObject();
    w.Key("BaseValue").Double(r.BaseValue);
    w.Key("StatType").Int(Number(r.StatType));
    w.Key("Modifiers").BeginArray();
    for (const auto& m : r.Modifiers) {
        Write(w, *m);
    }
    w.EndArray();
    w.EndObject();
}

void Write(JsonWriter& w, const Gates::GateData& g) {
    w.BeginObject().Key("Key").String(g.Key).Key("Unlocked").Bool(g.Unlocked).EndObject();
}

// An array with one record per element, each built from the live object by `record`.
template <class List, class F>
std::string ArrayText(const List& list, const char* name, F&& record) {
    JsonWriter w;
    w.BeginArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Write(w, record(Require(list[i], name, i)));
    }
    w.EndArray();
    return w.Text();
}

std::string PositionText(Engine::Scene::Vector3 p) {
    JsonWriter w;
    w.BeginObject().Key("x").Float(p.x).Key("y").Float(p.y).Key("z").Float(p.z).EndObject();
    return w.Text();
}

// ---- Reading: members matched by name; a missing member keeps the record's default, extra
// members are ignored. Reasons name the member, the caller adds the key and record.

const json* Member(const json& record, const char* name) {
    const auto it = record.find(name);
    return it == record.end() ? nullptr : &*it;
}

template <class E>
void ReadEnum(const json& record, const char* name, E& out) {
    if (const json* v = Member(record, name)) {
        out = static_cast<E>(Json::ReadInt(*v, name));
    }
}

std::shared_ptr<StatModifier> ReadModifier(const json& record) {
    Json::ExpectObject(record, "the modifier");
    auto m = std::make_shared<StatModifier>();
    if (const json* v = Member(record, "Name")) {
        m->Name = Json::ReadOptionalString(*v, "Name").value_or("");
    }
    ReadEnum(record, "StatType", m->StatType);
    ReadEnum(record, "ModifierType", m->ModifierType);
    ReadEnum(record, "Source", m->Source);
    if (const json* v = Member(record, "Value")) {
        m->Value = Json::ReadFloat(*v, "Value");
    }
    return m;
}

ItemWrapper ReadItem(const json& record) {
    Json::ExpectObject(record, "the record");
    ItemWrapper r;
    if (const json* v = Member(record, "Key")) {
        r.Key = Json::ReadString(*v, "Key");
    }
    if (const json* v = Member(record, "Level")) {
        r.Level = Json::ReadInt(*v, "Level");
    }
    return r;
}

ItemSlotWrapper ReadSlot(const json& record) {
    Json::ExpectObject(record, "the record");
    ItemSlotWrapper r;
    if (const json* v = Member(record, "Key")) {
        r.Key = Json::ReadOptionalString(*v, "Key");
    }
    ReadEnum(record, "SlotType", r.SlotType);
    if (const json* v = Member(record, "IsUnlocked")) {
        r.IsUnlocked = Json::ReadBool(*v, "IsUnlocked");
    }
    return r;
}

Gates::GateData ReadGate(const json& record) {
    Json::ExpectObject(record, "the record");
    Gates::GateData g;
    if (const json* v = Member(record, "Key")) {
        g.Key = Json::ReadString(*v, "Key");
    }
    if (const json* v = Member(record, "Unlocked")) {
        g.Unlocked = Json::ReadBool(*v, "Unlocked");
    }
    return g;
}

Engine::Scene::Vector3 ReadPosition(const json& value) {
    Json::ExpectObject(value, "the text");
    Engine::Scene::Vector3 p{0.0f};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (const json* v = Member(value, names[i])) {
            p[i] = Json::ReadFloat(*v, names[i]);
        }
    }
    return p;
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
    template <class F>
    void Key(std::string_view key, F&& apply) {
        if (!store.HasKey(key)) {
            return;
        }
        currentKey = key;
        whole = true;
        const std::string text = store.GetString(key);
        try {
            apply(Json::Parse(text, "the text"));
        } catch (const std::exception& e) {
            Log::Error("SaveSystem: skipped " + Quoted(key) + ": " + e.what());
            whole = false;
        }
        // An empty text holds nothing worth keeping, and a backup of it would block a later one.
        if (!whole && !text.empty()) {
            backups.push_back({std::string(key), text});
        }
    }

    // Runs `restore(record, index)` for each record of the array; what it throws skips that record.
    template <class F>
    void Records(const json& records, F&& restore) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            try {
                restore(records[i], i);
            } catch (const std::exception& e) {
                Skipped("record " + std::to_string(i), e.what());
            }
        }
    }

    // Logs one skipped part of the current key, e.g. "record 2" or "modifier 0 of record 1".
    void Skipped(const std::string& part, const char* reason) {
        Log::Error("SaveSystem: skipped " + part + " of " + Quoted(currentKey) + ": " + reason);
        whole = false;
    }

    std::vector<SaveSystem::Entry> TakeBackups() { return std::move(backups); }

private:
    KeyValueStore& store;
    std::string_view currentKey;
    bool whole = true;
    std::vector<SaveSystem::Entry> backups;
};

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

ItemWrapper::ItemWrapper(const ItemModel& item) : Key(item.Key()), Level(item.Level) {}

ItemSlotWrapper::ItemSlotWrapper(const ItemSlotModel& slot)
    : SlotType(slot.SlotType), IsUnlocked(slot.IsUnlocked) {
    if (slot.ItemModel) {
        Key = slot.ItemModel->Key();
    }
}

StatWrapper::StatWrapper(const Stat& stat) : BaseValue(stat.BaseValue), StatType(stat.Type) {
    if (!stat.Modifiers) {
        return;
    }
    for (const auto& m : *stat.Modifiers) {
        if (m && m->Source != ModifierSource::Item) {
            Modifiers.push_back(m);
        }
    }
}

std::vector<SaveSystem::Entry> SaveSystem::SaveTexts(const Player::PlayerModel& model) {
    const Player::PlayerUnit* unit = model.Unit.Get();
    if (unit == nullptr) {
        throw std::logic_error(
            "cannot save the game before the player's unit exists (it is created on the first frame) "
            "or after it was destroyed");
    }
    std::vector<Entry> entries;
    entries.push_back({std::string(ItemsKey),
                       ArrayText(model.Items, "Items", [](const ItemModel& i) { return ItemWrapper(i); })});
    entries.push_back(
        {std::string(SlotsKey),
         ArrayText(model.ItemSlots, "ItemSlots", [](const ItemSlotModel& s) { return ItemSlotWrapper(s); })});
    entries.push_back({std::string(StatsKey), ArrayText(unit->Stats, "the unit's Stats",
                                                        [](const Stat& s) { return StatWrapper(s); })});
    entries.push_back({std::string(PositionKey), PositionText(unit->GetTransform().Position())});
    JsonWriter gates;
    gates.BeginArray();
    for (const auto& g : model.Gates) {
        Write(gates, g);
    }
    gates.EndArray();
    entries.push_back({std::string(GatesKey), gates.Text()});
    entries.push_back({std::string(HasSavedKey), std::string(HasSavedText)});
    return entries;
}

void SaveSystem::Save() {
    const auto& model = World::Require<Player::PlayerModel>();
    auto& store = KeyValueStore::Instance();
    const std::vector<Entry> entries = SaveTexts(model);
    // The backups go into the same transaction as the texts that replace them.
    KeepBackups();
    for (const auto& e : entries) {
        store.SetString(e.Key, e.Text);
    }
    store.Flush();
    ++saveCount;
}

void SaveSystem::KeepBackups() {
    auto& store = KeyValueStore::Instance();
    for (const auto& b : pendingBackups) {
        const std::string backupKey = b.Key + std::string(BackupSuffix);
        if (store.HasKey(backupKey)) {
            // The first backup is the one that holds the player's progress before anything went wrong.
            Log::Error("SaveSystem: " + Quoted(b.Key) + " did not load whole; " + Quoted(backupKey) +
                       " already holds an earlier backup, so this saved text is not kept");
        } else {
            store.SetString(backupKey, b.Text);
            Log::Error("SaveSystem: " + Quoted(b.Key) + " did not load whole; its saved text is kept under " +
                       Quoted(backupKey));
        }
    }
    pendingBackups.clear();
}

void SaveSystem::Load() {
    auto& model = World::Require<Player::PlayerModel>();
    Restore restore(KeyValueStore::Instance());

    // Items first: the slots find their items among them.
    restore.Key(ItemsKey, [&](const json& records) {
        Json::ExpectArray(records, "the text");
        const auto& catalogue = World::Require<Player::Inventory::ItemsProvider>();
        model.Items.clear();
        restore.Records(records, [&](const json& record, std::size_t) {
            const ItemWrapper r = ReadItem(record);
            auto item = std::make_shared<ItemModel>();
            item->Config = catalogue.Get(r.Key);
            item->Level = r.Level;
            // There is no unit yet, so this only fills a start slot, which the slots replace below.
            model.AddItem(std::move(item), true);
        });
    });

    restore.Key(SlotsKey, [&](const json& records) {
        Json::ExpectArray(records, "the text");
        model.ItemSlots.clear();
        restore.Records(records, [&](const json& record, std::size_t) {
            const ItemSlotWrapper r = ReadSlot(record);
            auto slot = std::make_shared<ItemSlotModel>(r.SlotType, r.IsUnlocked);
            if (r.Key) {
                for (const auto& item : model.Items) {
                    if (item->Key() == *r.Key) {
                        slot->ItemModel = item;
                        break;
                    }
                }
            }
            model.ItemSlots.push_back(std::move(slot));
        });
    });

    restore.Key(StatsKey, [&](const json& records) {
        Json::ExpectArray(records, "the text");
        model.LastStats.clear();
        restore.Records(records, [&](const json& record, std::size_t index) {
            Json::ExpectObject(record, "the record");
            StatWrapper r;
            if (const json* v = Member(record, "BaseValue")) {
                r.BaseValue = Json::ReadDouble(*v, "BaseValue");
            }
            ReadEnum(record, "StatType", r.StatType);
            const json* modifiers = Member(record, "Modifiers");
            if (modifiers != nullptr && !modifiers->is_null()) {
                Json::ExpectArray(*modifiers, "Modifiers");
                // A broken modifier costs only itself, not the stat's other rewards.
                for (std::size_t m = 0; m < modifiers->size(); ++m) {
                    try {
                        r.Modifiers.push_back(ReadModifier((*modifiers)[m]));
                    } catch (const std::exception& e) {
                        restore.Skipped(
                            "modifier " + std::to_string(m) + " of record " + std::to_string(index),
                            e.what());
                    }
                }
            }
            model.LastStats.push_back(std::make_shared<Stat>(
                r.BaseValue, r.StatType, std::make_shared<Unit::StatModifierList>(std::move(r.Modifiers))));
        });
        AddMissingStats(model);
    });

    restore.Key(GatesKey, [&](const json& records) {
        Json::ExpectArray(records, "the text");
        model.Gates.clear();
        restore.Records(records,
                        [&](const json& record, std::size_t) { model.Gates.push_back(ReadGate(record)); });
        model.GatesLoaded = true;
    });

    restore.Key(PositionKey, [&](const json& value) { model.LastPosition = ReadPosition(value); });

    pendingBackups = restore.TakeBackups();
}

}  // namespace Codebase::Core

/*
 * Turns the JSON values of a level file into typed ones: enumeration members, counts, names,
 * sizes, looks, agents and stat lists. The small readers take a raw value from the cursor, hold it
 * to a name or range rule and report a breach through that cursor, yielding nothing or a fallback
 * as their signatures show. Look, Agent and Stats are built on them and go on after a bad member,
 * so one pass can report several problems. No state is kept between calls; problems go only to the
 * cursor.
 */
#include "Level/Reading/ValueReader.h"

#include <map>
#include <utility>

namespace Level::Reading {
namespace {

// Matches the text exactly, case included, so "box" is found and "Box" is reported. The failure
// message repeats the names by hand, so a shape added to the table has to be added there too.
std::optional<LookShape> Shape(const JsonCursor& c) {
    static constexpr std::pair<std::string_view, LookShape> shapes[] = {
        {"box", LookShape::Box},           {"sphere", LookShape::Sphere}, {"capsule", LookShape::Capsule},
        {"cylinder", LookShape::Cylinder}, {"cone", LookShape::Cone},     {"plane", LookShape::Plane},
        {"ring", LookShape::Ring}};
    const auto text = c.String();
    if (!text) {
        return std::nullopt;
    }
    for (const auto& [name, shape] : shapes) {
        if (name == *text) {
            return shape;
        }
    }
    c.Fail("'" + *text + "' is not a shape (one of box, sphere, capsule, cylinder, cone, plane, ring)");
    return std::nullopt;
}

// A cursor on a member's name, so the name reads like a value at the member's path.
template <class Read>
auto KeyAs(const std::string& name, const JsonCursor& at, Read read) {
    // The cursor points at this local value, so the read has to finish before KeyAs returns, and
    // its result must not refer back to the cursor. The enumeration readers give plain values,
    // which meets this.
    const JsonCursor::Json value = name;
    return read(JsonCursor(&value, at.Path(), at.Problems()));
}

}  // namespace

// Hands the cursor the enumeration's own count and name function, so no list of names is kept
// here, unlike the shapes. Inside ValueReader the bare name means this method, which is why the
// type is written out in full; the four readers below work the same way.
std::optional<Codebase::Unit::StatType> ValueReader::StatType(const JsonCursor& c) {
    return c.Enum<Codebase::Unit::StatType>(Codebase::Unit::StatTypeCount, Codebase::Unit::StatTypeName,
                                            "a stat type");
}
std::optional<Codebase::Enemy::WeaponType> ValueReader::WeaponType(const JsonCursor& c) {
    return c.Enum<Codebase::Enemy::WeaponType>(Codebase::Enemy::WeaponTypeCount,
                                               Codebase::Enemy::WeaponTypeName, "a damage type");
}
std::optional<Codebase::Player::Inventory::Rarity> ValueReader::Rarity(const JsonCursor& c) {
    return c.Enum<Codebase::Player::Inventory::Rarity>(Codebase::Player::Inventory::RarityCount,
                                                       Codebase::Player::Inventory::RarityName, "a rarity");
}
std::optional<Codebase::Player::Inventory::ItemSlotType> ValueReader::SlotType(const JsonCursor& c) {
    return c.Enum<Codebase::Player::Inventory::ItemSlotType>(Codebase::Player::Inventory::ItemSlotTypeCount,
                                                             Codebase::Player::Inventory::ItemSlotTypeName,
                                                             "a slot type");
}
std::optional<Codebase::Unit::ModifierType> ValueReader::ModifierType(const JsonCursor& c) {
    return c.Enum<Codebase::Unit::ModifierType>(Codebase::Unit::ModifierTypeCount,
                                                Codebase::Unit::ModifierTypeName, "a modifier type");
}

std::optional<Codebase::Unit::StatType> ValueReader::StatTypeKey(const std::string& name,
                                                                 const JsonCursor& at) {
    return KeyAs(name, at, StatType);
}
std::optional<Codebase::Enemy::WeaponType> ValueReader::WeaponTypeKey(const std::string& name,
                                                                      const JsonCursor& at) {
    return KeyAs(name, at, WeaponType);
}
std::optional<Codebase::Player::Inventory::Rarity> ValueReader::RarityKey(const std::string& name,
                                                                          const JsonCursor& at) {
    return KeyAs(name, at, Rarity);
}

// Both ends are allowed: with a max of 16, 0 and 16 pass while 17 and -1 are reported. A value
// that could not be read as a whole number skips the range check and comes back empty.
std::optional<int> ValueReader::Count(const JsonCursor& c, int max) {
    const auto n = c.Int();
    if (n && !c.Check(*n >= 0 && *n <= max, "must be from 0 to " + std::to_string(max))) {
        return std::nullopt;
    }
    return n;
}

std::optional<std::string> ValueReader::Name(const JsonCursor& c) {
    auto s = c.String();
    if (s && s->empty()) {
        c.Fail("must not be empty");
        return std::nullopt;
    }
    return s;
}

// Presence is asked first, so a text that was left out gives an empty string without being read as
// a string at all.
std::string ValueReader::TextOrEmpty(const JsonCursor& c) {
    return c.Present() ? c.String().value_or("") : std::string();
}

// An absent value becomes the fallback before the check, so the fallback must itself be zero or
// more or it is reported too. With a fallback of 3.5, a value of -2 is reported and 3.5 is
// returned.
float ValueReader::NonNegative(const JsonCursor& c, float fallback) {
    const float v = c.FloatOr(fallback);
    return c.Check(v >= 0.0f, "must not be negative") ? v : fallback;
}

std::optional<float> ValueReader::Positive(const JsonCursor& c) {
    const auto v = c.Float();
    if (v && !c.Check(*v > 0.0f, "must be greater than 0")) {
        return std::nullopt;
    }
    return v;
}

// Folds the values into one result so that a bad vector gives one problem, not one per axis: 1, 0,
// 2 fails once, for the 0.
bool ValueReader::PositiveSizes(const JsonCursor& c, std::initializer_list<float> values) {
    bool ok = true;
    for (const float v : values) {
        ok = ok && v > 0.0f;
    }
    return c.Check(ok, "every size must be greater than 0");
}

// Lays the members that are present over a copy of the fallback. When the look is absent or is not
// a usable object, the fallback comes back whole, its own offset included. Otherwise a standing
// look without an offset ignores the fallback's offset and is raised by half the height just read:
// a size of 1.8 in y gives an offset of 0.9.
LookDef ValueReader::Look(const JsonCursor& c, const LookDef& fallback, bool standing) {
    LookDef look = fallback;
    if (!c.Present() ||
        !c.Object({"shape", "size", "color", "offset", "rotation", "emissive", "tint", "parts"})) {
        return look;
    }
    if (c["shape"].Present()) {
        look.Shape = Shape(c["shape"]).value_or(fallback.Shape);
    }
    look.Size = c["size"].Vector3Or(fallback.Size);
    // Runs on the merged size, so a fallback size is held to the same rule.
    PositiveSizes(c["size"], {look.Size.x, look.Size.y, look.Size.z});
    look.Color = c["color"].ColorOr(fallback.Color);
    // A unit's origin is at its feet, so its shape stands on the ground unless told otherwise.
    look.Offset = c["offset"].Vector3Or(standing ? Vector3(0.0f, look.Size.y * 0.5f, 0.0f) : fallback.Offset);
    look.Rotation = c["rotation"].Vector3Or(fallback.Rotation);
    look.Emissive = c["emissive"].BoolOr(fallback.Emissive);
    if (c["tint"].Present()) {
        const auto tint = c["tint"].String();
        if (tint && *tint != "rarity") {
            c["tint"].Fail("'" + *tint + "' is not a tint (only \"rarity\")");
        }
        // An empty optional never equals the text, so an unreadable or unknown tint turns the
        // rarity tint off even if the fallback had it on; leaving the member out keeps the
        // fallback's choice.
        look.RarityTint = tint == "rarity";
    }
    if (c["parts"].Present()) {
        // A parts list replaces the fallback's parts and is not added to them, so an empty list
        // removes them all.
        look.Parts.clear();
        for (const auto& part : c["parts"].ArrayOrEmpty()) {
            if (part["parts"].Present()) {
                part["parts"].Fail("parts of a part are not drawn; list them on the look itself");
            }
            // Parts start from a default look, not from the fallback, and do not stand on the
            // ground. The call also reads any nested parts, which the next line drops to keep
            // looks one level deep.
            LookDef def = Look(part, LookDef{}, false);
            def.Parts.clear();
            look.Parts.push_back(std::move(def));
        }
    }
    return look;
}

// Starts from AgentDef's defaults, and a member that is absent or refused keeps its default.
// Speeds, acceleration and stopping distance may be 0; radius and height may not.
AgentDef ValueReader::Agent(const JsonCursor& c) {
    AgentDef agent;
    if (!c.Present() ||
        !c.Object({"speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "height"})) {
        return agent;
    }
    agent.Speed = NonNegative(c["speed"], agent.Speed);
    agent.Acceleration = NonNegative(c["acceleration"], agent.Acceleration);
    agent.AngularSpeed = NonNegative(c["angularSpeed"], agent.AngularSpeed);
    agent.StoppingDistance = NonNegative(c["stoppingDistance"], agent.StoppingDistance);
    if (c["radius"].Present()) {
        const auto radius = Positive(c["radius"]);
        // A radius of exactly 5 passes; 5.5 is reported and the default stays. The cast makes the
        // message say 5 without decimals, so a fractional bound would be shown cut short.
        if (radius &&
            c["radius"].Check(
                *radius <= MaxAgentRadius,
                "must be at most " + std::to_string(static_cast<int>(MaxAgentRadius)) + " world units")) {
            agent.Radius = *radius;
        }
    }
    if (c["height"].Present()) {
        agent.Height = Positive(c["height"]).value_or(agent.Height);
    }
    return agent;
}

// Only an unreadable list gives nothing; a broken entry is skipped and the rest are kept, so the
// result can be shorter than the list, or empty.
std::optional<std::vector<std::shared_ptr<Codebase::Unit::Stat>>> ValueReader::Stats(const JsonCursor& c) {
    const auto list = c.Array();
    if (!list) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Codebase::Unit::Stat>> stats;
    std::map<Codebase::Unit::StatType, std::string> seen;
    for (const auto& e : *list) {
        if (!e.Object({"type", "base"})) {
            continue;
        }
        // Both members are read before either is tested, so an entry with two bad members has both
        // looked at.
        const auto type = StatType(e["type"]);
        const auto base = e["base"].Number();
        if (!type || !base) {
            continue;
        }
        // The first entry of a type wins: two entries of one type with bases 10 and 20 leave only
        // the 10, and the problem names the path of the first.
        if (const auto it = seen.find(*type); it != seen.end()) {
            e["type"].Fail("a second " + Codebase::Unit::StatTypeName(*type) + " stat (the first is at " +
                           it->second + "); each stat type may appear once");
            continue;
        }
        // Recorded only once type and base were both read, so an entry with a bad base does not
        // make a later good one of its type a duplicate.
        seen.emplace(*type, e.Path());
        stats.push_back(std::make_shared<Codebase::Unit::Stat>(*base, *type));
    }
    return stats;
}

}  // namespace Level::Reading

/*
 * Reads each named armour set into a shared ArmorConfig, skipping entries it can't use, and
 * records the sets and the resist icons they call for in LevelChecks.
 */
#include "Level/Reading/ArmorsReader.h"

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {

std::optional<std::map<std::string, std::shared_ptr<const Codebase::Enemy::ArmorConfig>>> ArmorsReader::Read(
    const JsonCursor& c, LevelChecks& checks) {
    const auto sets = c.Members();
    if (!sets) {
        return std::nullopt;
    }
    std::map<std::string, std::shared_ptr<const Codebase::Enemy::ArmorConfig>> armors;
    for (const auto& [name, set] : *sets) {
        auto armor = std::make_shared<Codebase::Enemy::ArmorConfig>();
        armor->Name = name;
        const auto entries = set.Array();
        // A set whose value is not an array is treated as empty and still stored under its name.
        for (const auto& e : entries.value_or(std::vector<JsonCursor>{})) {
            if (!e.Object({"type", "resist"})) {
                continue;
            }
            const auto type = ValueReader::WeaponType(e["type"]);
            const auto resist = e["resist"].Float();
            if (!type || !resist) {
                continue;
            }
            // Above 1 a hit would heal the enemy. (Kept all the same, so the set is not also
            // reported as lacking the type.)
            e["resist"].Check(*resist <= 1.0f, "a resist above 1 would make hits heal");
            // Looks in the set built so far, so the first entry for a type wins and a later one is
            // reported and dropped.
            if (!e["type"].Check(armor->Find(*type) == nullptr, "a second entry for " +
                                                                    Codebase::Enemy::WeaponTypeName(*type) +
                                                                    "; each damage type may appear once")) {
                continue;
            }
            armor->Armors.push_back(Codebase::Enemy::Armor{*type, *resist});
            // Asked for only once an entry is accepted, with the reason to give if the icon is
            // lacking.
            checks.NeedResistIcon(*type, "armour set '" + name + "' names it");
        }
        armors.emplace(name, armor);
    }
    // Copied, not moved, as the map is also returned; both copies share the same ArmorConfig
    // objects.
    checks.Armors = armors;
    return armors;
}

}  // namespace Level::Reading

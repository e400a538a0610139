/*
 * Looks up, in both directions, how a stat relates to a damage type by scanning one constant
 * table. Find goes from damage type, defence and percent to the stat, and Of goes from the stat
 * back to its row. Both read the table without changing it and answer nullopt when no row matches.
 */
#include "Codebase/Unit/WeaponStat.h"

#include <array>

namespace Codebase::Unit {
namespace {

using Enemy::WeaponType;

constexpr std::array<WeaponStat, 16> table{{
    {StatType::StabDamageFlat, WeaponType::Stabbing, false, false},
    {StatType::StabDamagePercent, WeaponType::Stabbing, false, true},
    {StatType::CutDamageFlat, WeaponType::Cutting, false, false},
    {StatType::CutDamagePercent, WeaponType::Cutting, false, true},
    {StatType::MagicDamageFlat, WeaponType::Magic, false, false},
    {StatType::MagicDamagePercent, WeaponType::Magic, false, true},
    {StatType::BuckshotDamageFlat, WeaponType::Buckshot, false, false},
    {StatType::BuckshotDamagePercent, WeaponType::Buckshot, false, true},
    {StatType::StabDefenceFlat, WeaponType::Stabbing, true, false},
    {StatType::StabDefencePercent, WeaponType::Stabbing, true, true},
    {StatType::CutDefenceFlat, WeaponType::Cutting, true, false},
    {StatType::CutDefencePercent, WeaponType::Cutting, true, true},
    {StatType::MagicDefenceFlat, WeaponType::Magic, true, false},
    {StatType::MagicDefencePercent, WeaponType::Magic, true, true},
    {StatType::BuckshotDefenceFlat, WeaponType::Buckshot, true, false},
    {StatType::BuckshotDefencePercent, WeaponType::Buckshot, true, true},
}};
// Ties the declared 16 to the enumeration: a fifth damage type would need 20 and stop the build
// here. It checks the array's declared size, so a row left out would compile and take the member
// defaults.
static_assert(table.size() == 4 * Enemy::WeaponTypeNames.Count,
              "a damage bonus and a defence, flat and percent, per damage type");

}  // namespace

std::optional<StatType> WeaponStat::Find(WeaponType weapon, bool defence, bool percent) {
    for (const WeaponStat& s : table) {
        if (s.Weapon == weapon && s.Defence == defence && s.Percent == percent) {
            return s.Type;
        }
    }
    return std::nullopt;
}

std::optional<WeaponStat> WeaponStat::Of(StatType type) {
    for (const WeaponStat& s : table) {
        if (s.Type == type) {
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace Codebase::Unit

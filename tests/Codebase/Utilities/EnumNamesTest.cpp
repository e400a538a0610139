/*
 * Pins the text and numbers of the game's enums from three sides. A shared template walks an
 * enum's numbers through its name function and back through its parser, then probes just outside
 * the range. Fixed pairs of number and name tie chosen members to their values, and a last test
 * shows which texts the parsers refuse.
 */
#include "Codebase/Utilities/EnumNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Player/Inventory/ItemSlotType.h"
#include "Codebase/Player/Inventory/Rarity.h"
#include "Codebase/Unit/ModifierSource.h"
#include "Codebase/Unit/ModifierType.h"
#include "Codebase/Unit/StatType.h"

using namespace Codebase;
using Player::Inventory::ItemSlotType;
using Player::Inventory::Rarity;

namespace {

// Every member 0..count-1 parses back from its name; the first number past the members prints as a number.
template <class E>
void ExpectMembersRoundTrip(const char* enumName, int count, std::string (*name)(E),
                            std::optional<E> (*parse)(std::string_view)) {
    // The members must be numbered without gaps from 0, since the loop casts each index straight
    // to the enum.
    for (int i = 0; i < count; ++i) {
        const std::string text = name(static_cast<E>(i));
        const std::optional<E> back = parse(text);
        ASSERT_TRUE(back.has_value()) << enumName << " " << i << " named '" << text << "'";
        EXPECT_EQ(static_cast<int>(*back), i) << enumName << " '" << text << "'";
    }
    // This also guards the count passed in: a member added at the end would print its name here
    // instead of the number, so the count in the calling test has to grow with the enum.
    EXPECT_EQ(name(static_cast<E>(count)), std::to_string(count)) << enumName;
    // The lower end is probed too, so a negative value must print as a number and not be looked up
    // as a name.
    EXPECT_EQ(name(static_cast<E>(-1)), "-1") << enumName;
}

TEST(EnumNames, EveryMemberParsesBackFromItsNameAndOthersPrintAsNumbers) {
    ExpectMembersRoundTrip("StatType", 22, Unit::StatTypeName, Unit::TryParseStatType);
    ExpectMembersRoundTrip("ModifierType", 3, Unit::ModifierTypeName, Unit::TryParseModifierType);
    ExpectMembersRoundTrip("ModifierSource", 2, Unit::ModifierSourceName, Unit::TryParseModifierSource);
    ExpectMembersRoundTrip("WeaponType", 4, Enemy::WeaponTypeName, Enemy::TryParseWeaponType);
    ExpectMembersRoundTrip("Rarity", 6, Player::Inventory::RarityName, Player::Inventory::TryParseRarity);
    ExpectMembersRoundTrip("ItemSlotType", 2, Player::Inventory::ItemSlotTypeName,
                           Player::Inventory::TryParseItemSlotType);
}

// The round trip would still pass if two members swapped places, because name and number would
// move together. These literal pairs catch such a reordering, which would change the meaning of
// numbers already saved.
TEST(EnumNames, MembersCarryTheirSavedNumbers) {
    EXPECT_EQ(Unit::StatTypeName(static_cast<Unit::StatType>(0)), "MovementSpeed");
    EXPECT_EQ(Unit::StatTypeName(static_cast<Unit::StatType>(3)), "Damage");
    EXPECT_EQ(Unit::StatTypeName(static_cast<Unit::StatType>(13)), "BuckshotDamagePercent");
    EXPECT_EQ(Unit::StatTypeName(static_cast<Unit::StatType>(16)), "CutDefenceFlat");
    EXPECT_EQ(Unit::StatTypeName(static_cast<Unit::StatType>(21)), "BuckshotDefencePercent");
    EXPECT_EQ(Unit::ModifierTypeName(static_cast<Unit::ModifierType>(1)), "PercentAdditive");
    EXPECT_EQ(Unit::ModifierSourceName(static_cast<Unit::ModifierSource>(1)), "Item");
    EXPECT_EQ(Enemy::WeaponTypeName(static_cast<Enemy::WeaponType>(0)), "Stabbing");
    EXPECT_EQ(Enemy::WeaponTypeName(static_cast<Enemy::WeaponType>(1)), "Cutting");
    EXPECT_EQ(Enemy::WeaponTypeName(static_cast<Enemy::WeaponType>(2)), "Magic");
    EXPECT_EQ(Enemy::WeaponTypeName(static_cast<Enemy::WeaponType>(3)), "Buckshot");
    EXPECT_EQ(Player::Inventory::RarityName(static_cast<Rarity>(5)), "Ondrel");
    EXPECT_EQ(Player::Inventory::ItemSlotTypeName(static_cast<ItemSlotType>(1)), "Armor");
}

TEST(EnumNames, ParsingIsExactAndTakesNoNumbers) {
    EXPECT_FALSE(Unit::TryParseStatType("damage"));
    // 3 is the number of Damage, yet its digits are not accepted as a name.
    EXPECT_FALSE(Unit::TryParseStatType("3"));
    EXPECT_FALSE(Enemy::TryParseWeaponType(""));
    // The trailing space is not trimmed, so the text matches no member.
    EXPECT_FALSE(Player::Inventory::TryParseRarity("Common "));
}

}  // namespace

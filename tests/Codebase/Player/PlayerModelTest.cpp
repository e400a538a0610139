/*
 * Tests how the player's model keeps items, slots and stats in step with the player's unit in the
 * arena. Load makes the model; the first frame makes the unit from what the model remembers, so a
 * test that fakes a restored game writes LastStats or LastPosition between the two. After that,
 * equipping moves modifier objects in and out of the unit's stat lists, and AddItem levels, equips
 * and announces items.
 */
#include "Codebase/Player/PlayerModel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Codebase/Arena.h"
#include "Codebase/UI/WeaponRewardView.h"

using namespace Tests;
using Codebase::Player::PlayerModel;

namespace {

// Loads the arena and plays one frame, after which the unit stands and the starting weapon is
// equipped.
class PlayerModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        arena.Load();
        arena.Step();
    }

    // The result of FindStat is dereferenced at once, so ask for a stat the player has.
    Codebase::Unit::Stat& PlayerStat(StatType type) { return *arena.Player().FindStat(type); }

    Arena arena;
};

TEST_F(PlayerModelTest, NewPlayerOwnsTheStartingWeaponInItsFirstSlotAtFullHealthAfterTheFirstFrame) {
    PlayerModel& model = arena.Model();
    ASSERT_EQ(model.Items.size(), 1u);
    EXPECT_EQ(model.Items[0]->Config, arena.StartingWeapon());
    EXPECT_EQ(model.Items[0]->Level, 1);
    EXPECT_EQ(model.ItemSlots[0]->ItemModel, model.Items[0]);
    EXPECT_EQ(model.EquippedItems(), std::vector<PlayerModel::ItemPtr>{model.Items[0]});
    EXPECT_EQ(arena.Player().CurrentHealth, 100.0);
}

TEST_F(PlayerModelTest, EquippingMovesExactlyTheItemsOwnModifierObjects) {
    PlayerModel& model = arena.Model();
    auto reward = MakeModifier("claws", StatType::Damage, ModifierType::Flat, 3);
    PlayerStat(StatType::Damage).Modifiers->push_back(reward);
    auto claws = MakeWeapon("claws", 1.0f);
    // Named like the reward on purpose: identity, not name, decides what leaves.
    claws->StatModifiers = {
        MakeModifier("claws", StatType::Damage, ModifierType::Flat, 5, ModifierSource::Item),
        MakeModifier("claws", StatType::Health, ModifierType::Flat, 20, ModifierSource::Item)};
    const auto item = MakeItem(claws);
    // Put into the list directly, because AddItem would try to equip the item by itself.
    model.Items.push_back(item);

    EXPECT_FALSE(model.EquipItem(item)) << "the only other weapon slot is locked";
    // A refused equip leaves the stats alone: the reward is still the one entry.
    EXPECT_EQ(PlayerStat(StatType::Damage).Modifiers->size(), 1u);

    model.ItemSlots[1]->IsUnlocked = true;
    EXPECT_TRUE(model.EquipItem(item));
    EXPECT_EQ(model.ItemSlots[1]->ItemModel, item);
    // The lists hold shared pointers, so this compares identity: the stat must contain the
    // configuration's own modifier object, appended behind the reward, and not an equal copy.
    EXPECT_EQ(*PlayerStat(StatType::Damage).Modifiers,
              (Codebase::Unit::StatModifierList{reward, claws->StatModifiers[0]}));
    EXPECT_EQ(*PlayerStat(StatType::Health).Modifiers,
              Codebase::Unit::StatModifierList{claws->StatModifiers[1]});
    // Flat modifiers add up: a base of 10, the reward's 3 and the weapon's 5.
    EXPECT_EQ(PlayerStat(StatType::Damage).Get(), 18.0);

    // Passed the slot's own entry, as a click on an equipped slot does: emptying the slot must not
    // lose the item whose modifiers are still to be taken off.
    model.UnequipItem(model.ItemSlots[1]->ItemModel);
    EXPECT_EQ(model.ItemSlots[1]->ItemModel, nullptr);
    EXPECT_EQ(*PlayerStat(StatType::Damage).Modifiers, Codebase::Unit::StatModifierList{reward});
    EXPECT_TRUE(PlayerStat(StatType::Health).Modifiers->empty());
}

TEST_F(PlayerModelTest, AddingAnItemOfAnOwnedKeyAndRarityLevelsTheOwnedOne) {
    PlayerModel& model = arena.Model();
    const auto owned = model.Items[0];
    // A second ItemModel on the same configuration counts as a duplicate. The owned object stays
    // in the list and in its slot and gains a level; the one passed in is not kept.
    model.AddItem(MakeItem(arena.StartingWeapon()), false);
    EXPECT_EQ(model.Items, std::vector<PlayerModel::ItemPtr>{owned});
    EXPECT_EQ(owned->Level, 2);
    EXPECT_EQ(model.ItemSlots[0]->ItemModel, owned);

    // Same key, other rarity: a second item, which finds no free weapon slot and stays unequipped.
    const auto rare = MakeItem(MakeWeapon("sword", 0.5f, Rarity::Rare));
    model.AddItem(rare, false);
    EXPECT_EQ(model.Items, (std::vector<PlayerModel::ItemPtr>{owned, rare}));
    EXPECT_EQ(rare->Level, 1);
    EXPECT_EQ(model.EquippedItems(), std::vector<PlayerModel::ItemPtr>{owned});
}

TEST_F(PlayerModelTest, ADuplicateLevelsAnItemUpToTheMaximumAndNoFurther) {
    PlayerModel& model = arena.Model();
    const auto owned = model.Items[0];
    // One below the maximum reaches it, and the maximum stays. The last value is the largest int,
    // where adding a level before limiting it would overflow; a level above the maximum is brought
    // back down to it.
    for (const int before : {ItemModel::MaxLevel - 1, ItemModel::MaxLevel, 2147483647}) {
        owned->Level = before;
        model.AddItem(MakeItem(arena.StartingWeapon()), false);
        EXPECT_EQ(owned->Level, ItemModel::MaxLevel) << before;
    }
}

TEST_F(PlayerModelTest, NewWeaponsAndLevelledDuplicatesShowThePopupButRestoredNewItemsDoNot) {
    PlayerModel& model = arena.Model();
    const auto& popup = Codebase::Core::World::Require<Codebase::UI::WeaponRewardView>();
    const auto sword = model.Items[0];
    EXPECT_EQ(popup.Model(), sword) << "the starting weapon is announced";

    // What the popup should hold after a row: the item passed to AddItem, the sword already owned,
    // or whatever it held before.
    enum class Shown { Passed, Owned, Nothing };
    struct Row {
        const char* what;
        std::shared_ptr<ItemModel> item;
        bool fromSave;
        Shown shown;
    };
    const Row rows[] = {
        {"a new weapon", MakeItem(MakeWeapon("axe", 1.0f)), false, Shown::Passed},
        {"a duplicate", MakeItem(arena.StartingWeapon()), false, Shown::Owned},
        {"a new item while restoring", MakeItem(MakeWeapon("bow", 1.0f)), true, Shown::Nothing},
        {"a duplicate while restoring", MakeItem(arena.StartingWeapon()), true, Shown::Owned},
    };
    // The rows share one model and one popup, so their order matters: the restored bow must leave
    // the popup on the sword that the duplicate before it put there.
    for (const Row& row : rows) {
        const auto before = popup.Model();
        model.AddItem(row.item, row.fromSave);
        const auto expected = row.shown == Shown::Passed  ? row.item
                              : row.shown == Shown::Owned ? sword
                                                          : before;
        EXPECT_EQ(popup.Model(), expected) << row.what;
    }
    // Two of the rows are duplicates of the sword, which takes it from level 1 to 3.
    EXPECT_EQ(sword->Level, 3) << "levelled before it is shown";
}

TEST_F(PlayerModelTest, RegenerationAddsHealthPerSecondButNeverAboveTheMaximum) {
    struct Case {
        double regen;
        double before;
        double after;
    };
    // Two steps of 0.25 s make half a second, so a regeneration of 2 adds 1: 50 becomes 51, while
    // 99.5 would pass 100 and stops there. The last case shows that health above the maximum is
    // cut to 100 even with no regeneration.
    const Case cases[] = {{2, 50, 51}, {2, 99.5, 100}, {0, 120, 100}};
    for (const auto& c : cases) {
        PlayerStat(StatType::HealthRegen).BaseValue = c.regen;
        arena.Player().CurrentHealth = c.before;
        arena.Step(1, 0.25f);
        arena.Step(1, 0.25f);
        EXPECT_DOUBLE_EQ(arena.Player().CurrentHealth, c.after)
            << "regen " << c.regen << " from " << c.before;
    }
}

TEST_F(PlayerModelTest, MissingStatIsAnErrorForTheModelButReadsZeroOnTheUnit) {
    // A level gives the player every stat: this one loses it after the fact.
    std::erase_if(arena.Player().Stats, [](const auto& s) { return s->Type == StatType::MovementSpeed; });
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the missing
    // stat.
    try {
        arena.Model().GetStatValue(StatType::MovementSpeed);
        FAIL() << "no error for a missing stat";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("MovementSpeed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(arena.Player().GetStatValue(StatType::MovementSpeed), 0.0);
}

TEST(PlayerModelBeforeItsUnit, EquippingOnlyFillsTheSlotWhileASaveIsRestored) {
    Arena arena;  // for its player configuration; no frame is played
    arena.Load();
    const auto config = arena.Model().Config();
    // A second model that is given the arena's configuration but never gets a unit, as while a
    // save is being restored.
    PlayerModel model;
    model.Initialize(config);
    auto claws = MakeWeapon("claws", 1.0f);
    claws->StatModifiers = {
        MakeModifier("claws", StatType::Damage, ModifierType::Flat, 5, ModifierSource::Item)};

    model.AddItem(MakeItem(claws), true);

    EXPECT_EQ(model.ItemSlots[0]->ItemModel, model.Items.at(0));
    // There is no unit whose stats could take the modifier, and the configuration is shared, so a
    // modifier added to its stats would reach other users of it.
    EXPECT_TRUE(config->Stats[2]->Modifiers->empty()) << "the start stats are left alone";
}

TEST(PlayerModelWorkingStats, EachWorkingStatHasAListOfItsOwnSoNothingReachesTheRememberedStats) {
    Arena arena;
    arena.Load();
    // A restored stat with a reward modifier, beside the configuration's own stats.
    auto restored = MakeStat(StatType::AttackRange, 3);
    restored->Modifiers->push_back(MakeModifier("Reach", StatType::AttackRange, ModifierType::Flat, 2));
    // Set before the first frame, which builds the unit's working stats from the remembered ones.
    arena.Model().LastStats[3] = restored;
    arena.Step();
    PlayerModel& model = arena.Model();
    auto claws = MakeWeapon("claws", 1.0f);
    claws->StatModifiers = {
        MakeModifier("claws", StatType::Damage, ModifierType::Flat, 5, ModifierSource::Item),
        MakeModifier("claws", StatType::AttackRange, ModifierType::Flat, 1, ModifierSource::Item)};
    model.ItemSlots[1]->IsUnlocked = true;
    ASSERT_TRUE(model.EquipItem(MakeItem(claws)));
    arena.Player()
        .FindStat(StatType::Health)
        ->Modifiers->push_back(MakeModifier("Vigour", StatType::Health, ModifierType::Flat, 10));

    // The base of 3, the restored reward's 2 and the weapon's 1.
    EXPECT_EQ(arena.Player().GetStatValue(StatType::AttackRange), 6.0) << "the restored reward counts";
    for (const auto& s : arena.Model().Config()->Stats) {
        EXPECT_TRUE(s->Modifiers->empty()) << Codebase::Unit::StatTypeName(s->Type);
    }
    ASSERT_EQ(restored->Modifiers->size(), 1u) << "the remembered stat keeps only what it had";
    // The first entry is the restored reward, since the weapon's modifier was appended later.
    // Changing it to 7 must leave the remembered one at 2: the modifier itself is copied, not just
    // the list that holds it.
    arena.Player().FindStat(StatType::AttackRange)->Modifiers->front()->Value = 7;
    EXPECT_EQ(restored->Modifiers->front()->Value, 2.0f);
}

TEST(PlayerFactory, PlayerStartsAtTheSavedPositionUnlessItIsTheOriginOrOffTheLevel) {
    struct Case {
        Vector3 saved;
        float x;
        float z;
        std::vector<std::string> errors;
    };
    // A saved origin counts as no saved position and leads to the spawn point at (-30, -30)
    // without an error. A position off the level leads there too, but is logged.
    const Case cases[] = {
        {Vector3(5, 0, 7), 5, 7, {}},
        {Vector3(0, 0, 0), -30, -30, {}},
        // Within the saved game's bounds, far beyond the arena's field.
        {Vector3(500, 0, 500),
         -30,
         -30,
         {"PlayerFactory: the saved position (500, 0, 500) is off the level; the player starts at the spawn "
          "point"}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh arena, because the saved position is applied when the first
        // frame makes the player.
        Arena arena;
        arena.Load();
        arena.Model().LastPosition = c.saved;
        Engine::Scene::Log::Capture log;
        arena.Step();
        const Vector3 at = Arena::Where(arena.Player());
        EXPECT_FLOAT_EQ(at.x, c.x) << "saved x " << c.saved.x;
        EXPECT_FLOAT_EQ(at.z, c.z) << "saved z " << c.saved.z;
        EXPECT_EQ(log.Errors(), c.errors) << "saved x " << c.saved.x;
    }
}

}  // namespace

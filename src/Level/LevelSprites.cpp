#include "Level/LevelSprites.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Codebase/UI/HudSprites.h"
#include "Codebase/Unit/WeaponStat.h"
#include "Engine/UIDraw/SpriteAtlas.h"

namespace Level {
namespace {

using Codebase::Enemy::WeaponType;
using Codebase::Unit::StatType;
using Engine::Scene::Vector4;
using Engine::UIDraw::SpriteRecipe;
using Engine::UIDraw::SpriteShape;

// One colour per damage type, used by every icon that is about that type.
Vector4 TypeColor(WeaponType type) {
    switch (type) {
        case WeaponType::Stabbing:
            return {0.85f, 0.78f, 0.35f, 1.0f};
        case WeaponType::Cutting:
            return {0.85f, 0.35f, 0.30f, 1.0f};
        case WeaponType::Magic:
            return {0.55f, 0.40f, 0.90f, 1.0f};
        case WeaponType::Buckshot:
            return {0.45f, 0.65f, 0.85f, 1.0f};
    }
    return {0.5f, 0.5f, 0.5f, 1.0f};
}

const char* TypeLetter(WeaponType type) {
    switch (type) {
        case WeaponType::Stabbing:
            return "S";
        case WeaponType::Cutting:
            return "C";
        case WeaponType::Magic:
            return "M";
        case WeaponType::Buckshot:
            return "B";
    }
    return "?";
}

SpriteRecipe Recipe(SpriteShape shape, Vector4 color, std::string label, float labelSize = 0.55f) {
    SpriteRecipe r;
    r.shape = shape;
    r.color = color;
    r.outline = 0.06f;
    r.outlineColor = {0.08f, 0.08f, 0.1f, 1.0f};
    r.label = std::move(label);
    r.labelSize = labelSize;
    return r;
}

// Stat icons: circles for the unit's own stats, the damage-type colour with "+" (flat) or "%"
// for damage bonuses, shields for defences.
SpriteRecipe StatRecipe(StatType type) {
    if (const auto about = Codebase::Unit::WeaponStat::Of(type)) {
        return Recipe(about->Defence ? SpriteShape::Shield : SpriteShape::Circle, TypeColor(about->Weapon),
                      std::string(TypeLetter(about->Weapon)) + (about->Percent ? "%" : "+"));
    }
    switch (type) {
        case StatType::MovementSpeed:
            return Recipe(SpriteShape::Circle, {0.30f, 0.75f, 0.85f, 1}, "\u00bb", 0.7f);
        case StatType::Health:
            return Recipe(SpriteShape::Circle, {0.85f, 0.25f, 0.30f, 1}, "\u2665", 0.7f);
        case StatType::HealthRegen:
            return Recipe(SpriteShape::Circle, {0.30f, 0.70f, 0.35f, 1}, "\u2665+");
        case StatType::Damage:
            return Recipe(SpriteShape::Star, {0.95f, 0.55f, 0.15f, 1}, "!");
        case StatType::AttackRange:
            return Recipe(SpriteShape::Circle, {0.60f, 0.60f, 0.65f, 1}, "\u2194", 0.7f);
        case StatType::AttackCooldown:
            return Recipe(SpriteShape::Circle, {0.50f, 0.45f, 0.75f, 1}, "\u21bb", 0.7f);
        default:
            return Recipe(SpriteShape::Circle, {0.5f, 0.5f, 0.5f, 1}, std::to_string(static_cast<int>(type)));
    }
}

Vector4 RarityColor(const LevelData& level, Codebase::Player::Inventory::Rarity rarity) {
    const auto index = Codebase::Player::Inventory::RarityNames.Index(rarity);
    const auto& colors = level.Items->RarityColors;
    return index < colors.size() ? colors[index] : Vector4(0.5f, 0.5f, 0.5f, 1.0f);
}

// Two letters from an item's name: the initials of two words, else its first two letters.
std::string Initials(const std::string& name) {
    std::string out;
    bool wordStart = true;
    for (char c : name) {
        if (std::isalpha(static_cast<unsigned char>(c)) && wordStart && out.size() < 2) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        wordStart = !std::isalpha(static_cast<unsigned char>(c));
    }
    if (out.size() < 2 && name.size() >= 2) {
        out = {static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))), name[1]};
    }
    return out;
}

void AddFrames(Engine::UIDraw::SpriteAtlas& atlas) {
    SpriteRecipe panel = Recipe(SpriteShape::RoundedSquare, {1, 1, 1, 1}, "");
    panel.outline = 0.0f;
    panel.border = 16;
    atlas.Add(Codebase::UI::HudSprites::Panel, panel);
    SpriteRecipe button = panel;
    button.outline = 0.08f;
    button.outlineColor = {0.2f, 0.2f, 0.25f, 1};
    atlas.Add(Codebase::UI::HudSprites::Button, button);
    SpriteRecipe equip = panel;
    equip.color = {0.2f, 0.55f, 0.28f, 1};
    atlas.Add(Codebase::UI::HudSprites::EquipButton, equip);
    SpriteRecipe cancel = panel;
    cancel.color = {0.7f, 0.2f, 0.18f, 1};
    atlas.Add(Codebase::UI::HudSprites::CancelButton, cancel);
    atlas.Add(Codebase::UI::HudSprites::Lock,
              Recipe(SpriteShape::Shield, {0.3f, 0.3f, 0.34f, 1}, "\u2715", 0.5f));
    atlas.Add(Codebase::UI::HudSprites::Bag,
              Recipe(SpriteShape::RoundedSquare, {0.55f, 0.38f, 0.2f, 1}, "BAG", 0.4f));
    SpriteRecipe bar = Recipe(SpriteShape::Pill, {1, 1, 1, 1}, "");
    bar.outline = 0.0f;
    bar.height = 32;
    bar.border = 8;
    atlas.Add(Codebase::UI::HudSprites::BarBack, bar);
    atlas.Add(Codebase::UI::HudSprites::BarFill, bar);
    SpriteRecipe rays = Recipe(SpriteShape::Rays, {1.0f, 0.9f, 0.5f, 1}, "");
    rays.outline = 0.0f;
    atlas.Add(Codebase::UI::HudSprites::Rays, rays);
    SpriteRecipe pad = Recipe(SpriteShape::Circle, {1, 1, 1, 0.35f}, "");
    pad.outlineColor = {1, 1, 1, 0.8f};
    atlas.Add(Codebase::UI::HudSprites::JoystickPad, pad);
    SpriteRecipe knob = Recipe(SpriteShape::Circle, {1, 1, 1, 0.9f}, "");
    atlas.Add(Codebase::UI::HudSprites::JoystickKnob, knob);
    // The level-up heading's badge.
    atlas.Add(Codebase::UI::HudSprites::LevelUpBadge,
              Recipe(SpriteShape::Star, {1.0f, 0.8f, 0.2f, 1}, "\u2191", 0.6f));
}

}  // namespace

void LevelSprites::Register(Engine::Scene::Scene& scene, const LevelData& level) {
    auto& atlas = Engine::UIDraw::SpriteAtlas::Of(scene);
    AddFrames(atlas);
    const auto& icons = *level.IconStyles;
    for (const auto& s : icons.Styles) {
        if (!s.Sprite.empty()) {
            atlas.Add(s.Sprite, StatRecipe(s.StatType));
        }
    }
    for (const auto& s : icons.WeaponTypeStyles) {
        atlas.Add(s.Sprite, Recipe(SpriteShape::Shield, TypeColor(s.WeaponType), TypeLetter(s.WeaponType)));
    }
    for (const auto& s : icons.WeaponTypeMinimizedStyles) {
        atlas.Add(s.Sprite,
                  Recipe(SpriteShape::Hexagon, TypeColor(s.WeaponType), TypeLetter(s.WeaponType), 0.7f));
    }
    // Resist bands: green diamonds for a weakness, red for a resistance, deeper for stronger.
    for (const auto& s : icons.ResistStyles) {
        const std::string letter = TypeLetter(s.WeaponType);
        const std::pair<const std::string*, float> bands[] = {
            {&s.Effective.Low, 0.45f}, {&s.Effective.Medium, 0.7f}, {&s.Effective.High, 1.0f}};
        for (const auto& [name, depth] : bands) {
            if (!name->empty()) {
                atlas.Add(*name,
                          Recipe(SpriteShape::Diamond, {0.15f, 0.35f + 0.5f * depth, 0.2f, 1}, letter));
            }
        }
        const std::pair<const std::string*, float> resisted[] = {
            {&s.Ineffective.Low, 0.45f}, {&s.Ineffective.Medium, 0.7f}, {&s.Ineffective.High, 1.0f}};
        for (const auto& [name, depth] : resisted) {
            if (!name->empty()) {
                atlas.Add(*name,
                          Recipe(SpriteShape::Shield, {0.35f + 0.5f * depth, 0.15f, 0.15f, 1}, letter));
            }
        }
    }
    for (const auto& s : icons.ItemRarityStyles) {
        SpriteRecipe card = Recipe(SpriteShape::RoundedSquare, RarityColor(level, s.Rarity), "");
        card.border = 16;
        atlas.Add(s.Sprite, card);
    }
    for (const auto& item : level.Items->Items) {
        if (!item->Icon.empty()) {
            const bool weapon = item->SlotType == Codebase::Player::Inventory::ItemSlotType::Weapon;
            atlas.Add(item->Icon, Recipe(weapon ? SpriteShape::RoundedSquare : SpriteShape::Shield,
                                         RarityColor(level, item->Rarity), Initials(item->Name)));
        }
    }
}

}  // namespace Level

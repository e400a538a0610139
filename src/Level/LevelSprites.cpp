/*
 * Draws the level's icons from shapes and strokes and adds them to the scene's sprite atlas under
 * the names the level data gives. Register walks the icon styles and the item catalogue, picks a
 * background recipe for each sprite and in most cases lays strokes on it through Pictured.
 * TypePicture, BonusPicture and ArmourPicture hold fixed drawings, while LookPicture derives one
 * from an item's model. Stroke points are centred on the origin with y up; an Ellipse or Ring
 * holds a centre and two half-axis vectors, so code that moves strokes must shift the centre
 * alone.
 */
#include "Level/LevelSprites.h"

#include <algorithm>
#include <string>

#include "Codebase/UI/HudSprites.h"
#include "Codebase/Unit/WeaponStat.h"
#include "Engine/UIDraw/SpriteAtlas.h"

namespace Level {
namespace {

using Codebase::Enemy::WeaponType;
using Codebase::Unit::StatType;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;
using Engine::Scene::Vector4;
using Engine::UIDraw::SpriteRecipe;
using Engine::UIDraw::SpriteShape;
using Engine::UIDraw::SpriteStroke;
using StrokeKind = Engine::UIDraw::SpriteStroke::Kind;

// The meaning of points depends on kind: two ends for a Segment, the corners in order for a
// Polygon, a centre and two half axes for an Ellipse or Ring.
SpriteStroke Stroke(StrokeKind kind, std::vector<Vector2> points, Vector4 color, float width = 0.05f) {
    SpriteStroke st;
    st.kind = kind;
    st.points = std::move(points);
    st.color = color;
    st.width = width;
    return st;
}

// A picture of each damage type: a spear's head, a blade, a spark, three pellets.
std::vector<SpriteStroke> TypePicture(WeaponType type) {
    const Vector4 steel{0.88f, 0.9f, 0.95f, 1.0f};
    const Vector4 wood{0.62f, 0.44f, 0.25f, 1.0f};
    switch (type) {
        case WeaponType::Stabbing:
            return {Stroke(StrokeKind::Segment, {{-0.55f, -0.55f}, {0.25f, 0.25f}}, wood, 0.08f),
                    Stroke(StrokeKind::Polygon, {{0.62f, 0.62f}, {0.1f, 0.4f}, {0.4f, 0.1f}}, steel)};
        case WeaponType::Cutting:
            return {Stroke(StrokeKind::Polygon,
                           {{-0.3f, -0.12f}, {0.5f, 0.62f}, {0.62f, 0.5f}, {-0.12f, -0.3f}}, steel),
                    Stroke(StrokeKind::Segment, {{-0.42f, -0.04f}, {-0.04f, -0.42f}}, wood, 0.07f),
                    Stroke(StrokeKind::Segment, {{-0.3f, -0.3f}, {-0.58f, -0.58f}}, wood, 0.07f)};
        case WeaponType::Magic:
            return {Stroke(StrokeKind::Polygon,
                           {{0.0f, 0.72f},
                            {0.16f, 0.16f},
                            {0.72f, 0.0f},
                            {0.16f, -0.16f},
                            {0.0f, -0.72f},
                            {-0.16f, -0.16f},
                            {-0.72f, 0.0f},
                            {-0.16f, 0.16f}},
                           {1.0f, 0.95f, 0.7f, 1.0f})};
        case WeaponType::Buckshot: {
            std::vector<SpriteStroke> pellets;
            for (const Vector2 c : {Vector2(-0.3f, -0.22f), Vector2(0.3f, -0.22f), Vector2(0.0f, 0.3f)}) {
                pellets.push_back(Stroke(StrokeKind::Ellipse, {c, {0.22f, 0.0f}, {0.0f, 0.22f}},
                                         {0.8f, 0.8f, 0.78f, 1.0f}));
            }
            return pellets;
        }
    }
    // Reached only by a value outside the four cases; the icon then keeps its plain background.
    return {};
}

// The front view of an item's model (x right, y up), laid diagonally when it is long, fitted
// into the middle of the icon.
std::vector<SpriteStroke> LookPicture(const LookDef& look) {
    std::vector<SpriteStroke> strokes;
    // Projects one shape onto the front plane: the turned half axes lose their z, and what is left
    // of them spans the outline.
    auto addShape = [&strokes](const LookDef& d) {
        const glm::mat3 turn =
            glm::mat3_cast(Engine::Scene::EulerDegrees(d.Rotation.x, d.Rotation.y, d.Rotation.z));
        const Vector2 c(d.Offset);
        const Vector2 ax(turn * Vector3(d.Size.x * 0.5f, 0.0f, 0.0f));
        const Vector2 ay(turn * Vector3(0.0f, d.Size.y * 0.5f, 0.0f));
        const Vector2 az(turn * Vector3(0.0f, 0.0f, d.Size.z * 0.5f));
        // A shape turned about y may show its depth instead of its width, so the longer projection
        // counts as the width. With Size (0.2, 1, 0.8) turned 90 degrees about y, ax shrinks to
        // almost nothing and az, 0.4 long, is used.
        const Vector2 across = glm::length(ax) >= glm::length(az) ? ax : az;
        switch (d.Shape) {
            case LookShape::Box:
                strokes.push_back(Stroke(StrokeKind::Polygon,
                                         {c - across - ay, c + across - ay, c + across + ay, c - across + ay},
                                         d.Color));
                break;
            case LookShape::Sphere:
                strokes.push_back(Stroke(StrokeKind::Ellipse, {c, across, ay}, d.Color));
                break;
            case LookShape::Cylinder:
            case LookShape::Capsule: {
                const float w = glm::length(across);
                // The stroke reaches w beyond each end, so the ends are pulled in by w to keep the
                // full height. With ay 0.5 long and w 0.1, half is 0.4 long and the cap brings it
                // back to 0.5. A shape no taller than it is wide shrinks to a single point, which
                // also avoids dividing by a zero length.
                const Vector2 half = glm::length(ay) > w ? ay * (1.0f - w / glm::length(ay)) : Vector2(0.0f);
                strokes.push_back(Stroke(StrokeKind::Segment, {c - half, c + half}, d.Color, w));
                break;
            }
            case LookShape::Cone:
                strokes.push_back(
                    Stroke(StrokeKind::Polygon, {c + ay, c - ay - across, c - ay + across}, d.Color));
                break;
            case LookShape::Ring: {
                // The ring's second axis is the shorter projection. An unturned ring has its z
                // axis pointing at the viewer, which projects to nothing, so ay stands in and the
                // ring is seen edge-on instead of having a zero axis.
                const Vector2 other = glm::length(ax) >= glm::length(az) ? az : ax;
                strokes.push_back(Stroke(StrokeKind::Ring,
                                         {c, across, glm::length(other) > 1e-3f ? other : ay}, d.Color,
                                         0.12f * glm::length(across)));
                break;
            }
            // A plane adds no stroke, so a look made of planes alone gives an empty picture and
            // Register falls back to a fixed one.
            case LookShape::Plane:
                break;
        }
    };
    // The root and its parts go through the same projection, each with its own Offset and
    // Rotation, and nothing of the root's is added to a part. Parts nested inside a part are not
    // visited.
    addShape(look);
    for (const LookDef& part : look.Parts) {
        addShape(part);
    }
    // The bounds start inside out, so the first stroke sets both corners.
    Vector2 low(1e30f);
    Vector2 high(-1e30f);
    for (const SpriteStroke& st : strokes) {
        if (st.kind == StrokeKind::Ellipse || st.kind == StrokeKind::Ring) {
            // The sum of the absolute half axes bounds the ellipse. It is exact for axes along x
            // and y, such as (0.3, 0) and (0, 0.2), and somewhat too large for slanted ones, which
            // makes the picture slightly smaller but never lets it spill over.
            const Vector2 reach = glm::abs(st.points[1]) + glm::abs(st.points[2]);
            low = glm::min(low, st.points[0] - reach);
            high = glm::max(high, st.points[0] + reach);
        } else {
            // A segment's width counts as its reach on each side of the line, matching how the
            // cylinder case shortens its ends.
            const float pad = st.kind == StrokeKind::Segment ? st.width : 0.0f;
            for (const Vector2 q : st.points) {
                low = glm::min(low, q - pad);
                high = glm::max(high, q + pad);
            }
        }
    }
    // Without strokes the bounds are still inside out, so leave before a size is taken from them.
    if (strokes.empty()) {
        return strokes;
    }
    const Vector2 size = high - low;
    // A picture more than twice as tall as it is wide is turned 45 degrees clockwise, so its top
    // points to the upper right. One that is wide rather than tall stays as it is.
    const bool diagonal = size.y > 2.0f * size.x;
    const float cosA = diagonal ? std::sqrt(0.5f) : 1.0f;
    const float sinA = diagonal ? -std::sqrt(0.5f) : 0.0f;
    // Laid diagonally, the long side spans the square's diagonal.
    const float longest = diagonal ? (size.y + size.x) * std::sqrt(0.5f) : std::max(size.x, size.y);
    // The longest extent becomes 1.5, or 0.75 on each side of the origin. A picture 0.4 wide and 2
    // high is laid diagonally, spans 2.4 * 0.707 = 1.7 and is scaled by about 0.88. The lower
    // limit keeps a picture without extent from dividing by zero.
    const float scale = 1.5f / std::max(longest, 1e-3f);
    const Vector2 centre = 0.5f * (low + high);
    // Positions are moved to the centre before being turned and scaled. Half axes are directions,
    // so they are turned and scaled only; subtracting the centre would distort the ellipse.
    auto place = [&](Vector2 q, bool point) {
        const Vector2 r = point ? q - centre : q;
        return Vector2(cosA * r.x - sinA * r.y, sinA * r.x + cosA * r.y) * scale;
    };
    for (SpriteStroke& st : strokes) {
        const bool axes = st.kind == StrokeKind::Ellipse || st.kind == StrokeKind::Ring;
        for (std::size_t i = 0; i < st.points.size(); ++i) {
            st.points[i] = place(st.points[i], !axes || i == 0);
        }
        st.width *= scale;
    }
    return strokes;
}

// A plate of armour: a shell with ridges.
std::vector<SpriteStroke> ArmourPicture() {
    const Vector4 shell{0.9f, 0.85f, 0.72f, 1.0f};
    const Vector4 ridge{0.6f, 0.5f, 0.38f, 1.0f};
    return {Stroke(StrokeKind::Polygon,
                   {{-0.55f, 0.5f}, {0.55f, 0.5f}, {0.5f, -0.1f}, {0.0f, -0.62f}, {-0.5f, -0.1f}}, shell),
            Stroke(StrokeKind::Segment, {{-0.38f, 0.2f}, {0.38f, 0.2f}}, ridge, 0.04f),
            Stroke(StrokeKind::Segment, {{-0.3f, -0.1f}, {0.3f, -0.1f}}, ridge, 0.04f),
            Stroke(StrokeKind::Segment, {{0.0f, 0.45f}, {0.0f, -0.5f}}, ridge, 0.04f)};
}

// The recipe is taken by value, so the caller's own stays unchanged. The label is cleared so that
// the strokes replace the text instead of sharing the icon with it.
SpriteRecipe Pictured(SpriteRecipe recipe, std::vector<SpriteStroke> strokes) {
    recipe.strokes = std::move(strokes);
    recipe.label.clear();
    return recipe;
}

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

// The icons share the HUD's look.
SpriteRecipe Recipe(SpriteShape shape, Vector4 color, std::string label, float labelSize = 0.55f) {
    return Codebase::UI::HudSprites::Recipe(shape, color, std::move(label), labelSize);
}

// The damage type's picture, shrunk toward the upper left, with a badge in the lower right: a plus
// for a flat bonus, a percent sign for a share.
std::vector<SpriteStroke> BonusPicture(WeaponType type, bool percent) {
    std::vector<SpriteStroke> strokes = TypePicture(type);
    constexpr float Scale = 0.72f;
    const Vector2 shift(-0.14f, 0.14f);
    for (SpriteStroke& st : strokes) {
        const bool axes = st.kind == StrokeKind::Ellipse || st.kind == StrokeKind::Ring;
        for (std::size_t i = 0; i < st.points.size(); ++i) {
            // Every point shrinks, but only positions take the shift; a half axis that took it
            // would change the ellipse's shape. The spear's tip at (0.62, 0.62) lands at about
            // (0.31, 0.59).
            st.points[i] = st.points[i] * Scale + (!axes || i == 0 ? shift : Vector2(0.0f));
        }
        st.width *= Scale;
    }
    const Vector4 ink{0.08f, 0.08f, 0.1f, 1.0f};
    const Vector4 mark{1.0f, 1.0f, 1.0f, 1.0f};
    const Vector2 c(0.45f, -0.45f);
    // The badge is a dark disc of radius 0.36 around c. Both marks stay inside it: the percent
    // sign's bar, the longest stroke, ends about 0.26 from c and its width adds 0.06.
    strokes.push_back(Stroke(StrokeKind::Ellipse, {c, {0.36f, 0.0f}, {0.0f, 0.36f}}, ink));
    if (percent) {
        strokes.push_back(
            Stroke(StrokeKind::Segment, {c + Vector2(-0.17f, -0.2f), c + Vector2(0.17f, 0.2f)}, mark, 0.06f));
        for (const Vector2 dot : {Vector2(-0.13f, 0.12f), Vector2(0.13f, -0.12f)}) {
            strokes.push_back(Stroke(StrokeKind::Ellipse, {c + dot, {0.07f, 0.0f}, {0.0f, 0.07f}}, mark));
        }
    } else {
        strokes.push_back(
            Stroke(StrokeKind::Segment, {c + Vector2(-0.2f, 0.0f), c + Vector2(0.2f, 0.0f)}, mark, 0.07f));
        strokes.push_back(
            Stroke(StrokeKind::Segment, {c + Vector2(0.0f, -0.2f), c + Vector2(0.0f, 0.2f)}, mark, 0.07f));
    }
    return strokes;
}

// Stat icons: circles for the unit's own stats; for a damage bonus a circle in the damage type's
// colour with its picture and a "+" (flat) or "%" badge, a shield for a defence.
SpriteRecipe StatRecipe(StatType type) {
    // Stats tied to a damage type are settled here, so the switch below has to name only the
    // unit's own stats.
    if (const auto about = Codebase::Unit::WeaponStat::Of(type)) {
        return Pictured(
            Recipe(about->Defence ? SpriteShape::Shield : SpriteShape::Circle, TypeColor(about->Weapon), ""),
            BonusPicture(about->Weapon, about->Percent));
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
        // A stat without a drawing of its own shows its enum number on grey, so it still gets a
        // sprite and can be told apart.
        default:
            return Recipe(SpriteShape::Circle, {0.5f, 0.5f, 0.5f, 1}, std::to_string(static_cast<int>(type)));
    }
}

Vector4 RarityColor(const LevelData& level, Codebase::Player::Inventory::Rarity rarity) {
    const auto index = Codebase::Player::Inventory::RarityNames.Index(rarity);
    const auto& colors = level.Items->RarityColors;
    // The level may list fewer colours than there are rarities; those past the end of its list
    // come out grey.
    return index < colors.size() ? colors[index] : Vector4(0.5f, 0.5f, 0.5f, 1.0f);
}

}  // namespace

void LevelSprites::Register(Engine::Scene::Scene& scene, const LevelData& level) {
    auto& atlas = Engine::UIDraw::SpriteAtlas::Of(scene);
    Codebase::UI::HudSprites::Paint(atlas);
    const auto& icons = *level.IconStyles;
    for (const auto& s : icons.Styles) {
        // A style may leave its sprite name empty, and then there is nothing to register.
        if (!s.Sprite.empty()) {
            atlas.Add(s.Sprite, StatRecipe(s.StatType));
        }
    }
    for (const auto& s : icons.WeaponTypeStyles) {
        atlas.Add(s.Sprite, Pictured(Recipe(SpriteShape::Shield, TypeColor(s.WeaponType), ""),
                                     TypePicture(s.WeaponType)));
    }
    for (const auto& s : icons.WeaponTypeMinimizedStyles) {
        atlas.Add(s.Sprite, Pictured(Recipe(SpriteShape::Hexagon, TypeColor(s.WeaponType), ""),
                                     TypePicture(s.WeaponType)));
    }
    // Resist bands: green diamonds for a weakness, red for a resistance, deeper for stronger.
    for (const auto& s : icons.ResistStyles) {
        // The pairs point at the names inside the level data, so no string is copied. The depth
        // sets the green channel: 0.45 gives 0.575 and 1.0 gives 0.85.
        const std::pair<const std::string*, float> bands[] = {
            {&s.Effective.Low, 0.45f}, {&s.Effective.Medium, 0.7f}, {&s.Effective.High, 1.0f}};
        for (const auto& [name, depth] : bands) {
            if (!name->empty()) {
                atlas.Add(*name,
                          Pictured(Recipe(SpriteShape::Diamond, {0.15f, 0.35f + 0.5f * depth, 0.2f, 1}, ""),
                                   TypePicture(s.WeaponType)));
            }
        }
        // The same three depths drive the red channel here, and the shield shape tells a
        // resistance from a weakness without relying on colour.
        const std::pair<const std::string*, float> resisted[] = {
            {&s.Ineffective.Low, 0.45f}, {&s.Ineffective.Medium, 0.7f}, {&s.Ineffective.High, 1.0f}};
        for (const auto& [name, depth] : resisted) {
            if (!name->empty()) {
                atlas.Add(*name,
                          Pictured(Recipe(SpriteShape::Shield, {0.35f + 0.5f * depth, 0.15f, 0.15f, 1}, ""),
                                   TypePicture(s.WeaponType)));
            }
        }
    }
    for (const auto& s : icons.ItemRarityStyles) {
        // A rarity card carries neither picture nor label; its colour alone tells the rarity.
        SpriteRecipe card = Recipe(SpriteShape::RoundedSquare, RarityColor(level, s.Rarity), "");
        card.border = 16;
        atlas.Add(s.Sprite, card);
    }
    for (const auto& item : level.Items->Items) {
        if (item->Icon.empty()) {
            continue;
        }
        const bool weapon = item->SlotType == Codebase::Player::Inventory::ItemSlotType::Weapon;
        // The background's shape tells weapons from other items, and its colour gives the rarity.
        SpriteRecipe icon = Recipe(weapon ? SpriteShape::RoundedSquare : SpriteShape::Shield,
                                   RarityColor(level, item->Rarity), "");
        const auto look = level.ItemLooks.find(item->Key);
        std::vector<SpriteStroke> picture =
            look != level.ItemLooks.end() ? LookPicture(look->second) : std::vector<SpriteStroke>{};
        // Covers both an item without a look and a look that drew nothing. A weapon then shows its
        // damage type, and any other item shows the armour plate.
        if (picture.empty()) {
            picture = weapon ? TypePicture(item->DamageType) : ArmourPicture();
        }
        atlas.Add(item->Icon, Pictured(icon, std::move(picture)));
    }
}

}  // namespace Level

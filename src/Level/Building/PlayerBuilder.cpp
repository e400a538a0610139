/*
 * Assembles the player in two stages. At build time it makes the configuration, the attack object
 * and a factory that holds a spawn point and a template. The template's callback then puts the
 * creature together on a root object: the agent first, because the unit, the body view and the
 * movement all point to it, then the tentacles and the body. Sizes and positions of the tentacles
 * and eyes derive from the authored body size, so changing the body moves them too.
 */
#include "Level/Building/PlayerBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Codebase/Player/PlayerAttackSystem.h"
#include "Codebase/Player/PlayerBodyView.h"
#include "Codebase/Player/PlayerFactory.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/Player/PlayerWeaponView.h"
#include "Codebase/UI/Hud.h"
#include "Codebase/Unit/UnitMovement.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Render/Burst.h"
#include "Engine/Render/KeepInView.h"
#include "Engine/Render/Tube.h"
#include "Level/Building/LookBuilder.h"
#include "Level/Building/UnitBuilder.h"

namespace Level::Building {
namespace {

using Engine::Scene::GameObject;
using Engine::Scene::Template;

// A chain of bones (its animator) drawn as a tapering tube.
Engine::Render::Tube& AddTube(GameObject& tentacle, const TentacleDef& tentacles) {
    auto& chain = tentacle.AddComponent<Engine::Animation::TailAnimator>();
    // Equal segments that add up to the full length: length 1 with 5 bones gives five of 0.2. A
    // count below 1 becomes one segment, which also avoids dividing by zero.
    std::vector<float> segments(static_cast<std::size_t>(std::max(tentacles.Bones, 1)),
                                tentacles.Length / static_cast<float>(std::max(tentacles.Bones, 1)));
    chain.CreateBones(segments, Vector3(0.0f, 1.0f, 0.0f));
    chain.SetSlithery(1.0f);
    auto& tube = tentacle.AddComponent<Engine::Render::Tube>();
    tube.chain = &chain;
    // Thickness is a full width, so 0.2 gives a radius of 0.1 at the root and 0.044 at the tip.
    tube.rootRadius = tentacles.Thickness * 0.5f;
    tube.tipRadius = tentacles.Thickness * 0.22f;
    tube.color = tentacles.Color;
    return tube;
}

// Tentacle `i` of `count`, evenly around the body and leaning outward, showing the item in its
// slot at its tip.
void AddTentacle(GameObject& root, const LevelPlayer& player, int i, int count) {
    // Slightly less than half the body's width, so the tentacles start just inside its side.
    const float ring = player.Body.Size.x * 0.45f;
    const float height = player.Body.Offset.y + player.Body.Size.y * 0.05f;
    // The quarter turn puts tentacle 0 at +z, the side the eyes are on. With four tentacles the
    // angles are 90, 180, 270 and 360 degrees.
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count) +
                        std::numbers::pi_v<float> / 2.0f;
    GameObject& tentacle = root.GetScene().CreateObject("Tentacle" + std::to_string(i), &root.GetTransform());
    tentacle.GetTransform().SetLocalPosition(Vector3(ring * std::cos(angle), height, ring * std::sin(angle)));
    // The yaw that turns +z toward the tentacle's outward direction, in degrees: 0 for an angle of
    // 90, -90 for 180. The bones run along +y, and the 55 degree pitch tips them that way.
    const float yaw = std::atan2(std::cos(angle), std::sin(angle)) * 180.0f / std::numbers::pi_v<float>;
    tentacle.GetTransform().SetLocalRotation(Engine::Scene::EulerDegrees(55.0f, yaw, 0.0f));
    Engine::Render::Tube& tube = AddTube(tentacle, player.Tentacles);
    auto& view = tentacle.AddComponent<Codebase::Player::PlayerWeaponView>();
    // The list maps tentacles to equipment slots, and the two numbers can differ: with slots 0 and
    // 2, tentacle 1 shows slot 2.
    view.slotIndex = player.Tentacles.Slots[static_cast<std::size_t>(i)];
    view.chainAnimator = tube.chain;
    // The tip bone exists only once AddTube has created the chain's bones, so the view is wired
    // afterwards.
    view.bone = &tube.chain->TipBone();
    view.tentacle = &tube;
}

// The body's look with two eyes on its front, so the creature's facing shows. Returns the body
// object, scaled by the body view as the creature walks.
Engine::Scene::Transform& AddBody(GameObject& root, const LevelPlayer& player) {
    // The body is a child of its own so that scaling it carries the eyes along but leaves the
    // tentacles, which hang from the root, at their size.
    GameObject& body = LookBuilder::Child(root, "Body", Vector3(0.0f));
    LookBuilder::AddLook(body, player.Body);
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& eye = LookBuilder::Child(
            body, "Eye",
            Vector3(side * player.Body.Size.x * 0.2f, player.Body.Offset.y + player.Body.Size.y * 0.25f,
                    player.Body.Size.z * 0.42f));
        LookBuilder::Add(eye, Engine::Render::Shape::Sphere, Vector3(player.Body.Size.x * 0.26f),
                         Vector4(1.0f))
            .castsShadow = false;
        // Half as wide as the eye and moved forward so that it shows: for a body width of 1 its
        // front reaches 0.155, past the eye's 0.13.
        GameObject& pupil = LookBuilder::Child(eye, "Pupil", Vector3(0.0f, 0.0f, player.Body.Size.x * 0.09f));
        LookBuilder::Add(pupil, Engine::Render::Shape::Sphere, Vector3(player.Body.Size.x * 0.13f),
                         Vector4(0.08f, 0.05f, 0.12f, 1.0f))
            .castsShadow = false;
    }
    return body.GetTransform();
}

}  // namespace

std::shared_ptr<const Codebase::Player::PlayerConfig> PlayerBuilder::Config(const LevelPlayer& player) {
    // Copying the configuration copies the pointers to stats and slots, not the objects behind
    // them, so the loops below replace each one.
    auto config = std::make_shared<Codebase::Player::PlayerConfig>(player.Config);
    for (auto& s : config->Stats) {
        // Only the base value and type are passed on, so modifiers on the source stat don't reach
        // the new one.
        s = std::make_shared<Codebase::Unit::Stat>(s->BaseValue, s->Type);
    }
    for (auto& s : config->Slots) {
        s = std::make_shared<Codebase::Player::Inventory::ItemSlotModel>(s->SlotType, s->IsUnlocked);
    }
    config->HealthBarTemplate = Codebase::UI::Hud::PlayerHealthBar();
    return config;
}

void PlayerBuilder::BuildAttack(Engine::Scene::Scene& scene) {
    auto& attack = scene.CreateObject("PlayerAttack").AddComponent<Codebase::Player::PlayerAttackSystem>();
    // The flash made where the player's weapon strikes.
    attack.hitVfx = std::make_shared<Template>("HitEffect", [](GameObject& root) {
        auto& burst = root.AddComponent<Engine::Render::Burst>();
        burst.radius = 0.6f;
        burst.duration = 0.25f;
    });
}

void PlayerBuilder::BuildFactory(Engine::Scene::Scene& scene, const LevelPlayer& player) {
    GameObject& spawnPoint = scene.CreateObject("PlayerSpawnPoint");
    spawnPoint.GetTransform().SetPosition(player.SpawnPoint);
    auto& factory = scene.CreateObject("PlayerFactory").AddComponent<Codebase::Player::PlayerFactory>();
    factory.template_ = UnitTemplate(player);
    factory.spawnPoint = &spawnPoint.GetTransform();
}

std::shared_ptr<const Template> PlayerBuilder::UnitTemplate(const LevelPlayer& player) {
    // The player definition is captured by value, so the template can still build the creature
    // after the caller's reference is gone.
    return std::make_shared<Template>("Player", [player](GameObject& root) {
        auto& agent = root.AddComponent<Engine::Navigation::NavMeshAgent>();
        UnitBuilder::ApplyAgent(agent, player.Agent);
        // The fight is around the player: enemies there steer around each other with care.
        agent.avoidanceFocus = true;
        auto& unit = root.AddComponent<Codebase::Player::PlayerUnit>();
        unit.Agent = &agent;
        unit.HealthBarPoint = &UnitBuilder::AddHealthBarPoint(root, player.HealthBarHeight);
        // One tentacle per slot it shows; weapons are held at their tips.
        const int count = static_cast<int>(player.Tentacles.Slots.size());
        for (int i = 0; i < count; ++i) {
            AddTentacle(root, player, i, count);
        }
        // Scenery between the camera and the creature fades rather than hide it.
        auto& kept = root.AddComponent<Engine::Render::KeepInView>();
        // Half the narrower side of the body, and below it the body's top: a body 1 high centred
        // at 0.5 gives a height of 1.
        kept.radius = 0.5f * std::min(player.Body.Size.x, player.Body.Size.z);
        kept.height = player.Body.Offset.y + player.Body.Size.y * 0.5f;
        auto& body = root.AddComponent<Codebase::Player::PlayerBodyView>();
        body.body = &AddBody(root, player);
        body.agent = &agent;
        root.AddComponent<Codebase::Unit::UnitMovement>().agent = &agent;
    });
}

}  // namespace Level::Building

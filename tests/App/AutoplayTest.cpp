/*
 * Drives the bot through the scenario level with a creature so fast that each stride may carry it
 * past its target, and counts how often it turns back on itself. The test builds the level from an
 * edited copy of the fixture, attaches the bot to the scene and steps 600 frames at 60 a second.
 * After each step it compares the unit's ground movement with that of the frame before. World,
 * time, random state and log are global, so the test sets them up first and clears the world at
 * the end.
 */
#include "App/Autoplay.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <optional>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Storage/KeyValueStore.h"
#include "FixtureFile.h"
#include "Level/LevelBuilder.h"
#include "Level/LevelLoader.h"

namespace {

using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

// The scenario level with a creature that covers six units a frame.
TEST(Autoplay, AFarTooFastCreatureWalksStraightToItsTargetWithoutSwingingBack) {
    Codebase::Core::World::Clear();
    Engine::Scene::Time::Reset();
    Engine::Scene::Random::InitState(1);
    Engine::Scene::Log::SetQuiet(true);
    Engine::Storage::KeyValueStore store(":memory:");
    Engine::Storage::KeyValueStore::ScopedInstance installedStore(store);
    Engine::Sdk::AnalyticsSdk analytics;
    Engine::Sdk::AnalyticsSdk::ScopedInstance installedAnalytics(analytics);

    auto doc = Tests::FixtureDocument("scenario.json");
    for (auto& stat : doc["player"]["stats"]) {
        if (stat["type"] == "MovementSpeed") {
            stat["base"] = 370;  // six units a frame
        }
    }
    const auto result = Level::LevelLoader::Parse(doc.dump(), "scenario.json");
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    {
        // This block ends the scene and the bot before the world is cleared below, because the bot
        // is attached to the scene and the model reference comes from the world.
        Engine::Scene::Scene scene;
        Level::LevelBuilder::Build(scene, result.Data);
        App::Autoplay bot;
        bot.Attach(scene);
        const auto& model = Codebase::Core::World::Require<Codebase::Player::PlayerModel>();
        std::optional<Vector2> last;
        Vector2 lastStep(0.0f);
        int swings = 0;
        for (int frame = 0; frame < 600; ++frame) {
            scene.Step(1.0f / 60.0f);
            // Frames without a unit are skipped and leave `last` as it was, so the first sighting
            // counts as a zero step and not as a jump from the origin.
            if (!model.Unit) {
                continue;
            }
            const Vector3 p = model.Unit.Get()->GetTransform().Position();
            const Vector2 here(p.x, p.z);
            const Vector2 step = last ? here - *last : Vector2(0.0f);
            // A long stride straight back over the last one: the creature overshot and turned round.
            if (glm::length(step) > 1.0f && glm::length(lastStep) > 1.0f &&
                glm::dot(step, lastStep) < -0.5f * glm::length(step) * glm::length(lastStep)) {
                // The dot product test means a turn of more than 120 degrees. Two opposite strides
                // of 6 give -36, below -18, and count; a right-angled turn gives 0 and doesn't.
                ++swings;
            }
            last = here;
            lastStep = step;
        }
        EXPECT_EQ(swings, 0);
    }
    Codebase::Core::World::Clear();
    Engine::Scene::Log::SetQuiet(false);
}

}  // namespace

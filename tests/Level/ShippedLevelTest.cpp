// The level the game ships loads clean: the one test that reads content/level.json. (The scenario
// tests play a fixture level, so retuning the shipped one never breaks them.)
#include <gtest/gtest.h>

#include "Level/LevelLoader.h"

namespace {

TEST(ShippedLevel, LoadsWithoutAProblem) {
    const Level::LoadResult result = Level::LevelLoader::Load("content/level.json");
    for (const auto& e : result.Errors) {
        ADD_FAILURE() << e;
    }
    EXPECT_TRUE(result.Data);
}

}  // namespace

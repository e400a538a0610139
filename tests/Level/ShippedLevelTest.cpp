// The level the game ships loads clean. (The scenario tests play a fixture level, so retuning the
// shipped one never breaks them; only the newcomer's run, tests/App/NewcomerTest.cpp, plays it.)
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

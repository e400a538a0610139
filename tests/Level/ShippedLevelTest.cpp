// The level the game ships loads clean. (How well it plays is the launcher's scenario test.)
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

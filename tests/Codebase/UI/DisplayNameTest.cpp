/*
 * Checks the name shown for a scene object: Words splits an object name into words, and Of prefers
 * the text of the object's DisplayName component and falls back to the split name.
 */
#include "Codebase/UI/DisplayName.h"

#include <gtest/gtest.h>

#include "Engine/Scene/Scene.h"

using Codebase::UI::DisplayName;

namespace {

TEST(DisplayName, ObjectNamesSplitIntoWordsAtCapitalsDigitsAndSeparators) {
    // Separators are dropped and runs of them leave a single space, with none at the ends. Digits
    // stay together, so "Nest12B" breaks before 1 and after 2.
    const std::pair<const char*, const char*> rows[] = {
        {"BeetleNest", "Beetle Nest"},
        {"GateNorth", "Gate North"},
        {"north_gate", "north gate"},
        {"east-gate", "east gate"},
        {"Gate2", "Gate 2"},
        {"Nest12B", "Nest 12 B"},
        {"__Beetle__Nest_", "Beetle Nest"},
        {"Nest", "Nest"},
        {"", ""},
    };
    for (const auto& [name, words] : rows) {
        EXPECT_EQ(DisplayName::Words(name), words) << name;
    }
}

TEST(DisplayName, AnAuthoredNameWinsOverTheObjectsNameUnlessItIsEmpty) {
    Engine::Scene::Scene scene;
    Engine::Scene::GameObject* nest = nullptr;
    Engine::Scene::GameObject* plain = nullptr;
    scene.Load([&](Engine::Scene::Scene& s) {
        nest = &s.CreateObject("BeetleNest");
        nest->AddComponent<DisplayName>().text = "Old Hive";
        plain = &s.CreateObject("WaspHive");
        // The text is left unset, so Of has to fall back to splitting "WaspHive".
        plain->AddComponent<DisplayName>();
    });
    EXPECT_EQ(DisplayName::Of(*nest), "Old Hive");
    EXPECT_EQ(DisplayName::Of(*plain), "Wasp Hive");
}

}  // namespace

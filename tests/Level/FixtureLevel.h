#pragma once
// The level tests' small valid level, tests/fixtures/two-rooms.json (drawn in tests/fixtures/README.md):
// two rooms joined by a door, a stick and a wand, one armour set, a pack of grunts near the spawn
// point that guards the door, and a static target beyond it.
#include <string>

#include "FixtureFile.h"

namespace FixtureLevel {

inline const std::string Text = Tests::ReadFixture("two-rooms.json");

}  // namespace FixtureLevel

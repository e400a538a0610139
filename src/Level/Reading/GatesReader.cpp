/*
 * Reads the gates into a list in document order and records each accepted name with its path in
 * LevelChecks, where references to gates can be looked up.
 */
#include "Level/Reading/GatesReader.h"

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {

std::optional<std::vector<GateDef>> GatesReader::Read(const JsonCursor& c, LevelChecks& checks) {
    std::vector<GateDef> gates;
    std::map<std::string, std::string> paths;
    // An absent section becomes an empty list and succeeds; one that is present but not an array
    // gives no result.
    const auto list = c.Present() ? c.Array() : std::optional<std::vector<JsonCursor>>(std::in_place);
    if (!list) {
        return std::nullopt;
    }
    for (const auto& e : *list) {
        if (!e.Object({"name", "displayName", "position", "size", "yaw", "color"})) {
            continue;
        }
        GateDef gate;
        const auto name = ValueReader::Name(e["name"]);
        gate.Position = e["position"].Vector3().value_or(Vector3(0.0f));
        gate.Size = e["size"].Vector3().value_or(Vector3(1.0f));
        ValueReader::PositiveSizes(e["size"], {gate.Size.x, gate.Size.y, gate.Size.z});
        gate.YawDegrees = e["yaw"].FloatOr(0.0f);
        gate.DisplayName = ValueReader::TextOrEmpty(e["displayName"]);
        gate.Color = e["color"].ColorOr(Vector4(0.45f, 0.3f, 0.15f, 1.0f));
        // Tested only after the other fields are read, so a nameless gate still has their problems
        // reported.
        if (!name) {
            continue;
        }
        gate.Name = *name;
        // The stored path lets the message point to the first gate, which is the one kept.
        if (const auto it = paths.find(*name); it != paths.end()) {
            e["name"].Fail("a second gate named '" + *name + "' (the first is at " + it->second +
                           "); gate names must be unique");
            continue;
        }
        paths.emplace(*name, e.Path());
        gates.push_back(gate);
    }
    checks.GatePaths = std::move(paths);
    return gates;
}

}  // namespace Level::Reading

#include "Level/Reading/FirecampReader.h"

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {

std::optional<FirecampDef> FirecampReader::Read(const JsonCursor& c, LevelChecks& checks) {
    if (!c.Object({"position", "radius", "regen"})) {
        return std::nullopt;
    }
    FirecampDef f;
    f.Position = c["position"].Vector3().value_or(Vector3(0.0f));
    // Without this test a missing position would be judged as if the origin had been chosen.
    if (c["position"].Present()) {
        checks.OnGround(c["position"], f.Position, "the firecamp");
    }
    f.Radius = ValueReader::Positive(c["radius"]).value_or(0.0f);
    f.Regen = c["regen"].Float().value_or(0.0f);
    c["regen"].Check(f.Regen >= 0.0f, "must not be negative");
    return f;
}

}  // namespace Level::Reading

/*
 * Reads the camera section over the defaults of a fresh LevelCamera, so a value that can't be read
 * leaves its default in place and the remaining fields are still examined.
 */
#include "Level/Reading/CameraReader.h"

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {

std::optional<LevelCamera> CameraReader::Read(const JsonCursor& c, LevelChecks&) {
    if (!c.Object({"distance", "angleOfAttack", "inertia", "yaw", "fieldOfView"})) {
        return std::nullopt;
    }
    LevelCamera cam;
    Codebase::Camera::CameraSettings& follow = cam.Follow;
    follow.Distance = ValueReader::Positive(c["distance"]).value_or(follow.Distance);
    follow.AngleOfAttack = c["angleOfAttack"].Float().value_or(follow.AngleOfAttack);
    // Both ends are allowed, so looking straight down at 90 passes.
    c["angleOfAttack"].Check(follow.AngleOfAttack >= -90.0f && follow.AngleOfAttack <= 90.0f,
                             "must be from -90 to 90 degrees");
    follow.Inertia = c["inertia"].Float().value_or(follow.Inertia);
    follow.Yaw = c["yaw"].Float().value_or(follow.Yaw);
    cam.FieldOfView = c["fieldOfView"].FloatOr(cam.FieldOfView);
    // Here both ends are excluded: a lens of 0 or 180 degrees has no usable projection.
    c["fieldOfView"].Check(cam.FieldOfView > 0.0f && cam.FieldOfView < 180.0f,
                           "must be more than 0 and less than 180 degrees");
    return cam;
}

}  // namespace Level::Reading

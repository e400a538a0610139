/*
 * Gives out identity numbers and makes templates, refusing an empty builder at construction rather
 * than at the first Build.
 */
#include "Engine/Scene/Template.h"

#include <stdexcept>

namespace Engine::Scene {

// Starts at 1; a template refused for its builder still uses up a number.
int NextInstanceID() {
    static int next = 0;
    return ++next;
}

Template::Template(std::string name, Builder build, Vector3 localPosition, Quaternion localRotation)
    : name_(std::move(name)),
      build_(std::move(build)),
      localPosition_(localPosition),
      localRotation_(localRotation),
      id_(NextInstanceID()) {
    if (!build_) {
        throw std::invalid_argument("template '" + name_ + "' has no builder");
    }
}

}  // namespace Engine::Scene

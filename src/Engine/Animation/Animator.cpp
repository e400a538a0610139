/*
 * Stores each flag with the game time of its last change. SetBool creates a flag on first use,
 * while the two readers share the same linear search and answer false or -infinity for an unknown
 * name without adding it.
 */
#include "Engine/Animation/Animator.h"

#include <limits>

#include "Engine/Scene/Time.h"

namespace Engine::Animation {

const Animator::Flag* Animator::Find(std::string_view name) const {
    for (const Flag& f : flags_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

Animator::Flag* Animator::Find(std::string_view name) {
    return const_cast<Flag*>(static_cast<const Animator*>(this)->Find(name));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Flag* f = Find(name)) {
        // Setting the same value again keeps the old time, so a caller may repeat it every frame
        // without restarting the animation.
        if (f->value != value) {
            f->value = value;
            f->changedAt = Scene::Time::time;
        }
        return;
    }
    // A flag first set to false has not visibly changed: it reads as never having changed.
    flags_.push_back(
        Flag{std::string(name), value, value ? Scene::Time::time : -std::numeric_limits<double>::infinity()});
}

bool Animator::GetBool(std::string_view name) const {
    const Flag* f = Find(name);
    return f != nullptr && f->value;
}

double Animator::ChangedAt(std::string_view name) const {
    const Flag* f = Find(name);
    return f != nullptr ? f->changedAt : -std::numeric_limits<double>::infinity();
}

}  // namespace Engine::Animation

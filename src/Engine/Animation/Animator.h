#pragma once
// Named boolean flags that drive an object's animation. The renderer reads "isWalking" for a
// walking bob and "isAttacking" for a lunge; the game only sets them.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine::Animation {

class Animator : public Scene::Component {
public:
    void SetBool(std::string_view name, bool value);
    // False for a flag that was never set.
    bool GetBool(std::string_view name) const;
    // Game time at which the flag last changed value; -infinity if it never did.
    double ChangedAt(std::string_view name) const;

private:
    struct Flag {
        std::string name;
        bool value;
        double changedAt;  // game clock
    };
    Flag* Find(std::string_view name);
    const Flag* Find(std::string_view name) const;

    std::vector<Flag> flags_;
};

}  // namespace Engine::Animation

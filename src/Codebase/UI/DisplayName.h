#pragma once
// The name a player reads for a spawner or a gate, as authored; without one, the object's name
// with its words split ("BeetleNest" reads "Beetle Nest").
#include <string>
#include <string_view>

#include "Engine/Scene/Component.h"

namespace Engine::Scene {
class GameObject;
}

namespace Codebase::UI {

class DisplayName : public Engine::Scene::Component {
public:
    std::string text;  // empty: derived from the object's name

    // The authored name of `obj`, else its object name split into words.
    static std::string Of(const Engine::Scene::GameObject& obj);
    // "BeetleNest" -> "Beetle Nest", "north_gate" -> "north gate", "Gate2" -> "Gate 2".
    static std::string Words(std::string_view name);
};

}  // namespace Codebase::UI

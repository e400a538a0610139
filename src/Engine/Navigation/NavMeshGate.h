#pragma once
// Ties a gate object to the navmesh gate of the same name: while the object is active the passage is
// closed; deactivating the object (which is how a gate opens) opens it, and activating closes it.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine::Navigation {

class NavMesh;

class NavMeshGate : public Scene::Component {
public:
    // The gate box's name in the level geometry; empty means the object's own name.
    std::string gateName;

    // Both throw std::logic_error when the scene has no NavMesh, and std::invalid_argument when the
    // NavMesh has no gate of that name.
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::string& GateName() const;

    Scene::Ref<NavMesh> navMesh_;
};

}  // namespace Engine::Navigation

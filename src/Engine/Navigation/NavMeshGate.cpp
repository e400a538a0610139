/*
 * Closes the named navmesh gate when the component is enabled and opens it again when disabled,
 * through the NavMesh remembered from enabling.
 */
#include "Engine/Navigation/NavMeshGate.h"

#include <stdexcept>

#include "Engine/Navigation/NavMesh.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine::Navigation {

const std::string& NavMeshGate::GateName() const {
    return gateName.empty() ? GetGameObject().Name() : gateName;
}

void NavMeshGate::OnEnable() {
    NavMesh* nav = NavMesh::Of(GetScene());
    if (nav == nullptr) {
        throw std::logic_error("NavMeshGate on '" + GetGameObject().Name() +
                               "': the scene has no NavMesh to close gate '" + GateName() + "' in");
    }
    navMesh_ = nav;
    nav->SetGateOpen(GateName(), false);
}

void NavMeshGate::OnDisable() {
    // No fresh lookup: the mesh found on enabling is used, and a null one is skipped without
    // error.
    if (NavMesh* nav = navMesh_.Get()) {
        nav->SetGateOpen(GateName(), true);
    }
}

}  // namespace Engine::Navigation

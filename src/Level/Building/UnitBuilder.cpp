/*
 * Copies authored agent settings onto a navigation agent and creates the anchor for a health bar.
 */
#include "Level/Building/UnitBuilder.h"

#include "Engine/Scene/Scene.h"

namespace Level::Building {

void UnitBuilder::ApplyAgent(Engine::Navigation::NavMeshAgent& agent, const AgentDef& def) {
    agent.speed = def.Speed;
    agent.acceleration = def.Acceleration;
    agent.angularSpeed = def.AngularSpeed;
    agent.stoppingDistance = def.StoppingDistance;
    agent.radius = def.Radius;
    agent.height = def.Height;
}

Engine::Scene::Transform& UnitBuilder::AddHealthBarPoint(Engine::Scene::GameObject& root, float height) {
    // Parented to the root, so the point moves with the unit; callers keep the returned transform
    // to tell the unit where its bar belongs.
    Engine::Scene::GameObject& point = root.GetScene().CreateObject("HealthBarPoint", &root.GetTransform());
    point.GetTransform().SetLocalPosition(Vector3(0.0f, height, 0.0f));
    return point.GetTransform();
}

}  // namespace Level::Building

#pragma once
// A small panel over an enemy spawner on the world overlay, shown only while the spawner's whole
// group is dead and its respawn is counting down: its name, the seconds left and a fill that
// empties as the countdown runs out. Everything is read from the spawner every frame.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::Enemy {
class EnemySpawner;
}

namespace Codebase::UI {

class SpawnerView final : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<Engine::Scene::GameObject> root;  // the visible part
    Engine::Scene::Ref<Engine::UI::Text> titleField;
    Engine::Scene::Ref<Engine::UI::Text> cooldownField;
    Engine::Scene::Ref<Engine::UI::Image> progress;

    void Initialize(Enemy::EnemySpawner& spawner);
    void Show();
    void Hide();
    void LateUpdate() override;

    Enemy::EnemySpawner* Spawner() const { return spawner.Get(); }

private:
    Engine::Scene::Ref<Enemy::EnemySpawner> spawner;
};

}  // namespace Codebase::UI

#pragma once
// The shapes the builders draw their entities with: looks from the level's data, the renderer's own
// shapes and the child objects that hold placed or turned parts. Headless runs carry the same
// components; the renderer simply never draws them.
#include <string>

#include "Engine/Render/Look.h"
#include "Engine/Scene/GameObject.h"
#include "Level/LevelData.h"

namespace Level::Building {

class LookBuilder {
public:
    LookBuilder() = delete;

    // The look's shape and its parts; parts without a turn share the object, turned ones get a
    // child object each.
    static void AddLook(Engine::Scene::GameObject& obj, const LookDef& look);
    // A shape on `obj`, its centre `offset` from the object.
    static Engine::Render::Look& Add(Engine::Scene::GameObject& obj, Engine::Render::Shape shape,
                                     Vector3 size, Vector4 color, Vector3 offset = Vector3(0.0f));
    // Marks every look on `root` and below as scenery, which fades while it would hide the creature.
    static void FadeWhenCovering(Engine::Scene::GameObject& root);
    static Engine::Scene::GameObject& Child(Engine::Scene::GameObject& parent, const std::string& name,
                                            Vector3 localPosition);
};

}  // namespace Level::Building

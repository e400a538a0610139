#pragma once
// An authored object from which the scene makes fresh instances. A template has an identity
// number of its own (pools key on it) and a builder that fills a new root object with its
// components and children.
#include <functional>
#include <string>

#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"

namespace Engine::Scene {

class GameObject;

class Template : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder build, Vector3 localPosition = Vector3(0.0f),
             Quaternion localRotation = IdentityRotation());

    int GetInstanceID() const { return id_; }
    const std::string& Name() const { return name_; }
    // The template's own placement, kept relative to the parent by Instantiate(template, parent).
    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }

    void Build(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Builder build_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    int id_;
};

// Identity numbers shared by scene objects and templates.
int NextInstanceID();

}  // namespace Engine::Scene

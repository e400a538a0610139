/*
 * Translates authored looks into render components on scene objects. AddLook passes the main shape
 * and then each part through one helper, which decides whether the shape sits on the object itself
 * or on a turned child, and Add fills in the component. The other builders also call Add, Child
 * and FadeWhenCovering directly for shapes that don't come from a look definition.
 */
#include "Level/Building/LookBuilder.h"

#include <vector>

#include "Engine/Scene/Scene.h"

namespace Level::Building {
namespace {

using Engine::Render::Look;
using Engine::Scene::GameObject;

Engine::Render::Shape RenderShape(LookShape shape) {
    switch (shape) {
        case LookShape::Box:
            return Engine::Render::Shape::Box;
        case LookShape::Sphere:
            return Engine::Render::Shape::Sphere;
        case LookShape::Capsule:
            return Engine::Render::Shape::Capsule;
        case LookShape::Cylinder:
            return Engine::Render::Shape::Cylinder;
        case LookShape::Cone:
            return Engine::Render::Shape::Cone;
        case LookShape::Plane:
            return Engine::Render::Shape::Plane;
        case LookShape::Ring:
            return Engine::Render::Shape::Ring;
    }
    // Reached only by a value outside the enumerators, which is drawn as a box.
    return Engine::Render::Shape::Box;
}

// One shape of a look, without its parts.
void AddShape(GameObject& obj, const LookDef& def) {
    // A turned shape gets an object of its own, turned about the shape's centre.
    GameObject& holder = def.Rotation == Vector3(0.0f) ? obj : LookBuilder::Child(obj, "Part", def.Offset);
    if (&holder != &obj) {
        holder.GetTransform().SetLocalRotation(
            Engine::Scene::EulerDegrees(def.Rotation.x, def.Rotation.y, def.Rotation.z));
    }
    // A child already stands at the shape's offset, so its look gets zero; passing the offset
    // again would count it twice.
    Look& look = LookBuilder::Add(holder, RenderShape(def.Shape), def.Size, def.Color,
                                  &holder == &obj ? def.Offset : Vector3(0.0f));
    look.emissive = def.Emissive;
}

}  // namespace

// The main shape's rotation doesn't carry over to the parts: each is placed from the same object
// with its own offset and rotation.
void LookBuilder::AddLook(GameObject& obj, const LookDef& def) {
    AddShape(obj, def);
    for (const LookDef& part : def.Parts) {
        AddShape(obj, part);
    }
}

// Each call adds another component, so one object can carry several shapes. The returned reference
// lets the caller set the remaining fields, such as the shadow flag.
Look& LookBuilder::Add(GameObject& obj, Engine::Render::Shape shape, Vector3 size, Vector4 color,
                       Vector3 offset) {
    auto& look = obj.AddComponent<Look>();
    look.shape = shape;
    look.size = size;
    look.color = color;
    look.offset = offset;
    return look;
}

void LookBuilder::FadeWhenCovering(GameObject& root) {
    std::vector<Look*> looks;
    root.GetComponentsInChildren<Look>(looks, true);
    for (Look* look : looks) {
        look->fadesWhenCovering = true;
    }
}

GameObject& LookBuilder::Child(GameObject& parent, const std::string& name, Vector3 localPosition) {
    GameObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

}  // namespace Level::Building

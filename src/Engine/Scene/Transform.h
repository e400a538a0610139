#pragma once
// Placement of a scene object: local position, rotation and scale relative to a parent. The world
// matrix and rotation are kept once computed, until this transform or one above it changes.
#include <cstring>
#include <memory>
#include <vector>

#include "Engine/Scene/LifeTable.h"
#include "Engine/Scene/Math.h"

namespace Engine::Scene {

class GameObject;

// Told when code moves a transform it watches (its local position or its parent changes).
class TransformWatcher {
public:
    virtual void TransformMoved() = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }
    LifeMark LifeToken() const;

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    bool IsChildOf(const Transform& ancestor) const;

    // Position among the parent's children (draw order of UI: later siblings lie on top).
    // A root transform has index 0 and ignores moves.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Setting the value a transform already holds (bit for bit) keeps what it and the transforms
    // below it have worked out: a crowd standing still leaves its subtrees alone.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (Same(p, localPosition_)) {
            return;
        }
        localPosition_ = p;
        Invalidate();
        if (watcher_ != nullptr) {
            watcher_->TransformMoved();
        }
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        if (Same(q, localRotation_)) {
            return;
        }
        localRotation_ = q;
        Invalidate();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (Same(s, localScale_)) {
            return;
        }
        localScale_ = s;
        Invalidate();
    }

    // One watcher at most; nullptr stops watching.
    void Watch(TransformWatcher* watcher) { watcher_ = watcher; }

    // World placement.
    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion Rotation() const;
    void SetRotation(Quaternion worldRotation);
    void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    // Turns so that the forward axis points at `worldPoint`.
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3(0, 1, 0));

    const glm::mat4& LocalToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }

private:
    friend class GameObject;
    friend class Scene;
    // Forgets the kept world placement here and below; the walk goes down only where a child
    // keeps something.
    void Invalidate();
    template <class V>
    static bool Same(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }

    // What a crowd's every frame reads comes first, in one cache line with its object's flags:
    // the parent, the local position and whether a world placement is kept; the kept world
    // matrix, which a child's world position is made from, fills the next line.
    GameObject& owner_;
    Transform* parent_ = nullptr;
    Vector3 localPosition_{0.0f};
    mutable bool worldKept_ = false;
    mutable bool worldRotationKept_ = false;  // never set on a root, whose rotation is its own
    mutable bool childrenKept_ = false;       // a child may keep a placement made from this one
    TransformWatcher* watcher_ = nullptr;
    mutable glm::mat4 world_{1.0f};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1.0f};
    std::vector<Transform*> children_;
    mutable Quaternion worldRotation_ = IdentityRotation();
};

}  // namespace Engine::Scene

/*
 * Keeps each object's placement relative to its parent and works out world values on demand. Reads
 * climb towards the root, keep the matrix and rotation they compute, and mark each parent they
 * drew on; Invalidate follows those marks down to drop what has gone stale. World setters convert
 * into the parent's space and store through the local setters.
 */
#include "Engine/Scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"

namespace Engine::Scene {

LifeMark Transform::LifeToken() const {
    return owner_.LifeToken();
}

// Counts a transform as its own child, which lets SetParent refuse a transform as its own parent
// too.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index is the final place among the siblings, since this one is taken out before clamping:
// with A, B, C, index 2 on A gives B, C, A, and so does 3. A root ignores the call.
void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw std::invalid_argument("cannot parent '" + owner_.Name() + "' under its own descendant '" +
                                    parent->owner_.Name() + "'");
    }
    // Read before the links change, while the old parent still defines them. Scale is not carried
    // over, so the world size may change.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    Invalidate();
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
    }
    if (watcher_ != nullptr) {
        watcher_->TransformMoved();
    }
    owner_.OnParentChanged();
}

// An unmarked parent has no descendant keeping values built on it, so the walk stops there and
// repeated moves between reads stay cheap.
void Transform::Invalidate() {
    worldKept_ = false;
    worldRotationKept_ = false;
    if (!childrenKept_) {
        return;
    }
    childrenKept_ = false;
    for (Transform* child : children_) {
        child->Invalidate();
    }
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (!worldKept_) {
        // Scales first, then rotates, then translates: unrotated, with scale 2 and position
        // (5,0,0), the point (1,0,0) lands on (7,0,0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        if (parent_ != nullptr) {
            world_ = parent_->LocalToWorldMatrix() * local;
            parent_->childrenKept_ = true;
        } else {
            world_ = local;
        }
        worldKept_ = true;
    }
    return world_;
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::Rotation() const {
    if (parent_ == nullptr) {
        return localRotation_;
    }
    if (!worldRotationKept_) {
        worldRotation_ = parent_->Rotation() * localRotation_;
        worldRotationKept_ = true;
        parent_->childrenKept_ = true;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion worldRotation) {
    // Undoes the parent's turn: under a parent turned 90 degrees, a world turn of 120 about the
    // same axis is stored as 30.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    SetRotation(LookRotation(worldPoint - Position(), up));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return Vector3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

// Needs non-zero scales up to the root, as a flattened matrix has no inverse.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return Vector3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

}  // namespace Engine::Scene

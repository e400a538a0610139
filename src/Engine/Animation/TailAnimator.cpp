/*
 * Moves a chain of bones as a waving, lagging tail that can also reach for a target point. The
 * chain comes from CreateBones or from existing children, and SetUp records its rest pose. After
 * that, each LateUpdate works in world space on the bone states: the animated wave pose feeds a
 * spring simulation, an optional reach is solved beside it, and the blend of the two is written
 * back to the transforms. The owning object is the anchor and not a bone; lengths are kept
 * unscaled and multiplied by the anchor's scale when used.
 */
#include "Engine/Animation/TailAnimator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <limits>
#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

namespace Engine::Animation {

using Scene::Quaternion;
using Scene::Transform;
using Scene::Vector3;

namespace {

constexpr float Epsilon = 1e-6f;
constexpr float TwoPi = 6.28318530718f;

// Never overshoots `to`, and a step of 0 leaves the value where it is.
float MoveTowards(float from, float to, float maxStep) {
    return from < to ? std::min(from + maxStep, to) : std::max(from - maxStep, to);
}

// Unit direction of `v`, or of `fallback` where `v` has none (coinciding bones).
Vector3 Direction(Vector3 v, Vector3 fallback) {
    const float length = glm::length(v);
    if (length > Epsilon) {
        return v / length;
    }
    const float fallbackLength = glm::length(fallback);
    return fallbackLength > Epsilon ? fallback / fallbackLength : Vector3(0.0f, 0.0f, 1.0f);
}

}  // namespace

// All arguments are checked before the first object is made, so a rejected call leaves no partial
// chain in the scene. Each bone is the child of the one before and sits at the end of its own
// segment.
void TailAnimator::CreateBones(std::span<const float> segmentLengths, Vector3 localDirection) {
    const std::string& name = GetGameObject().Name();
    if (!bones_.empty()) {
        throw std::logic_error(
            fmt::format("tail animator on '{}' already has {} bones; create them once", name, bones_.size()));
    }
    if (segmentLengths.empty()) {
        throw std::invalid_argument(
            fmt::format("tail animator on '{}' needs at least one segment length", name));
    }
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(glm::length(localDirection) > Epsilon)) {
        throw std::invalid_argument(
            fmt::format("tail animator on '{}' needs a direction for its bones", name));
    }
    for (std::size_t i = 0; i < segmentLengths.size(); ++i) {
        if (!(std::isfinite(segmentLengths[i]) && segmentLengths[i] > 0.0f)) {
            throw std::invalid_argument(
                fmt::format("tail animator on '{}': segment {} has length {}; lengths must be positive", name,
                            i, segmentLengths[i]));
        }
    }
    const Vector3 direction = glm::normalize(localDirection);
    std::vector<Transform*> chain;
    chain.reserve(segmentLengths.size());
    Transform* parent = &GetTransform();
    for (std::size_t i = 0; i < segmentLengths.size(); ++i) {
        Transform& bone = GetScene().CreateObject(fmt::format("{}Bone{}", name, i), parent).GetTransform();
        bone.SetLocalPosition(direction * segmentLengths[i]);
        chain.push_back(&bone);
        parent = &bone;
    }
    SetUp(chain);
}

// Bones already made by CreateBones are kept. Otherwise the chain follows the first child at each
// level, and further siblings are not part of it.
void TailAnimator::Awake() {
    if (!bones_.empty()) {
        return;
    }
    std::vector<Transform*> chain;
    for (const Transform* t = &GetTransform(); !t->Children().empty();) {
        Transform* child = t->Children().front();
        chain.push_back(child);
        t = child;
    }
    if (!chain.empty()) {
        SetUp(chain);
    }
}

// An empty chain is reported here and not in Awake, which leaves time to call CreateBones in
// between.
void TailAnimator::Start() {
    if (bones_.empty()) {
        throw std::runtime_error(
            fmt::format("tail animator on '{}' has no bones: give the object a chain of child objects "
                        "or call CreateBones",
                        GetGameObject().Name()));
    }
}

void TailAnimator::SetUp(std::span<Transform* const> chain) {
    bones_.clear();
    bones_.reserve(chain.size());
    restLength_ = 0.0f;
    for (Transform* t : chain) {
        BoneState& b = bones_.emplace_back();
        b.object = &t->GetGameObject();
        b.restPosition = t->LocalPosition();
        b.restRotation = t->LocalRotation();
        b.length = glm::length(b.restPosition);
        restLength_ += b.length;
        // The wave turns each joint about the parent's up axis where it can, so a tentacle held out
        // sideways sways sideways; the lift axis is perpendicular to that and to the segment.
        const Vector3 along = Direction(b.restPosition, Vector3(0.0f, 0.0f, 1.0f));
        // Removing the part of the up axis that lies along the segment leaves a perpendicular
        // axis. For an upright segment (0, 1, 0) nothing remains, so the x axis is used instead.
        Vector3 sway = Vector3(0.0f, 1.0f, 0.0f) - along * along.y;
        if (glm::length(sway) < 1e-3f) {
            sway = Vector3(1.0f, 0.0f, 0.0f) - along * along.x;
        }
        b.swayAxis = glm::normalize(sway);
        b.liftAxis = glm::normalize(glm::cross(along, b.swayAxis));
        b.position = t->Position();
        b.rotation = t->Rotation();
        b.animated = b.simulated = b.solved = b.position;
        b.animatedRotation = b.rotation;
        b.velocity = Vector3(0.0f);
        b.held = Vector3(0.0f);
    }
    // Makes the next Simulate snap to the animated pose instead of springing from stale positions.
    simulated_ = false;
    holding_ = false;
    heldSinceOn_ = false;
    ikWeight_ = 0.0f;
    stretch_ = 0.0f;
}

void TailAnimator::LateUpdate() {
    if (bones_.empty()) {
        return;  // Start has said why
    }
    // Checked before anything is computed, because Apply dereferences every bone's object.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (!bones_[i].object) {
            throw std::runtime_error(
                fmt::format("tail animator on '{}' lost bone {}; destroy the whole chain "
                            "with its object",
                            GetGameObject().Name(), i));
        }
    }
    const float dt = Scene::Time::deltaTime;
    // Wrapping at a full turn does not show in the sine and cosine, and keeps the phase small
    // enough for float precision over a long run.
    phase_ = std::fmod(phase_ + dt * TwoPi * WaveFrequency, TwoPi);
    // The order matters: each step reads what the earlier ones wrote for this frame, starting with
    // the anchor.
    ReadAnchor();
    Animate();
    Simulate(dt);
    Reach(dt);
    Place();
    Apply();
}

void TailAnimator::ReadAnchor() {
    const Transform& t = GetTransform();
    const glm::mat4 m = t.LocalToWorldMatrix();
    anchorPosition_ = Vector3(m[3]);
    // Only the x axis is measured, so the chain assumes uniform scale. The lower bound keeps later
    // divisions by the scale finite.
    anchorScale_ = std::max(glm::length(Vector3(m[0])), Epsilon);
    anchorRotation_ = t.Rotation();
}

// The rest pose bent at every joint by the travelling wave; slithery 0 leaves the rest pose exactly.
void TailAnimator::Animate() {
    // The bend is shared out among the joints, so a chain with more bones does not curl further: a
    // total of 30 degrees over 10 bones is 3 per joint.
    const float amplitude = glm::radians(WaveDegrees) * slithery_ / static_cast<float>(bones_.size());
    Vector3 position = anchorPosition_;
    Quaternion rotation = anchorRotation_;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        BoneState& b = bones_[i];
        // Each bone runs a fixed step behind its parent, which makes the wave travel toward the
        // tip.
        const float phase = phase_ - WavePhaseStep * static_cast<float>(i);
        // The lift has half the sway's size and is a quarter cycle apart from it, so a joint
        // traces an ellipse instead of swinging in one plane.
        const Quaternion bend = glm::angleAxis(amplitude * std::sin(phase), b.swayAxis) *
                                glm::angleAxis(0.5f * amplitude * std::cos(phase), b.liftAxis);
        const Quaternion joint = rotation * bend;
        position += joint * (b.restPosition * anchorScale_);
        rotation = joint * b.restRotation;
        b.animated = position;
        b.animatedRotation = rotation;
    }
}

// Each bone is a damped spring toward its animated position, solved implicitly so any frame time
// is stable, then pulled back to its segment's length from its parent, so a moving body drags the
// chain behind it.
void TailAnimator::Simulate(float dt) {
    // With neither wave nor spring there is nothing to lag, so the bones follow the animated pose
    // exactly.
    const bool rigid = slithery_ <= 0.0f && springiness_ <= 0.0f;
    if (!simulated_ || rigid) {
        for (BoneState& b : bones_) {
            b.simulated = b.animated;
            b.velocity = Vector3(0.0f);
        }
        simulated_ = true;
        return;
    }
    // No time has passed, so the pose stays; the velocity correction below also divides by dt.
    if (dt <= 0.0f) {
        return;
    }
    // Springiness 0 gives a damping ratio of 1, which settles without overshoot; springiness 1
    // gives 0.2, which swings for a while.
    const float damping = 1.0f / (1.0f + 4.0f * springiness_);
    const float count = static_cast<float>(bones_.size());
    Vector3 parent = anchorPosition_;
    Vector3 parentAnimated = anchorPosition_;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        BoneState& b = bones_[i];
        const float along = static_cast<float>(i + 1) / count;
        // Bones nearer the tip follow more slowly. Where TipLag times slithery is 1, the first of
        // four bones follows at 1 / 1.25 = 0.8 of the frequency and the tip at half.
        const float omega = FollowFrequency / (1.0f + TipLag * slithery_ * along);
        const float stiffness = omega * omega;
        // Spring and damping are taken at the end of the step, which puts their terms in the
        // denominator. It is never below 1, so a long frame cannot make the velocity blow up.
        b.velocity = (b.velocity + dt * stiffness * (b.animated - b.simulated)) /
                     (1.0f + dt * 2.0f * damping * omega + dt * dt * stiffness);
        const Vector3 moved = b.simulated + dt * b.velocity;
        const Vector3 kept =
            parent + Direction(moved - parent, b.animated - parentAnimated) * (b.length * anchorScale_);
        // Makes the velocity match the distance really moved; without it the spring would go on
        // building up speed that the fixed length had cancelled.
        b.velocity += (kept - moved) / dt;
        b.simulated = kept;
        parent = kept;
        parentAnimated = b.animated;
    }
}

void TailAnimator::Reach(float dt) {
    // The weight fades both ways, so switching the reach on or off does not make the chain jump.
    ikWeight_ = MoveTowards(ikWeight_, useIK_ ? ikBlend_ : 0.0f, IKFadeSpeed * dt);
    const float reach = restLength_ * anchorScale_;
    // The share by which the target lies beyond the unstretched chain: 12 units away with a reach
    // of 10 asks for 0.2, and a nearer target asks for 0.
    const float wanted =
        useIK_ && reach > Epsilon
            ? std::clamp(glm::length(ikTarget_ - anchorPosition_) / reach - 1.0f, 0.0f, maxStretching_)
            : 0.0f;
    // The outer limit makes a lowered maximum apply at once instead of at the stretching speed.
    stretch_ = std::min(MoveTowards(stretch_, wanted, stretchToTarget_ * dt), maxStretching_);
    if (useIK_ && (ikContinuousSolve_ || !heldSinceOn_)) {
        if (!ikContinuousSolve_) {
            // A single solve gets no later frames in which to stretch gradually, so it takes the
            // whole amount now.
            stretch_ = wanted;
        }
        Solve(stretch_);
        holding_ = true;
        heldSinceOn_ = true;
        return;
    }
    // A held or fading solution stays where it was relative to the anchor.
    if (holding_ && ikWeight_ > 0.0f) {
        for (BoneState& b : bones_) {
            b.solved = anchorPosition_ + anchorRotation_ * (b.held * anchorScale_);
        }
    }
}

// FABRIK from the fixed anchor toward the target with every segment stretched by `stretch`.
void TailAnimator::Solve(float stretch) {
    const float scale = anchorScale_ * (1.0f + stretch);
    const Vector3 base = anchorPosition_;
    const Vector3 toTarget = ikTarget_ - base;
    // Continue from the last solution while solving continuously, else from the pose in view.
    for (BoneState& b : bones_) {
        b.solved = heldSinceOn_ ? base + anchorRotation_ * (b.held * anchorScale_) : b.simulated;
    }
    BoneState& tip = bones_.back();
    if (glm::length(toTarget) >= restLength_ * scale) {
        // Out of reach: the straight chain pointing at the target is the closest it gets.
        const Vector3 direction = Direction(toTarget, tip.animated - base);
        Vector3 position = base;
        for (BoneState& b : bones_) {
            position += direction * (b.length * scale);
            b.solved = position;
        }
    } else {
        // One ten-thousandth of the stretched chain length, so the precision suits chains of any
        // size.
        const float tolerance = 1e-4f * restLength_ * scale;
        const int last = static_cast<int>(bones_.size()) - 1;
        for (int iteration = 0; iteration < IKIterations; ++iteration) {
            // Tip onto the target, each bone back toward its child...
            tip.solved = ikTarget_;
            for (int i = last - 1; i >= 0; --i) {
                BoneState& b = bones_[i];
                const BoneState& child = bones_[i + 1];
                // A bone's length is that of the segment leading to it, so the distance from this
                // bone to its child is the child's length.
                b.solved = child.solved + Direction(b.solved - child.solved, b.animated - child.animated) *
                                              (child.length * scale);
            }
            // ...then the root back onto the anchor, each bone toward its parent.
            Vector3 parent = base;
            Vector3 parentAnimated = base;
            for (BoneState& b : bones_) {
                b.solved =
                    parent + Direction(b.solved - parent, b.animated - parentAnimated) * (b.length * scale);
                parent = b.solved;
                parentAnimated = b.animated;
            }
            if (glm::length(tip.solved - ikTarget_) <= tolerance) {
                break;
            }
        }
    }
    const Quaternion toAnchor = glm::conjugate(anchorRotation_);
    for (BoneState& b : bones_) {
        // Kept relative to the anchor's position, rotation and scale, so the solution moves along
        // with the body. The stretch stays included in it.
        b.held = toAnchor * (b.solved - base) / anchorScale_;
    }
}

// Blends the reach over the lagging pose, then turns each bone so its animated segment lies along
// the placed one (the tip along its incoming segment).
void TailAnimator::Place() {
    for (BoneState& b : bones_) {
        b.position = ikWeight_ > 0.0f ? glm::mix(b.simulated, b.solved, ikWeight_) : b.simulated;
    }
    Vector3 parent = anchorPosition_;
    Vector3 parentAnimated = anchorPosition_;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        BoneState& b = bones_[i];
        Vector3 placed = b.position - parent;
        Vector3 animated = b.animated - parentAnimated;
        // Every bone but the tip points at the next one. The tip has no next bone and keeps the
        // direction from its parent, set above.
        if (i + 1 < bones_.size()) {
            placed = bones_[i + 1].position - b.position;
            animated = bones_[i + 1].animated - b.animated;
        }
        b.rotation = b.animatedRotation;
        if (glm::length(placed) > Epsilon && glm::length(animated) > Epsilon) {
            // The shortest turn from the animated to the placed direction, added to the animated
            // rotation so the bone's own twist is kept. It needs unit vectors, hence the length
            // test.
            b.rotation = glm::normalize(glm::rotation(glm::normalize(animated), glm::normalize(placed)) *
                                        b.animatedRotation);
        }
        parent = b.position;
        parentAnimated = b.animated;
    }
}

// Writes the placed pose as local placements, parent first, without reading back any transform.
void TailAnimator::Apply() {
    Vector3 parentPosition = anchorPosition_;
    Quaternion parentRotation = anchorRotation_;
    const float inverseScale = 1.0f / anchorScale_;
    for (BoneState& b : bones_) {
        Transform& t = b.object->GetTransform();
        const Quaternion toParent = glm::conjugate(parentRotation);
        // Undoes the parent's placed rotation and the anchor's scale. Bones are taken to have no
        // scale of their own, as one would alter the positions of its descendants.
        t.SetLocalPosition(toParent * (b.position - parentPosition) * inverseScale);
        t.SetLocalRotation(glm::normalize(toParent * b.rotation));
        parentPosition = b.position;
        parentRotation = b.rotation;
    }
}

namespace {

float CheckedAmount(const TailAnimator& a, const char* setting, float value, float most) {
    // The negated test refuses NaN, and isfinite refuses infinity even where the upper bound is
    // itself infinite.
    if (!(std::isfinite(value) && value >= 0.0f && value <= most)) {
        const std::string range = std::isinf(most) ? "0 or more" : fmt::format("from 0 to {}", most);
        throw std::invalid_argument(fmt::format("tail animator on '{}': {} must be {}, not {}",
                                                a.GetGameObject().Name(), setting, range, value));
    }
    return value;
}

constexpr float Unbounded = std::numeric_limits<float>::infinity();

}  // namespace

void TailAnimator::SetUseIK(bool on) {
    // Only a change from off to on asks for a fresh solve; repeating `true` leaves a held reach
    // alone.
    if (on && !useIK_) {
        heldSinceOn_ = false;
    }
    useIK_ = on;
}

// Without continuous solving, a target set after the solve does not move the held pose until the
// reach is switched off and on again.
void TailAnimator::SetIKTarget(Vector3 worldPoint) {
    if (!(std::isfinite(worldPoint.x) && std::isfinite(worldPoint.y) && std::isfinite(worldPoint.z))) {
        throw std::invalid_argument(
            fmt::format("tail animator on '{}': the target point must be finite", GetGameObject().Name()));
    }
    ikTarget_ = worldPoint;
}

void TailAnimator::SetSlithery(float amount) {
    slithery_ = CheckedAmount(*this, "slithery", amount, Unbounded);
}

void TailAnimator::SetSpringiness(float amount) {
    springiness_ = CheckedAmount(*this, "springiness", amount, Unbounded);
}

void TailAnimator::SetMaxStretching(float fraction) {
    maxStretching_ = CheckedAmount(*this, "maximum stretching", fraction, Unbounded);
}

void TailAnimator::SetStretchToTarget(float lengthsPerSecond) {
    stretchToTarget_ = CheckedAmount(*this, "stretch toward target", lengthsPerSecond, Unbounded);
}

void TailAnimator::SetIKBlend(float blend) {
    ikBlend_ = CheckedAmount(*this, "blend", blend, 1.0f);
}

void TailAnimator::SetIKContinuousSolve(bool on) {
    ikContinuousSolve_ = on;
}

const TailAnimator::BoneState& TailAnimator::At(int index) const {
    if (index < 0 || index >= BoneCount()) {
        throw std::out_of_range(fmt::format("tail animator on '{}' has {} bones, no bone {}",
                                            GetGameObject().Name(), bones_.size(), index));
    }
    return bones_[static_cast<std::size_t>(index)];
}

// Gives the position placed by the last LateUpdate, or the one SetUp recorded before that, and
// does not read the transform.
Vector3 TailAnimator::BonePosition(int index) const {
    return At(index).position;
}

Quaternion TailAnimator::BoneRotation(int index) const {
    return At(index).rotation;
}

Transform& TailAnimator::Bone(int index) const {
    const BoneState& b = At(index);
    // The index can be valid while the bone's object is already gone, so the reference is tested
    // before use.
    if (!b.object) {
        throw std::runtime_error(
            fmt::format("tail animator on '{}' lost bone {}", GetGameObject().Name(), index));
    }
    return b.object->GetTransform();
}

Transform& TailAnimator::TipBone() const {
    // Without bones the index is -1, which At rejects with an exception.
    return Bone(BoneCount() - 1);
}

}  // namespace Engine::Animation

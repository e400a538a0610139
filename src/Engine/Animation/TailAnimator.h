#pragma once
// A chain of bones (a tentacle, a tail) placed every frame after game movement: an idle travelling
// wave, a lag and a spring toward that animated pose, and a reach toward a point by inverse
// kinematics (FABRIK), blended over the animated pose.
//
// The chain hangs from this component's object (the anchor, which it never moves): bone 0 is a child
// of the anchor and bone i+1 a child of bone i; the last bone is the tip, where a weapon is held.
// Each bone's local position when the chain is set up is its rest segment from its parent. Bones
// carry unit local scale; the anchor's world scale is taken as uniform and scales the segments.
// Positions are world units, rates are per second of game time. Nothing is allocated per frame.
#include <span>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::Scene {
class GameObject;
}

namespace Engine::Animation {

class TailAnimator : public Scene::Component {
public:
    // Largest bend of the whole chain from the idle wave at slithery 1, in degrees; the wave's second,
    // perpendicular component is half as large.
    static constexpr float WaveDegrees = 30.0f;
    // Crests per second of the travelling wave, and the phase lag between neighbouring bones (radians).
    static constexpr float WaveFrequency = 0.6f;
    static constexpr float WavePhaseStep = 0.4f;
    // Spring frequency (radians per second) of a bone at slithery 0; slithery 1 slows the tip by
    // 1 + TipLag, so the tip trails the body most.
    static constexpr float FollowFrequency = 30.0f;
    static constexpr float TipLag = 4.0f;
    // How fast the reach fades in and out when inverse kinematics is switched (blend units per second),
    // so a strike never pops.
    static constexpr float IKFadeSpeed = 10.0f;
    static constexpr int IKIterations = 16;

    // Builds the chain as new child objects: one bone per length, each that far beyond its parent
    // along `localDirection` of the anchor. The chain must not have been set up yet.
    void CreateBones(std::span<const float> segmentLengths,
                     Scene::Vector3 localDirection = {0.0f, 0.0f, 1.0f});

    // An object built with its bones already in place adopts its line of first children.
    void Awake() override;
    // Fails when there is still no chain to animate.
    void Start() override;
    void LateUpdate() override;

    // Inverse kinematics toward IKTarget on or off.
    bool UseIK() const { return useIK_; }
    void SetUseIK(bool on);
    // The point the tip reaches for, world position.
    Scene::Vector3 IKTarget() const { return ikTarget_; }
    void SetIKTarget(Scene::Vector3 worldPoint);
    // 0: no wave and no lag; 1: full wave and a tip that trails the body; more exaggerates both.
    float Slithery() const { return slithery_; }
    void SetSlithery(float amount);
    // 0: bones ease onto their pose without overshoot; 1: they overshoot and wobble back.
    float Springiness() const { return springiness_; }
    void SetSpringiness(float amount);
    // Extra length the reach may add, as a fraction of the rest length: 0 keeps the chain rigid,
    // 1 lets it stretch to twice its length.
    float MaxStretching() const { return maxStretching_; }
    void SetMaxStretching(float fraction);
    // How fast the chain stretches toward a target beyond its reach, and relaxes again, in rest
    // lengths per second.
    float StretchToTarget() const { return stretchToTarget_; }
    void SetStretchToTarget(float lengthsPerSecond);
    // Share of the reach in the placed pose: 0 ignores the target, 1 follows the solution fully.
    float IKBlend() const { return ikBlend_; }
    void SetIKBlend(float blend);
    // On: solve every frame. Off: solve once when inverse kinematics is switched on, then hold that
    // pose relative to the anchor (at the stretch wanted at that moment, as no later frame grows it).
    bool IKContinuousSolve() const { return ikContinuousSolve_; }
    void SetIKContinuousSolve(bool on);

    int BoneCount() const { return static_cast<int>(bones_.size()); }
    // World placement of bone `index` as the last step left it (the rest pose before the first step).
    Scene::Vector3 BonePosition(int index) const;
    Scene::Quaternion BoneRotation(int index) const;
    Scene::Transform& Bone(int index) const;
    // The last bone, which holds the weapon.
    Scene::Transform& TipBone() const;
    // Sum of the rest segment lengths, in the anchor's local units.
    float RestLength() const { return restLength_; }

private:
    struct BoneState {
        Scene::Ref<Scene::GameObject> object;
        Scene::Vector3 restPosition;     // local, from the parent
        Scene::Quaternion restRotation;  // local
        Scene::Vector3 swayAxis;         // parent-local, perpendicular to the rest segment
        Scene::Vector3 liftAxis;         // parent-local, perpendicular to both
        float length = 0.0f;             // of the rest segment, local units
        Scene::Vector3 animated;         // world pose of the wave
        Scene::Quaternion animatedRotation;
        Scene::Vector3 simulated;  // world, lagging after the animated pose
        Scene::Vector3 velocity;
        Scene::Vector3 held;      // reach solution, anchor-local
        Scene::Vector3 solved;    // reach solution, world
        Scene::Vector3 position;  // placed, world
        Scene::Quaternion rotation;
    };

    void SetUp(std::span<Scene::Transform* const> chain);
    const BoneState& At(int index) const;
    void ReadAnchor();
    void Animate();
    void Simulate(float dt);
    void Reach(float dt);
    void Solve(float stretch);
    void Place();
    void Apply();

    bool useIK_ = false;
    Scene::Vector3 ikTarget_{0.0f};
    float slithery_ = 1.0f;
    float springiness_ = 0.0f;
    float maxStretching_ = 0.0f;
    float stretchToTarget_ = 0.0f;
    float ikBlend_ = 1.0f;
    bool ikContinuousSolve_ = true;

    std::vector<BoneState> bones_;
    float restLength_ = 0.0f;
    float phase_ = 0.0f;        // of the wave, radians in [0, 2 pi)
    float ikWeight_ = 0.0f;     // share of the reach now shown, fading toward IKBlend
    float stretch_ = 0.0f;      // extra length of the reach now, fraction of the rest length
    bool simulated_ = false;    // the lagging pose has been started from the animated one
    bool holding_ = false;      // a reach solution exists in `held`
    bool heldSinceOn_ = false;  // solved since inverse kinematics was last switched on
    Scene::Vector3 anchorPosition_{0.0f};
    Scene::Quaternion anchorRotation_ = Scene::IdentityRotation();
    float anchorScale_ = 1.0f;
};

}  // namespace Engine::Animation

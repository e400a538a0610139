/*
 * Turns one camera's view of the scene at one moment into batches of instances, ground shadows and
 * lights. Build empties the previous lists, then stores the eye, view direction and pixel scale
 * that DetailFor reads and prepares the sight lines and frustum. All of that must be in place
 * before looks, tubes and bursts are culled, given a level of detail and appended to the batch for
 * their pass and shape. Lights come last and are cut down to those nearest the focus.
 */
#include "Engine/Render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Render/Burst.h"
#include "Engine/Render/Frustum.h"
#include "Engine/Render/Outline.h"
#include "Engine/Render/PointLight.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Tint.h"
#include "Engine/Render/Tube.h"
#include "Engine/Scene/GameObject.h"

namespace Engine::Render {
namespace {

using Scene::Vector3;
using Scene::Vector4;

constexpr float Pi = std::numbers::pi_v<float>;

bool IsFlat(Shape s) {
    return s == Shape::Plane || s == Shape::Ring;
}

// A repeatable pseudo-random number in 0..1 for a seed.
float Hash(int seed) {
    unsigned int x = static_cast<unsigned int>(seed) * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    x = (x >> 22u) ^ x;
    // The low 24 bits fit a float exactly, and dividing by their maximum makes both 0 and 1
    // possible.
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// The nearest T at or above the object, if any.
template <class T>
const T* FindUp(const Scene::GameObject& obj) {
    for (const Scene::Transform* t = &obj.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* found = t->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// The tint and the outline that hold for a look on `obj`: the nearest of each at or above it,
// found in one walk up.
struct Marks {
    const Tint* tint = nullptr;
    const Outline* outline = nullptr;
};
Marks FindMarks(const Scene::GameObject& obj) {
    Marks marks;
    // A mark once found is not replaced on the way up, so the nearest wins; tint and outline may
    // come from different ancestors.
    for (const Scene::Transform* t = &obj.GetTransform(); t != nullptr; t = t->Parent()) {
        const Scene::GameObject& up = t->GetGameObject();
        if (marks.tint == nullptr) {
            marks.tint = up.GetComponent<Tint>();
        }
        if (marks.outline == nullptr) {
            marks.outline = up.GetComponent<Outline>();
        }
    }
    return marks;
}

// `model` grown by `width` world units on every side about its centre; a capsule's `stretch`
// (in mesh units) is matched so its caps grow by the same width.
glm::mat4 Grown(glm::mat4 model, float& stretch, float width) {
    // World half height with the caps, taken before the loop rescales the axis it is measured on.
    const float halfY = (0.5f + stretch) * glm::length(Vector3(model[1]));
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(Vector3(model[axis]));
        // An axis spans the full size, so it gains the width twice: length 2 with width 0.1 is
        // scaled by 1.1.
        model[axis] *= (length + 2.0f * width) / length;
    }
    if (stretch > 0.0f) {
        // Solves (0.5 + stretch) * new y length = halfY + width. Stretch 0.5, y length 1 and width
        // 0.1 give halfY 1 and a new length of 1.2, so stretch drops to about 0.417 and the half
        // height is 1.1.
        stretch = std::max((halfY + width) / glm::length(Vector3(model[1])) - 0.5f, 0.0f);
    }
    return model;
}

}  // namespace

std::size_t DrawList::Count(Pass pass, Shape shape) const {
    std::size_t n = 0;
    for (const auto& batch : batches_[pass][static_cast<std::size_t>(shape)]) {
        n += batch.size();
    }
    return n;
}

int DrawList::DetailFor(Vector3 center, float radius) const {
    const float depth = glm::dot(center - eye_, forward_);
    if (depth <= radius) {
        return Primitive::DetailLevels - 1;  // the camera is inside or right at it
    }
    const float pixels = radius * pixelsPerUnit_ / depth;
    int detail = 0;
    // Climbs one level per threshold reached: at 935 pixels per unit, a radius of 0.5 at depth 10
    // covers about 47 pixels, past 8 but short of 48, so level 1.
    while (detail < Primitive::DetailLevels - 1 && pixels >= DetailPixels[detail]) {
        ++detail;
    }
    return detail;
}

Vector3 DrawList::PoseOffset(const Scene::GameObject& obj, float time) {
    const Animation::Animator* animator = FindUp<Animation::Animator>(obj);
    // Only the nearest animator counts: if it is inactive there is no pose, even with an active
    // one higher up.
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        return Vector3(0.0f);
    }
    Vector3 offset(0.0f);
    if (animator->GetBool("isWalking")) {
        // Neighbours step out of time with each other.
        const float phase = Hash(animator->GetGameObject().GetInstanceID()) * Pi;
        // A phase of 0 to Pi spans one whole period of |sin|. It comes from the animator's object,
        // so all looks under one animator bob together.
        offset.y += BobHeight * std::fabs(std::sin(time * BobStepsPerSecond * Pi + phase));
    }
    if (animator->GetBool("isAttacking")) {
        const float since = time - animator->ChangedAt("isAttacking");
        // The lunge is half a sine wave: 0 at the start, the full 0.45 units at 0.175 seconds and
        // 0 again at the end, so nothing jumps.
        if (since >= 0.0f && since < LungeSeconds) {
            Vector3 forward = animator->GetTransform().Forward();
            forward.y = 0.0f;
            // A forward axis pointing straight up or down leaves no horizontal direction to
            // normalise.
            if (glm::length(forward) > 1e-4f) {
                offset += glm::normalize(forward) * (LungeDistance * std::sin(Pi * since / LungeSeconds));
            }
        }
    }
    return offset;
}

void DrawList::Build(const Scene::Scene& scene, const Camera& camera, float time, const Options& options) {
    for (auto& pass : batches_) {
        for (auto& shape : pass) {
            for (auto& batch : shape) {
                batch.clear();
            }
        }
    }
    shadows_.clear();
    lights_.clear();
    drawn_ = 0;
    culled_ = 0;
    faded_ = 0;

    const Ray view{camera.GetTransform().Position(), camera.GetTransform().Forward()};
    eye_ = view.origin;
    forward_ = view.direction;
    // Half the screen height over the tangent of half the field of view: 1080 pixels at 60 degrees
    // and detail scale 1 give about 935. The clamp keeps the tangent above zero and finite.
    pixelsPerUnit_ = options.detailScale * static_cast<float>(Screen::height) /
                     (2.0f * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f)) * 0.5f));
    focus_ = view.origin;
    // A nearly level view would meet the ground extremely far away, so it keeps the eye as focus,
    // as do level and rising views. From 10 units up with direction y -0.5, the focus is 20 units
    // along the ray.
    if (view.direction.y < -1e-3f) {
        focus_ = view.GetPoint((options.groundHeight - view.origin.y) / view.direction.y);
    }

    // Must come before the looks, since AddLook asks it whether each visible one fades.
    sight_.Build(scene, view.origin);
    const Frustum frustum(camera.ViewProjectionMatrix());
    for (const Look* look : scene.All<Look>()) {
        if (look->IsActiveAndEnabled()) {
            AddLook(*look, time, frustum, options);
        }
    }
    for (const Tube* tube : scene.All<Tube>()) {
        if (tube->enabled && tube->IsActiveAndEnabled()) {
            AddTube(*tube, frustum);
        }
    }
    AddBursts(scene, time, frustum);
    AddLights(scene, time, options);
}

void DrawList::AddLook(const Look& look, float time, const Frustum& frustum, const Options& options) {
    const Scene::GameObject& obj = look.GetGameObject();
    glm::mat4 world = obj.GetTransform().LocalToWorldMatrix();
    const Vector3 pose = PoseOffset(obj, time);
    if (pose != Vector3(0.0f)) {
        world = glm::translate(glm::mat4(1.0f), pose) * world;
    }

    // A degenerate size would leave no normals to light with.
    Vector3 size = glm::max(glm::abs(look.size), Vector3(1e-4f));
    float stretch = 0.0f;
    if (look.shape == Shape::Capsule) {
        // The y size becomes the diameter, and stretch pushes the caps apart to make up the rest.
        // Size (1, 2, 1) gives radius 0.5, stretch 0.5 and y size 1; a height below the diameter
        // gives stretch 0.
        const float radius = 0.5f * std::min(size.x, size.z);
        stretch = std::max(size.y * 0.5f - radius, 0.0f) / (2.0f * radius);
        size.y = 2.0f * radius;
    } else if (IsFlat(look.shape)) {
        size.y = 1.0f;
    }
    const glm::mat4 model = glm::scale(glm::translate(world, look.offset), size);

    const Vector3 c0(model[0]);
    const Vector3 c1(model[1]);
    const Vector3 c2(model[2]);
    const float halfY = IsFlat(look.shape) ? 0.0f : 0.5f + stretch;
    const Vector3 center(model[3]);
    // The sum of the half axes bounds the shape whatever the transform's shear.
    const float radius = 0.5f * glm::length(c0) + halfY * glm::length(c1) + 0.5f * glm::length(c2);
    if (!frustum.IntersectsSphere(center, radius)) {
        ++culled_;
        return;
    }
    ++drawn_;

    Vector4 color = look.color;
    if (sight_.Fades(look)) {
        color.a *= SightLines::FadedAlpha;
        ++faded_;
    }
    // Chosen after the fade, which lowers alpha and can move an opaque look to the transparent
    // pass, where it gets no outline. The tint below leaves alpha alone.
    const Pass pass = color.a < 0.999f ? Transparent : Opaque;
    // The largest half axis, not the loose bound: how big the shape looks.
    const float apparent =
        std::max({0.5f * glm::length(c0), halfY * glm::length(c1), 0.5f * glm::length(c2)});
    const int detail = DetailFor(center, apparent);
    bool emissive = look.emissive;
    const Marks marks = FindMarks(obj);
    if (marks.tint != nullptr && marks.tint->amount > 0.0f) {
        const float a = std::clamp(marks.tint->amount, 0.0f, 1.0f);
        color = Vector4(glm::mix(Vector3(color), marks.tint->color, a), color.a);
        emissive = emissive || a >= 0.5f;
    }
    BatchFor(pass, look.shape, detail)
        .push_back(Instance{model, color, Vector4(emissive ? 1.0f : 0.0f, stretch, look.innerRadius, 0.0f)});
    if (marks.outline != nullptr && pass == Opaque && !IsFlat(look.shape)) {
        float grownStretch = stretch;
        const glm::mat4 grown = Grown(model, grownStretch, marks.outline->width);
        BatchFor(Outlines, look.shape, detail)
            .push_back(Instance{grown, Vector4(marks.outline->color, 1.0f),
                                Vector4(1.0f, grownStretch, look.innerRadius, 0.0f)});
    }

    if (look.castsShadow && !IsFlat(look.shape)) {
        // Half size of the world-aligned box around the shape: y gives its lowest point, x and z
        // the footprint of the shadow.
        const Vector3 extent = 0.5f * glm::abs(c0) + halfY * glm::abs(c1) + 0.5f * glm::abs(c2);
        const float height = std::max(center.y - extent.y - options.groundHeight, 0.0f);
        // Weakens linearly with the gap below the shape: 0.3375 at 1 unit, and no shadow from 4
        // units up.
        const float alpha = 0.45f * std::clamp(1.0f - height / 4.0f, 0.0f, 1.0f);
        if (alpha > 0.0f) {
            // A little wider than the footprint, and never a sliver under a thin wall.
            const float rx = 1.15f * extent.x + 0.1f;
            const float rz = 1.15f * extent.z + 0.1f;
            shadows_.push_back(Shadow{Vector4(center.x, options.groundHeight + 0.02f, center.z, rx),
                                      Vector4(alpha, rz, 0.0f, 0.0f)});
        }
    }
}

void DrawList::AddTube(const Tube& tube, const Frustum& frustum) {
    const Animation::TailAnimator* chain = tube.chain.Get();
    if (chain == nullptr || chain->BoneCount() == 0) {
        return;
    }
    const int bones = chain->BoneCount();
    Vector3 from = chain->GetTransform().Position();
    Vector3 low = from;
    Vector3 high = from;
    for (int i = 0; i < bones; ++i) {
        low = glm::min(low, chain->BonePosition(i));
        high = glm::max(high, chain->BonePosition(i));
    }
    if (!frustum.IntersectsSphere(0.5f * (low + high), 0.5f * glm::length(high - low) + tube.rootRadius)) {
        ++culled_;
        return;
    }
    ++drawn_;
    const Pass pass = tube.color.a < 0.999f ? Transparent : Opaque;
    // One capsule per segment with its cap centres on the two bones, so neighbours overlap in a
    // rounded joint and the whole reads as one bending, tapering tube.
    for (int i = 0; i < bones; ++i) {
        const Vector3 to = chain->BonePosition(i);
        const float t = bones > 1 ? static_cast<float>(i) / static_cast<float>(bones - 1) : 0.0f;
        // Tapers from rootRadius at the first bone to tipRadius at the last; a lone bone takes
        // rootRadius. The floor keeps the division by r finite.
        const float r = std::max(glm::mix(tube.rootRadius, tube.tipRadius, t), 1e-3f);
        const Vector3 along = to - from;
        const float length = glm::length(along);
        // Two bones in the same place give no direction, so world up stands in and the capsule
        // shrinks to a ball.
        const Vector3 y = length > 1e-5f ? along / length : Vector3(0.0f, 1.0f, 0.0f);
        // The helper axis must not be parallel to the segment, or the cross product would vanish
        // and could not be normalised.
        const Vector3 side = std::fabs(y.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
        const Vector3 x = glm::normalize(glm::cross(side, y));
        const Vector3 z = glm::cross(x, y);
        const float d = 2.0f * r;
        glm::mat4 model(1.0f);
        model[0] = glm::vec4(x * d, 0.0f);
        model[1] = glm::vec4(y * d, 0.0f);
        model[2] = glm::vec4(z * d, 0.0f);
        model[3] = glm::vec4(0.5f * (from + to), 1.0f);
        // From (0.5 + stretch) * 2r = length / 2 + r: length 1 with r 0.25 gives stretch 1 and a
        // half height of 0.75.
        const float stretch = length / (4.0f * r);
        BatchFor(pass, Shape::Capsule, DetailFor(Vector3(model[3]), 0.5f * length + r))
            .push_back(Instance{model, tube.color, Vector4(0.0f, stretch, 0.0f, 0.0f)});
        from = to;
    }
}

void DrawList::AddBursts(const Scene::Scene& scene, float time, const Frustum& frustum) {
    for (const Burst* burst : scene.All<Burst>()) {
        if (!burst->IsActiveAndEnabled()) {
            continue;
        }
        const float p = burst->Progress(time);
        // A burst that is over may still be active when destroyWhenDone is off.
        if (p >= 1.0f) {
            continue;
        }
        const Vector3 center = burst->GetTransform().Position();
        const float r = std::max(burst->radius, 1e-3f);
        // Twice the radius also covers the sparks, whose centres travel up to 1.7 radii.
        if (!frustum.IntersectsSphere(center, r * 2.0f)) {
            ++culled_;
            continue;
        }
        ++drawn_;
        // Growth is fast at first and then eases out: halfway through, grow is 0.75, fade 0.25 and
        // the sphere 0.825 of the radius.
        const float grow = 1.0f - (1.0f - p) * (1.0f - p);
        const float fade = (1.0f - p) * (1.0f - p);
        const Vector4 flash(Vector3(burst->color), burst->color.a * fade);
        const float sphere = r * (0.3f + 0.7f * grow);
        BatchFor(Additive, Shape::Sphere, DetailFor(center, sphere))
            .push_back(Instance{glm::scale(glm::translate(glm::mat4(1.0f), center), Vector3(sphere * 2.0f)),
                                flash, Vector4(1.0f, 0.0f, 0.8f, 0.0f)});
        // Sparks fly out over the upper half and shrink as they go.
        const int seed = burst->GetGameObject().GetInstanceID() * 131;
        auto& boxes = BatchFor(Additive, Shape::Box, 0);
        for (int k = 0; k < burst->sparks; ++k) {
            // Each spark has two seeds made from the object's id and k alone, so its direction
            // holds from frame to frame.
            const float yaw = 2.0f * Pi * Hash(seed + k * 2);
            const float lift = 0.15f + 0.85f * Hash(seed + k * 2 + 1);
            const Vector3 dir(std::cos(yaw) * (1.0f - lift * 0.5f), lift,
                              std::sin(yaw) * (1.0f - lift * 0.5f));
            // Normalising puts all sparks at one distance from the centre; lift is at least 0.15,
            // so none flies level or down.
            const Vector3 at = center + glm::normalize(dir) * (r * 1.7f * grow);
            const float s = r * 0.16f * (1.0f - p);
            const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), at), Vector3(s));
            boxes.push_back(Instance{m, Vector4(glm::min(Vector3(burst->color) * 1.3f, Vector3(1.0f)), fade),
                                     Vector4(1.0f, 0.0f, 0.8f, 0.0f)});
        }
    }
}

void DrawList::AddLights(const Scene::Scene& scene, float time, const Options& options) {
    for (const PointLight* light : scene.All<PointLight>()) {
        if (!light->IsActiveAndEnabled() || light->range <= 0.0f) {
            continue;
        }
        const float intensity = light->IntensityAt(time);
        if (intensity <= 0.0f) {
            continue;
        }
        lights_.push_back(Light{Vector4(light->GetTransform().TransformPoint(light->offset), light->range),
                                Vector4(light->color * intensity, 1.0f)});
    }
    const std::size_t keep = static_cast<std::size_t>(std::max(options.maxLights, 0));
    if (lights_.size() > keep) {
        // The nearest lights to what the camera looks at are the ones the picture shows.
        const Vector3 f = focus_;
        // Compares distances to the edge of each light's range: a light 10 units away with range 8
        // scores 2 and beats one 5 units away with range 1, which scores 4.
        auto nearer = [f](const Light& a, const Light& b) {
            return glm::distance(Vector3(a.positionRange), f) - a.positionRange.w <
                   glm::distance(Vector3(b.positionRange), f) - b.positionRange.w;
        };
        // Moves the nearest lights to the front without sorting them, so the order of those kept
        // is unspecified.
        std::nth_element(lights_.begin(), lights_.begin() + static_cast<std::ptrdiff_t>(keep), lights_.end(),
                         nearer);
        lights_.resize(keep);
    }
}

}  // namespace Engine::Render

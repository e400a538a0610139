/*
 * Decides which looks fade because they stand in front of something that must stay visible from an
 * eye point. Build collects segments for each enabled KeepInView: five from the eye to its body,
 * and one through each solid look it carries. Fades then maps those segments into the space of an
 * object's boxes, where each box is the unit cube, and tests for a crossing. Build has to run
 * again whenever the eye or the scene moves, since Fades reuses both the segments and its last
 * answer.
 */
#include "Engine/Render/SightLines.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/KeepInView.h"
#include "Engine/Scene/GameObject.h"

namespace Engine::Render {
namespace {

using Scene::Vector3;

constexpr float SideInset = 0.8f;  // of the half width: inside the outline

bool IsFlat(Shape s) {
    return s == Shape::Plane || s == Shape::Ring;
}

// Whether a to b, in the unit cube's space, passes through the cube: the slab test.
bool SegmentInUnitBox(Vector3 a, Vector3 b) {
    // Share of the segment, from 0 at a to 1 at b, that lies inside every slab tested so far. From
    // z = -2 to z = 2 through the middle it shrinks to 0.375..0.625, a hit; starting at 0..1 keeps
    // a box beyond b from counting.
    float enter = 0.0f;
    float leave = 1.0f;
    const Vector3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this slab, the division below would blow up; the segment is either within it
        // all along or misses the cube.
        if (std::fabs(d[axis]) < 1e-7f) {
            if (std::fabs(a[axis]) > 0.5f) {
                return false;
            }
            continue;
        }
        float t0 = (-0.5f - a[axis]) / d[axis];
        float t1 = (0.5f - a[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// Whether any segment, in the world, passes through the box that `toBox` maps onto the unit cube.
bool AnyInBox(const glm::mat4& toBox, std::span<const SightLines::Segment> segments) {
    return std::any_of(segments.begin(), segments.end(), [&toBox](const SightLines::Segment& s) {
        return SegmentInUnitBox(Vector3(toBox * glm::vec4(s.from, 1.0f)),
                                Vector3(toBox * glm::vec4(s.to, 1.0f)));
    });
}

}  // namespace

std::array<SightLines::Segment, SightLines::BodyPoints> SightLines::ToBody(Vector3 eye, Vector3 feet,
                                                                           float radius, float height) {
    Vector3 across(feet.z - eye.z, 0.0f, eye.x - feet.x);  // square to the view, along the ground
    // Zero when the eye is straight above or below the feet, where normalizing would give NaN, so
    // the x axis stands in.
    const float length = glm::length(across);
    across = length > 1e-4f ? across / length : Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 middle = feet + up * (0.5f * height);
    const Vector3 side = across * (radius * SideInset);
    return {Segment{eye, feet + up * (0.15f * height)}, Segment{eye, middle},
            Segment{eye, feet + up * (0.9f * height)}, Segment{eye, middle - side},
            Segment{eye, middle + side}};
}

glm::mat4 SightLines::BoxOf(const Look& look) {
    const glm::mat4 world = look.GetGameObject().GetTransform().LocalToWorldMatrix();
    // The floor on size keeps a zero-thickness look from making a matrix that cannot be inverted.
    return glm::scale(glm::translate(world, look.offset), glm::max(glm::abs(look.size), Vector3(1e-4f)));
}

bool SightLines::Crosses(const Look& look, std::span<const Segment> segments) {
    if (IsFlat(look.shape) || segments.empty()) {
        return false;
    }
    return AnyInBox(glm::inverse(BoxOf(look)), segments);
}

void SightLines::Build(const Scene::Scene& scene, Vector3 eye) {
    decided_ = nullptr;
    toBodies_.clear();
    held_.clear();
    for (const KeepInView* kept : scene.All<KeepInView>()) {
        if (!kept->IsActiveAndEnabled()) {
            continue;
        }
        const auto lines = ToBody(eye, kept->GetTransform().Position(), kept->radius, kept->height);
        toBodies_.insert(toBodies_.end(), lines.begin(), lines.end());
        scratch_.clear();
        kept->GetGameObject().GetComponentsInChildren<Look>(scratch_);
        for (const Look* look : scratch_) {
            if (!look->IsActiveAndEnabled() || IsFlat(look->shape)) {
                continue;
            }
            const glm::mat4 box = BoxOf(*look);
            int longest = 0;
            // The matrix columns are the box's edges in world space, so the longest column gives
            // the line along a carried look, such as a pole.
            for (int axis = 1; axis < 3; ++axis) {
                if (glm::length(Vector3(box[axis])) > glm::length(Vector3(box[longest]))) {
                    longest = axis;
                }
            }
            const Vector3 centre(box[3]);
            const Vector3 half = 0.5f * Vector3(box[longest]);
            held_.push_back(Segment{centre - half, centre + half});
        }
    }
}

bool SightLines::Fades(const Look& look) const {
    // held_ is filled only after toBodies_, so an empty toBodies_ means there is nothing to test
    // at all.
    if (!look.fadesWhenCovering || toBodies_.empty()) {
        return false;
    }
    const Scene::GameObject& obj = look.GetGameObject();
    // Looks of one object share one answer, so its fading parts change together and the boxes are
    // tested once while they are asked about in a row.
    if (&obj == decided_) {
        return decidedFades_;
    }
    decided_ = &obj;
    decidedFades_ = false;
    for (const auto& component : obj.Components()) {
        const auto* part = dynamic_cast<const Look*>(component.get());
        if (part == nullptr || !part->fadesWhenCovering || !part->IsActiveAndEnabled() ||
            IsFlat(part->shape)) {
            continue;
        }
        const glm::mat4 toBox = glm::inverse(BoxOf(*part));
        if (AnyInBox(toBox, toBodies_) || AnyInBox(toBox, held_)) {
            decidedFades_ = true;
            break;
        }
    }
    return decidedFades_;
}

}  // namespace Engine::Render

/*
 * Generates the vertices and triangle indices of the unit shapes. Primitive::Build clamps the
 * detail level, hands a MeshBuilder to the generator for the chosen shape and returns the filled
 * mesh. The generators may name corners in either direction, because MeshBuilder drops degenerate
 * triangles and turns the rest outward by their normals. That test goes through
 * Primitive::Displaced, whose arithmetic the lit vertex shader repeats, so the two must change
 * together.
 */
#include "Engine/Render/Primitive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Render {
namespace {

using Scene::Vector2;
using Scene::Vector3;
using Vertex = Primitive::Vertex;

// Segments around the vertical axis by detail level. A cylinder adds 8 vertices per slice and 2
// centres, so level 0 has 50 and level 3 has 194.
constexpr int SlicesByDetail[Primitive::DetailLevels] = {6, 8, 14, 24};
constexpr int StacksByDetail[Primitive::DetailLevels] = {4, 6, 10,
                                                         16};  // even, so a capsule splits at a ring
constexpr float Pi = std::numbers::pi_v<float>;

class MeshBuilder {
public:
    // Indexes the tables directly, so detail must already lie in 0..DetailLevels - 1; Build clamps
    // it.
    MeshBuilder(Primitive& mesh, int detail)
        : slices(SlicesByDetail[detail]), stacks(StacksByDetail[detail]), mesh_(mesh) {}

    const int slices;
    const int stacks;

    // Normalises the normal, so callers may pass one of any length but zero. Returned indices stay
    // valid because vertices are only appended.
    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 tag = Vector2(0.0f)) {
        mesh_.vertices.push_back(Vertex{p, glm::normalize(n), tag});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }

    // Adds the triangle wound outward, judged by its vertex normals at the displaced positions
    // (capsule halves and ring edges coincide before displacement).
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vertex& va = mesh_.vertices[a];
        const Vertex& vb = mesh_.vertices[b];
        const Vertex& vc = mesh_.vertices[c];
        // A shift and ratio of 0.5 give area to the capsule's wall and the ring's band, which
        // would otherwise measure zero and be dropped below.
        const Vector3 pa = Primitive::Displaced(va, 0.5f, 0.5f);
        const Vector3 face =
            glm::cross(Primitive::Displaced(vb, 0.5f, 0.5f) - pa, Primitive::Displaced(vc, 0.5f, 0.5f) - pa);
        if (glm::dot(face, face) < 1e-12f) {
            return;  // a sliver at a pole: nothing to draw
        }
        // A face pointing against the sum of its normals is wound inward; swapping two corners
        // reverses it.
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) {
            std::swap(b, c);
        }
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // Corners must follow the outline, in either direction, because the split runs along the
    // diagonal a-c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Primitive& mesh_;
};

Vector3 OnCircle(float angle, float radius, float y) {
    return Vector3(std::cos(angle) * radius, y, std::sin(angle) * radius);
}

// Gives the six faces four corners of their own, 24 vertices in all, because a shared corner could
// hold just one normal and would blur the edges.
void BuildBox(MeshBuilder& b) {
    const Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 c = n * 0.5f;
            b.Quad(b.Add(c - u - v, n), b.Add(c + u - v, n), b.Add(c + u + v, n), b.Add(c - u + v, n));
        }
    }
}

// Rings of a sphere of radius 0.5 from the top pole down; a capsule gets the equator twice,
// once for each half.
void BuildSphere(MeshBuilder& b, bool capsule) {
    const int slices = b.slices;
    const int stacks = b.stacks;
    std::vector<std::vector<std::uint32_t>> rings;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = Pi * static_cast<float>(i) / stacks;
        // With 16 stacks a capsule has 18 rings: 0 to 8 tagged +1, then 8 again to 16 tagged -1.
        const int copies = (capsule && i == stacks / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float half = !capsule                                             ? 0.0f
                               : (i < stacks / 2 || (i == stacks / 2 && copy == 0)) ? 1.0f
                                                                                    : -1.0f;
            std::vector<std::uint32_t> ring;
            // Repeats the first point at j == slices, so the quads below can use j + 1 without
            // wrapping.
            for (int j = 0; j <= slices; ++j) {
                const float theta = 2.0f * Pi * static_cast<float>(j) / slices;
                const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                                std::sin(phi) * std::sin(theta));
                ring.push_back(b.Add(n * 0.5f, n, Vector2(half, 0.0f)));
            }
            rings.push_back(std::move(ring));
        }
    }
    // In a capsule this also joins the two equator copies, whose quads become the straight wall
    // once the halves move apart.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int j = 0; j < slices; ++j) {
            b.Quad(rings[r][j], rings[r][j + 1], rings[r + 1][j + 1], rings[r + 1][j]);
        }
    }
}

// Rim points are added separately for the side and the caps, since their normals differ there and
// the edge must look sharp.
void BuildCylinder(MeshBuilder& b) {
    const int slices = b.slices;
    const std::uint32_t top = b.Add(Vector3(0, 0.5f, 0), Vector3(0, 1, 0));
    const std::uint32_t bottom = b.Add(Vector3(0, -0.5f, 0), Vector3(0, -1, 0));
    for (int j = 0; j < slices; ++j) {
        const float a0 = 2.0f * Pi * static_cast<float>(j) / slices;
        const float a1 = 2.0f * Pi * static_cast<float>(j + 1) / slices;
        const Vector3 n0 = OnCircle(a0, 1.0f, 0.0f);
        const Vector3 n1 = OnCircle(a1, 1.0f, 0.0f);
        b.Quad(b.Add(OnCircle(a0, 0.5f, 0.5f), n0), b.Add(OnCircle(a1, 0.5f, 0.5f), n1),
               b.Add(OnCircle(a1, 0.5f, -0.5f), n1), b.Add(OnCircle(a0, 0.5f, -0.5f), n0));
        b.Triangle(top, b.Add(OnCircle(a0, 0.5f, 0.5f), Vector3(0, 1, 0)),
                   b.Add(OnCircle(a1, 0.5f, 0.5f), Vector3(0, 1, 0)));
        b.Triangle(bottom, b.Add(OnCircle(a0, 0.5f, -0.5f), Vector3(0, -1, 0)),
                   b.Add(OnCircle(a1, 0.5f, -0.5f), Vector3(0, -1, 0)));
    }
}

void BuildCone(MeshBuilder& b) {
    const int slices = b.slices;
    const std::uint32_t bottom = b.Add(Vector3(0, -0.5f, 0), Vector3(0, -1, 0));
    // The side leans by the base radius (0.5) over the height (1).
    auto sideNormal = [](float angle) { return Vector3(std::cos(angle), 0.5f, std::sin(angle)); };
    for (int j = 0; j < slices; ++j) {
        const float a0 = 2.0f * Pi * static_cast<float>(j) / slices;
        const float a1 = 2.0f * Pi * static_cast<float>(j + 1) / slices;
        // One apex per slice, with the normal of the slice's middle, since a single shared tip
        // could not face all the way round.
        const std::uint32_t apex = b.Add(Vector3(0, 0.5f, 0), sideNormal((a0 + a1) * 0.5f));
        b.Triangle(apex, b.Add(OnCircle(a0, 0.5f, -0.5f), sideNormal(a0)),
                   b.Add(OnCircle(a1, 0.5f, -0.5f), sideNormal(a1)));
        b.Triangle(bottom, b.Add(OnCircle(a0, 0.5f, -0.5f), Vector3(0, -1, 0)),
                   b.Add(OnCircle(a1, 0.5f, -0.5f), Vector3(0, -1, 0)));
    }
}

void BuildPlane(MeshBuilder& b) {
    const Vector3 up(0, 1, 0);
    b.Quad(b.Add(Vector3(-0.5f, 0, -0.5f), up), b.Add(Vector3(0.5f, 0, -0.5f), up),
           b.Add(Vector3(0.5f, 0, 0.5f), up), b.Add(Vector3(-0.5f, 0, 0.5f), up));
}

// Takes 2 * slices steps of Pi / slices, a full turn; 24 slices give 48 segments. Both edges start
// at radius 0.5 and differ just in the tag.
void BuildRing(MeshBuilder& b) {
    const int slices = b.slices;
    const Vector3 up(0, 1, 0);
    for (int j = 0; j < slices * 2; ++j) {
        const float a0 = Pi * static_cast<float>(j) / slices;
        const float a1 = Pi * static_cast<float>(j + 1) / slices;
        b.Quad(b.Add(OnCircle(a0, 0.5f, 0), up), b.Add(OnCircle(a1, 0.5f, 0), up),
               b.Add(OnCircle(a1, 0.5f, 0), up, Vector2(0, 1)),
               b.Add(OnCircle(a0, 0.5f, 0), up, Vector2(0, 1)));
    }
}

}  // namespace

// With innerRatio 0.6 a tagged inner vertex gets pull 1 + 1 * (0.6 - 1) = 0.6, so x 0.5 becomes
// 0.3; an untagged one gets 1 and stays.
Scene::Vector3 Primitive::Displaced(const Vertex& v, float capShift, float innerRatio) {
    Vector3 p = v.position;
    p.y += v.tag.x * capShift;
    const float pull = 1.0f + v.tag.y * (innerRatio - 1.0f);
    p.x *= pull;
    p.z *= pull;
    return p;
}

// Out-of-range levels are clamped: -1 gives 0 and 9 gives 3. A shape value outside the cases
// returns an empty mesh.
Primitive Primitive::Build(Shape shape, int detail) {
    Primitive mesh;
    MeshBuilder b(mesh, std::clamp(detail, 0, DetailLevels - 1));
    switch (shape) {
        case Shape::Box:
            BuildBox(b);
            break;
        case Shape::Sphere:
            BuildSphere(b, false);
            break;
        case Shape::Capsule:
            BuildSphere(b, true);
            break;
        case Shape::Cylinder:
            BuildCylinder(b);
            break;
        case Shape::Cone:
            BuildCone(b);
            break;
        case Shape::Plane:
            BuildPlane(b);
            break;
        case Shape::Ring:
            BuildRing(b);
            break;
    }
    return mesh;
}

}  // namespace Engine::Render

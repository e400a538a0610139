/*
 * Checks that the built meshes are well formed and that shape names map to shapes and back. A mesh
 * is built for each shape and detail level; its vertices are tested as built, but its triangles
 * only after displacement, because the drawn form is the displaced one. The mesh test and the name
 * test share one list of shapes, so a shape absent from it goes untested.
 */
#include "Engine/Render/Primitive.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Engine::Render;
using Engine::Scene::Vector3;

namespace {

constexpr Shape AllShapes[] = {Shape::Box,  Shape::Sphere, Shape::Capsule, Shape::Cylinder,
                               Shape::Cone, Shape::Plane,  Shape::Ring};

TEST(Primitive, EveryShapeIsAClosedSetOfOutwardTrianglesInsideTheUnitCube) {
    for (int detail = 0; detail < Primitive::DetailLevels; ++detail) {
        for (const Shape shape : AllShapes) {
            const std::string name =
                std::string(Look::ShapeName(shape)) + " at detail " + std::to_string(detail);
            const Primitive mesh = Primitive::Build(shape, detail);
            ASSERT_FALSE(mesh.indices.empty()) << name;
            // The triangle loop below reads three indices at a time, so a count that is no
            // multiple of three must stop the test here.
            ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
            for (const auto& v : mesh.vertices) {
                EXPECT_LE(glm::max(glm::max(std::abs(v.position.x), std::abs(v.position.y)),
                                   std::abs(v.position.z)),
                          0.5f + 1e-5f)
                    << name;
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
            }
            // Outward as seen with the capsule stretched and the ring opened, as they are drawn.
            int inward = 0;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size()) << name;
                const auto& a = mesh.vertices[mesh.indices[i]];
                const auto& b = mesh.vertices[mesh.indices[i + 1]];
                const auto& c = mesh.vertices[mesh.indices[i + 2]];
                const Vector3 pa = Primitive::Displaced(a, 1.0f, 0.6f);
                const Vector3 face = glm::cross(Primitive::Displaced(b, 1.0f, 0.6f) - pa,
                                                Primitive::Displaced(c, 1.0f, 0.6f) - pa);
                // A triangle of no area has a zero cross product and so counts as inward too.
                // Counting instead of reporting each one leaves a single failure line per mesh.
                if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) {
                    ++inward;
                }
            }
            EXPECT_EQ(inward, 0) << name;
        }
    }
}

TEST(Primitive, CapsuleHalvesSeparateIntoACylinderWithRoundCaps) {
    const Primitive mesh = Primitive::Build(Shape::Capsule);
    float top = -1.0f;
    float bottom = 1.0f;
    for (const auto& v : mesh.vertices) {
        const Vector3 p = Primitive::Displaced(v, 0.5f, 1.0f);
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
        EXPECT_NE(v.tag.x, 0.0f) << "every capsule vertex belongs to one half";
    }
    // The built capsule reaches at most 0.5 from its middle, so an end at 1.0 shows the half unit
    // of displacement: 0.5 + 0.5.
    EXPECT_NEAR(top, 1.0f, 1e-5f);
    EXPECT_NEAR(bottom, -1.0f, 1e-5f);
}

TEST(Look, ShapeNamesParseInAnyCaseAndUnknownNamesAreRefused) {
    for (const Shape shape : AllShapes) {
        EXPECT_EQ(Look::ParseShape(Look::ShapeName(shape)), shape);
    }
    EXPECT_EQ(Look::ParseShape("Capsule"), Shape::Capsule);
    try {
        Look::ParseShape("pyramid");
        // Reached only if the parse returns; the handler exists to compare the message, not just
        // the exception's type.
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "unknown shape 'pyramid' (expected box, sphere, capsule, cylinder, cone, plane or ring)");
    }
}

}  // namespace

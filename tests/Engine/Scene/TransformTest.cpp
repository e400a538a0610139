/*
 * Checks that the world placement a transform has kept is renewed when something it depends on
 * changes. The fixture builds one chain of three objects and a separate object to move part of it
 * under. The test applies its changes one after another to that same chain, so a change starts
 * from what the earlier ones left and their order matters. After a change, the leaf's world
 * position and rotation are compared with values multiplied up from the local ones.
 */
#include "Engine/Scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

using namespace Engine::Scene;

namespace {

// A chain root -> middle -> leaf whose world placement is read (and so kept) before each change; after
// the change every level must read what a fresh walk of the chain gives.
class TransformChain : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load([&](Scene& s) {
            root = &s.CreateObject("root").GetTransform();
            middle = &s.CreateObject("middle", root).GetTransform();
            leaf = &s.CreateObject("leaf", middle).GetTransform();
            other = &s.CreateObject("other").GetTransform();
        });
        root->SetLocalPosition(Vector3(1, 0, 0));
        middle->SetLocalPosition(Vector3(0, 2, 0));
        middle->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
        // Middle's quarter turn about up carries this (0, 0, 3) to (3, 0, 0), so the leaf starts
        // in the world at (1, 0, 0) + (0, 2, 0) + (3, 0, 0) = (4, 2, 0).
        leaf->SetLocalPosition(Vector3(0, 0, 3));
        other->SetLocalPosition(Vector3(10, 0, 0));
    }

    // The leaf's world position computed from the local values alone.
    static Vector3 Fresh(const Transform& t) {
        glm::mat4 m(1.0f);
        for (const Transform* p = &t; p != nullptr; p = p->Parent()) {
            // The walk goes upwards, so a parent's matrix is multiplied on from the left. Within
            // one level the scale acts first, then the rotation, then the translation.
            m = glm::translate(glm::mat4(1.0f), p->LocalPosition()) * glm::mat4_cast(p->LocalRotation()) *
                glm::scale(glm::mat4(1.0f), p->LocalScale()) * m;
        }
        return Vector3(m[3]);
    }

    Scene scene;
    Transform* root = nullptr;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformChain, KeptWorldPlacementFollowsEveryChangeAboveOrAtIt) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"root moved", [this] { root->SetPosition(Vector3(4, 0, 4)); }},
        {"root turned", [this] { root->SetRotation(glm::angleAxis(1.0f, Vector3(0, 1, 0))); }},
        {"root scaled", [this] { root->SetLocalScale(Vector3(2.0f)); }},
        {"middle moved in world space", [this] { middle->SetPosition(Vector3(0, 5, 0)); }},
        {"middle turned", [this] { middle->SetLocalRotation(IdentityRotation()); }},
        {"leaf moved", [this] { leaf->SetLocalPosition(Vector3(1, 1, 1)); }},
        {"middle re-parented, keeping its world placement", [this] { middle->SetParent(other, true); }},
        {"middle re-parented, keeping its local placement", [this] { middle->SetParent(root, false); }},
        {"middle made a root", [this] { middle->SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)leaf->Position();
        (void)leaf->Rotation();
        (void)middle->Position();
        change.apply();
        const Vector3 expected = Fresh(*leaf);
        const Vector3 got = leaf->Position();
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
        Quaternion rotation = IdentityRotation();
        for (const Transform* p = leaf; p != nullptr; p = p->Parent()) {
            rotation = p->LocalRotation() * rotation;
        }
        // A quaternion and its negative are the same turn, but a dot product of +1 asks for
        // matching signs too. The walk can leave scale out because the only one set is uniform.
        EXPECT_NEAR(glm::dot(leaf->Rotation(), rotation), 1.0f, 1e-5f);
    }
}

}  // namespace

/*
 * Checks ray queries, the character controller and rigid bodies against numbers worked out by hand
 * from small scenes. The fixture holds the Engine, and the static Physics calls find the objects
 * placed in it without being handed a world. Many rays start at the origin and run along +z, so an
 * expected distance is often the object's z less its half-size. The sums rest on default sizes, a
 * half-size of 0.5 for spheres and boxes, and on a ground at y = 0 that needs no collider.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/Colliders.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Rigidbody.h"

using namespace Platform;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    template <class C>
    C& Place(const char* name, glm::vec3 position) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().position(position);
        return o.AddComponent<C>();
    }

    // A ray from the origin along +z.
    static Ray Forward() { return Ray{glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f)}; }

    // GoogleTest builds a new fixture for each test, so objects left over from one test cannot be
    // hit in the next.
    Engine engine;
};

}  // namespace

TEST_F(PhysicsTest, RaycastAnswersTheNearestEnabledColliderOnAnActiveObject) {
    // The farther object is made first, so answering in order of creation would fail.
    auto& far = Place<SphereCollider>("far", {0.f, 0.f, 10.f});
    auto& near = Place<BoxCollider>("near", {0.f, 0.f, 5.f});

    auto hit = Physics::Raycast(Forward(), 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &near);
    EXPECT_EQ(hit->sceneObject(), &near.sceneObject());
    // The front face is at 5 - 0.5 = 4.5, and its normal points back towards the ray's origin.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);

    near.enabled(false);
    hit = Physics::Raycast(Forward(), 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &far);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);

    near.enabled(true);
    // The collider is enabled again, but that is not enough while its object is inactive.
    near.sceneObject().SetActive(false);
    EXPECT_EQ(Physics::Raycast(Forward(), 100.f)->collider.get(), &far);

    far.sceneObject().Destroy();
    // Destroy is completed by the frame, so a step has to run before the collider is gone. The
    // near box is still inactive, which leaves nothing to hit.
    engine.Step();
    EXPECT_FALSE(Physics::Raycast(Forward(), 100.f));
}

TEST_F(PhysicsTest, MaxDistanceIsInclusiveAndLayerMaskFilters) {
    auto& sphere = Place<SphereCollider>("sphere", {0.f, 0.f, 10.f});
    // The surface is at 10 - 0.5 = 9.5: a limit of 9.4 falls short, and one of exactly 9.5 still
    // counts.
    EXPECT_FALSE(Physics::Raycast(Forward(), 9.4f));
    EXPECT_TRUE(Physics::Raycast(Forward(), 9.5f));
    EXPECT_TRUE(Physics::Raycast(Forward())) << "no limit by default";

    sphere.layer(3);
    // The mask has one bit for each layer. This one has every bit but that of layer 3; the next
    // has that bit alone.
    EXPECT_FALSE(Physics::Raycast(Forward(), 100.f, ~(1u << 3)));
    EXPECT_TRUE(Physics::Raycast(Forward(), 100.f, 1u << 3));
}

TEST_F(PhysicsTest, ShapesFollowPlacementRotationAndLossyScale) {
    // Each shape sits alone in front of the ray; the entry distance follows from its world size.
    SceneObject& parent = SceneObject::Create("parent");
    // The three factors differ, so the sphere's distance tells which one was used: 2 would give 9,
    // 3 gives 8.5 and 1 would give 9.5.
    parent.transform().localScale({2.f, 3.f, 1.f});

    {  // A sphere of local radius 0.5 under a parent scaled by up to 3: world radius 1.5.
        SceneObject& o = SceneObject::CreateChild(parent, "sphere");
        o.transform().position({0.f, 0.f, 10.f});
        o.AddComponent<SphereCollider>();
        EXPECT_NEAR(Physics::Raycast(Forward())->distance, 8.5f, 1e-4f);
        o.SetActive(false);
    }
    {  // A unit box turned 45 degrees about y shows its vertical edge, sqrt(0.5) nearer.
        auto& box = Place<BoxCollider>("box", {0.f, 0.f, 5.f});
        box.transform().rotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f)));
        EXPECT_NEAR(Physics::Raycast(Forward())->distance, 5.f - std::sqrt(0.5f), 1e-4f);
        // Left active, this box would stop the ray at about 4.29, ahead of the shapes that follow.
        box.sceneObject().SetActive(false);
    }
    {  // The centre is a local offset and scales too: 4 - 2 x 2 puts the box back on the ray.
        auto& box = Place<BoxCollider>("offset box", {4.f, 0.f, 5.f});
        box.center({-2.f, 0.f, 0.f});
        // Without scaling the offset, the box would be centred at x = 2 and reach from 1 to 3, so
        // the ray would miss it.
        box.transform().localScale({2.f, 1.f, 1.f});
        EXPECT_NEAR(Physics::Raycast(Forward())->distance, 4.5f, 1e-4f);
        box.sceneObject().SetActive(false);
    }
    {  // A capsule lying along z (turned from y): the ray meets its rounded end.
        auto& capsule = Place<CapsuleCollider>("capsule", {0.f, 0.f, 10.f});
        capsule.transform().rotation(glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
        // The height includes both rounded ends, so half of it, 2, is taken from 10.
        capsule.height(4.f);
        EXPECT_NEAR(Physics::Raycast(Forward())->distance, 8.f, 1e-4f);
        // Seen from the side, its body is met at the radius.
        Ray side{glm::vec3(-10.f, 0.f, 10.5f), glm::vec3(1.f, 0.f, 0.f)};
        // At z = 10.5 the ray meets the straight part, which runs from 8.5 to 11.5. The side is at
        // x = -0.5, so the distance from -10 is 9.5.
        auto hit = Physics::Raycast(side);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
        EXPECT_NEAR(hit->normal.x, -1.f, 1e-4f);
    }
}

TEST_F(PhysicsTest, ARayStartingInsideAColliderPassesThroughIt) {
    // The ray leaves this sphere at z = 2, but that way out is not reported as a hit.
    Place<SphereCollider>("around the origin", {0.f, 0.f, 0.f}).radius(2.f);
    auto& ahead = Place<SphereCollider>("ahead", {0.f, 0.f, 10.f});
    auto hit = Physics::Raycast(Forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &ahead);
}

TEST_F(PhysicsTest, DegenerateRaysHitNothing) {
    Place<SphereCollider>("sphere", {0.f, 0.f, 10.f});
    // A sphere lies ahead in all three queries, so an empty answer comes from the ray or the limit
    // being unusable.
    EXPECT_FALSE(Physics::Raycast(Ray{glm::vec3(0.f), glm::vec3(0.f)}));
    EXPECT_FALSE(Physics::Raycast(Ray{glm::vec3(0.f), glm::vec3(NAN)}));
    EXPECT_FALSE(Physics::Raycast(Forward(), -1.f));
    // A direction of any length measures distances in world units.
    auto hit = Physics::Raycast(Ray{glm::vec3(0.f), glm::vec3(0.f, 0.f, 7.f)});
    ASSERT_TRUE(hit);
    // Measured in multiples of the direction, this would be 9.5 / 7, about 1.36.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_EQ(Ray({glm::vec3(1.f), glm::vec3(0.f, 0.f, 7.f)}).GetPoint(2.f), glm::vec3(1.f, 1.f, 3.f));
}

TEST_F(PhysicsTest, CharacterControllerStandsOnTheGroundAndReportsItsVelocity) {
    auto& controller = Place<CharacterController>("avatar", {0.f, 3.f, 0.f});
    controller.center({0.f, 1.f, 0.f});  // capsule bottom at the object's position
    // Velocity is the distance moved divided by the frame's deltaTime, so a frame is run first and
    // its delta kept for the sums below.
    engine.Step();
    const float dt = engine.time().deltaTime;

    EXPECT_EQ(controller.Move({0.f, -1.f, 0.f}), CollisionFlags::None);
    EXPECT_FALSE(controller.isGrounded());
    EXPECT_NEAR(controller.velocity().y, -1.f / dt, 1e-2f);

    // The first move ended at y = 2, so only 2 of the 10 units asked for are possible before the
    // ground.
    EXPECT_EQ(controller.Move({0.f, -10.f, 0.f}), CollisionFlags::Below);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(controller.transform().position().y, 0.f, 1e-5f);
    EXPECT_NEAR(controller.velocity().y, -2.f / dt, 1e-2f) << "only the distance actually moved";

    // A purely sideways move keeps the controller grounded; the later lift of 0.5 ends that.
    controller.Move({1.f, 0.f, 0.f});
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(controller.velocity().x, 1.f / dt, 1e-2f);
    controller.Move({0.f, 0.5f, 0.f});
    EXPECT_FALSE(controller.isGrounded());

    // It is a capsule for queries too.
    auto hit = Physics::Raycast(Ray{glm::vec3(1.f, 1.5f, -5.f), glm::vec3(0.f, 0.f, 1.f)});
    // The moves left the object at (1, 0.5, 0), so the capsule's centre is at y = 1.5, level with
    // the ray, and its side is met at 5 - 0.5.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &controller);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsTest, RigidbodyFallsToTheGroundUnlessFrozenOrKinematic) {
    auto& falling = Place<Rigidbody>("falling", {0.f, 2.f, 0.f});
    auto& frozen = Place<Rigidbody>("frozen", {0.f, 2.f, 0.f});
    frozen.constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The upward 5 must have no effect on the frozen axis, while x stays free and covers 1 x 0.5 =
    // 0.5.
    frozen.velocity({1.f, 5.f, 0.f});
    auto& kinematic = Place<Rigidbody>("kinematic", {0.f, 2.f, 0.f});
    kinematic.isKinematic(true);
    kinematic.velocity({1.f, 0.f, 0.f});

    engine.StepSeconds(0.5);
    // At a gravity of about 9.8, half a second gives a drop of about 1.2 and a speed of about 4.9,
    // so both bounds leave room for stepwise integration.
    EXPECT_LT(falling.transform().position().y, 1.f);
    EXPECT_LT(falling.velocity().y, -4.f);
    EXPECT_NEAR(frozen.transform().position().y, 2.f, 1e-5f);
    EXPECT_NEAR(frozen.transform().position().x, 0.5f, 0.03f);
    EXPECT_EQ(kinematic.transform().position(), glm::vec3(0.f, 2.f, 0.f));

    // A fall of 2 units takes about 0.64 s at that gravity, so after 1.5 s in all the body must be
    // at rest on the ground.
    engine.StepSeconds(1.0);
    EXPECT_NEAR(falling.transform().position().y, 0.f, 1e-5f);
    EXPECT_EQ(falling.velocity().y, 0.f);
}

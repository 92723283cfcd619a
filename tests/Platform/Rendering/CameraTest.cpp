/*
 * Checks the camera's conversions between world, viewport, screen and rays, and which camera
 * counts as the main one. Known corner points are compared first; then points are sent through
 * pairs of conversions that must undo each other, with a turned camera in both projections. The z
 * of a viewport or screen point carries the distance in front of the camera, without which the way
 * back to the world would be ambiguous. The screen's resolution feeds into the results through the
 * aspect.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Screen.h"

using namespace Platform;

namespace {
// The tolerance is absolute and applies to each component. The values are printed because a
// failure is reported at this line, not at the caller's.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

Camera& MakeCamera(bool orthographic, const glm::vec3& position, const glm::vec3& euler) {
    auto& o = SceneObject::Create("camera");
    o.transform().position(position);
    o.transform().eulerAngles(euler);
    auto& cam = o.AddComponent<Camera>();
    cam.isMain(true);
    cam.orthographic(orthographic);
    return cam;
}
}  // namespace

TEST(CameraTest, ViewportFollowsTheFrustumWithBottomLeftOriginAndDistanceAsZ) {
    Engine engine;
    // The aspect is 1000 / 500 = 2. With a 90 degree view, the half height at distance 10 is 10
    // and the half width 20, so (20, 10, 10) is the top right corner.
    Screen::SetResolution(1000, 500);
    Camera& persp = MakeCamera(false, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
    persp.fieldOfView(90.f);  // at distance d the view is 2d high and 4d wide
    ExpectNear(persp.WorldToViewportPoint({0.f, 0.f, 10.f}), {0.5f, 0.5f, 10.f});
    ExpectNear(persp.WorldToViewportPoint({20.f, 10.f, 10.f}), {1.f, 1.f, 10.f});
    ExpectNear(persp.WorldToViewportPoint({-20.f, -10.f, 10.f}), {0.f, 0.f, 10.f});
    ExpectNear(persp.WorldToScreenPoint({20.f, 10.f, 10.f}), {1000.f, 500.f, 10.f});

    Camera& ortho = MakeCamera(true, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
    // The size is half the view's height: 5 up and 5 x 2 = 10 across. It is the same at depth 3
    // and 30.
    ortho.orthographicSize(5.f);
    ExpectNear(ortho.WorldToViewportPoint({10.f, 5.f, 3.f}), {1.f, 1.f, 3.f});
    ExpectNear(ortho.WorldToViewportPoint({-10.f, -5.f, 30.f}), {0.f, 0.f, 30.f});
    ExpectNear(ortho.ScreenToViewportPoint({250.f, 125.f, 7.f}), {0.25f, 0.25f, 7.f});
}

TEST(CameraTest, WorldScreenAndViewportRoundTripThroughTurnedCameras) {
    const glm::vec3 points[] = {{1.f, 2.f, 3.f}, {-4.f, 0.5f, 12.f}, {10.f, -3.f, 40.f}};
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Engine engine;
        Camera& cam = MakeCamera(orthographic, {2.f, 10.f, -8.f}, {35.f, 20.f, 0.f});
        cam.fieldOfView(50.f);
        cam.orthographicSize(12.f);
        for (const auto& p : points) {
            const glm::vec3 screen = cam.WorldToScreenPoint(p);
            ExpectNear(cam.ScreenToWorldPoint(screen), p);
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
            ExpectNear(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(screen)), screen);

            // The ray through the point's screen position passes through the point.
            const Ray ray = cam.ScreenPointToRay(glm::vec2(screen));
            // The dot product is the distance along the ray only if the direction has unit length;
            // a positive value puts the point in front of the origin.
            const float t = glm::dot(p - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(t), p);
            EXPECT_GT(t, 0.f);
        }
        const Ray centre = cam.ViewportPointToRay({0.5f, 0.5f});
        ExpectNear(centre.direction, cam.transform().forward(), 1e-4f);
        // Rays start on the near plane, not at the camera's position.
        ExpectNear(centre.origin,
                   cam.transform().position() + cam.transform().forward() * cam.nearClipPlane());
    }
}

TEST(CameraTest, MainIsTheFirstSwitchedOnMainCameraAndAspectFollowsTheScreen) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    // Made before the others but not marked as main, so being first is not enough to be chosen.
    auto& ui = SceneObject::Create("ui").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera is not the main one unless marked";
    Camera& a = MakeCamera(false, {}, {});
    Camera& b = MakeCamera(false, {}, {});
    EXPECT_EQ(Camera::main(), &a);
    a.enabled(false);
    EXPECT_EQ(Camera::main(), &b);
    b.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a.enabled(true);
    EXPECT_EQ(Camera::main(), &a);
    // The unmarked camera and a are counted; b is left out because its object is inactive.
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    // The screen starts out upright, 1080 wide and 1920 high. The aspect follows the resolution
    // until one is set by hand.
    EXPECT_FLOAT_EQ(ui.aspect(), 1080.f / 1920.f);
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(ui.aspect(), 1920.f / 1080.f);
    ui.aspect(2.f);
    EXPECT_FLOAT_EQ(ui.aspect(), 2.f);
}

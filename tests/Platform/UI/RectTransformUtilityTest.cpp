/*
 * Checks the conversions between screen pixels, canvas rectangles and world space, first for
 * overlay canvases and then for canvases seen through a camera. Each test creates its Engine
 * first, builds a small tree with the UiTest helpers and compares results with positions worked
 * out by hand. A null camera means plain overlay pixels; with a camera, the pixel becomes a ray
 * that must meet the rectangle's plane. The last test carries this on to raycasts and scripted
 * taps.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Platform/Input/ScriptedInput.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransformUtility.h"
#include "Platform/UI/Screen.h"
#include "UiTestObjects.h"

using namespace Platform;
using namespace UiTest;

namespace {
// Compares x and y separately, each within eps, so small float errors pass and a NaN fails.
void ExpectNear(const glm::vec2& a, const glm::vec2& b, float eps = 1e-2f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << " vs " << b.x << "," << b.y;
}
}  // namespace

TEST(RectTransformUtilityTest, OverlayCanvasCoversTheScreenInPixels) {
    Engine engine;
    auto& canvas = MakeCanvas("canvas");
    auto corners = RectTransformUtility::GetWorldCorners(*canvas.rectTransform());
    ExpectNear(glm::vec2(corners[0]), {0.f, 0.f});
    ExpectNear(glm::vec2(corners[2]), {1080.f, 1920.f});

    // A panel anchored to the top-right corner, pivot at its own top-right.
    auto& panel = MakePanel(canvas, "panel");
    RectTransform& rt = *panel.rectTransform();
    rt.anchorMin({1.f, 1.f});
    rt.anchorMax({1.f, 1.f});
    rt.pivot({1.f, 1.f});
    rt.anchoredPosition({-20.f, -40.f});
    ExpectNear(glm::vec2(rt.position()), {1060.f, 1880.f});
    // The helper's default size is 200x100, so the centre lies half of that left of and below the
    // pivot: 1060 - 100 = 960 and 1880 - 50 = 1830.
    ExpectNear(glm::vec2(RectTransformUtility::WorldCenter(rt)), {960.f, 1830.f});

    // The panel is not touched again: its corner anchor follows the new size, giving 800 - 20 =
    // 780 and 600 - 40 = 560.
    Screen::SetResolution(800, 600);
    corners = RectTransformUtility::GetWorldCorners(*canvas.rectTransform());
    ExpectNear(glm::vec2(corners[2]), {800.f, 600.f});
    ExpectNear(glm::vec2(rt.position()), {780.f, 560.f});
}

TEST(RectTransformUtilityTest, ScreenPointToLocalPointWithAndWithoutCamera) {
    Engine engine;
    auto& overlay = MakeCanvas("overlay");
    auto& panel = MakePanel(overlay, "panel", {100.f, 50.f});
    panel.transform().localEulerAngles({0.f, 0.f, 90.f});
    glm::vec2 local;
    // The panel's pivot sits at (640, 1010); turned a quarter, screen +X is its local -Y.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel.rectTransform(),
                                                                         {650.f, 1010.f}, nullptr, local));
    ExpectNear(local, {0.f, -10.f});
    // This pixel is 90 above the pivot, which is local x 90, inside the half width of 100. The
    // next one becomes local y -100, past the half height of 50.
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(*panel.rectTransform(), {640.f, 1100.f}, nullptr));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(*panel.rectTransform(), {740.f, 1010.f}, nullptr));

    // A canvas drawn by a perspective camera covers its view at the plane distance.
    auto& camObject = SceneObject::Create("camera");
    camObject.transform().position({0.f, 5.f, -20.f});
    camObject.transform().eulerAngles({10.f, 30.f, 0.f});
    auto& cam = camObject.AddComponent<Camera>();
    auto& world = MakeCanvas("camera canvas");
    auto& canvas = *world.GetComponent<Canvas>();
    canvas.renderMode(RenderMode::ScreenSpaceCamera);
    canvas.worldCamera(&cam);
    canvas.planeDistance(10.f);
    auto& inner = MakePanel(world, "inner", {-200.f, 300.f});
    // The pivot shows at (540 - 200, 960 + 300) = (340, 1260), so this pixel lies 100 right of it
    // and 30 above.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*inner.rectTransform(),
                                                                         {440.f, 1290.f}, &cam, local));
    ExpectNear(local, {100.f, 30.f});
    ExpectNear(RectTransformUtility::WorldToScreenPoint(&cam, inner.transform().position()), {340.f, 1260.f});
    EXPECT_NEAR(cam.WorldToScreenPoint(inner.transform().position()).z, 10.f, 1e-3f);

    // A screen point whose ray runs along the plane meets no point of it.
    camObject.transform().eulerAngles({0.f, 90.f, 0.f});
    // Set after the camera's turn, so the panel lies in the world XY plane while the centre pixel
    // looks along +X.
    inner.transform().rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*inner.rectTransform(),
                                                                          {540.f, 960.f}, &cam, local));
}

TEST(RectTransformUtilityTest, CameraAndWorldCanvasesCatchTapsThroughTheirCamera) {
    Engine engine;
    auto& camObject = SceneObject::Create("camera");
    camObject.transform().position({0.f, 0.f, -10.f});
    auto& cam = camObject.AddComponent<Camera>();
    cam.isMain(true);
    auto& driver = ScriptedInput::current();

    // A world canvas with no camera of its own is seen through the main camera.
    auto& worldCanvas = MakeCanvas("world popup");
    worldCanvas.GetComponent<Canvas>()->renderMode(RenderMode::WorldSpace);
    worldCanvas.transform().position({2.f, 1.f, 5.f});
    worldCanvas.transform().localScale(glm::vec3(0.01f));
    int clicks = 0;
    Button& button = MakeButton(worldCanvas, "unlock", clicks, {0.f, 0.f}, {200.f, 100.f});
    const glm::vec2 expected = glm::vec2(cam.WorldToScreenPoint({2.f, 1.f, 5.f}));
    auto hit = EventSystem::current().Raycast(expected);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "unlock");
    // The distance is the depth along the view axis, 5 - (-10) = 15, not the length of the slanted
    // ray, about 15.17.
    EXPECT_NEAR(hit->distance, 15.f, 1e-3f);
    ASSERT_TRUE(driver.TapUi(button.sceneObject()));
    driver.RunUntilIdle(engine);
    EXPECT_EQ(clicks, 1);

    // Behind the camera there is nothing to tap.
    worldCanvas.transform().position({0.f, 0.f, -20.f});
    EXPECT_FALSE(ScriptedInput::ScreenPointOf(button.sceneObject()).has_value());
    EXPECT_FALSE(EventSystem::current().Raycast({540.f, 960.f}).has_value());
}

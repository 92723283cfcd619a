/*
 * Checks three layers over touch input: finger gestures, a driver that plays scripted taps and
 * drags, and an on-screen joystick. The gesture and driver tests queue touches through
 * ScriptedInput, while the joystick test presses touches on the input system directly. Queued
 * input takes effect only as the engine steps, so each test steps frames, or runs until the driver
 * is idle, before it reads results.
 */
#include <gtest/gtest.h>

#include "Platform/Input/DynamicJoystick.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Input/TouchGestures.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/UiTestObjects.h"

using namespace Platform;

TEST(TouchGesturesTest, ReportsDownUpdatesAndUpWithScaledDeltas) {
    Engine engine;
    auto& gestures = TouchGestures::current();
    std::vector<std::string> events;
    Ref<Finger> tracked;
    gestures.onFingerDown.Add([&](Finger& f) {
        events.push_back("down " + std::to_string(f.index()));
        // The Ref is kept beyond the callback so that the test can ask later whether the finger
        // object has been destroyed.
        tracked.Reset(&f);
    });
    gestures.onFingerUpdate.Add([&](Finger& f) {
        // The casts to int keep the log free of decimals, so whole events can be compared as
        // strings.
        events.push_back("update " + std::to_string(static_cast<int>(f.screenDelta().y)) + " scaled " +
                         std::to_string(static_cast<int>(f.scaledDelta().y)));
    });
    gestures.onFingerUp.Add([&](Finger& f) { events.push_back("up " + std::to_string(f.index())); });

    // 400 dpi against the 200 dpi reference: scaled deltas are half the pixels.
    ASSERT_EQ(Screen::dpi(), 400.f);
    EXPECT_FLOAT_EQ(TouchGestures::ScalingFactor(), 0.5f);
    auto& driver = ScriptedInput::current();
    // 200 pixels in 2 moves give two updates of 100 pixels, or 50 scaled at a factor of 200 / 400.
    // The frames of the press and the release add an update of 0 each.
    ASSERT_TRUE(driver.Drag({500.f, 500.f}, {500.f, 700.f}, 2));
    driver.RunUntilIdle(engine);
    EXPECT_EQ(events, (std::vector<std::string>{"down 0", "update 0 scaled 0", "update 100 scaled 50",
                                                "update 100 scaled 50", "update 0 scaled 0", "up 0"}));
    EXPECT_TRUE(tracked) << "the finger stays readable in the frame it is lifted";
    engine.Step();
    EXPECT_TRUE(tracked.destroyed());

    // The same swipe on a 200 dpi screen moves the same number of scaled units per inch.
    Screen::dpi(200.f);
    events.clear();
    driver.Drag({500.f, 500.f}, {500.f, 600.f}, 1);
    driver.RunUntilIdle(engine);
    // One move gives down, update 0, the move, update 0 and up, so index 2 is the move. At 200 dpi
    // the factor is 1 and 100 pixels stay 100.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2], "update 100 scaled 100");
}

TEST(ScriptedInputTest, TapsWorldPointsThroughTheMainCamera) {
    Engine engine;
    auto& driver = ScriptedInput::current();
    EXPECT_FALSE(driver.TapWorld({0.f, 0.f, 5.f})) << "no main camera";

    auto& camObject = SceneObject::Create("camera");
    camObject.transform().position({0.f, 10.f, -10.f});
    camObject.transform().eulerAngles({45.f, 0.f, 0.f});
    camObject.AddComponent<Camera>().isMain(true);
    auto& target = SceneObject::Create("producer");
    target.transform().position({1.f, 0.f, 0.f});
    // The conversion to vec2 drops the depth, leaving the pixel position that each frame of the
    // tap must report.
    const glm::vec2 expected = glm::vec2(Camera::main()->WorldToScreenPoint({1.f, 0.f, 0.f}));

    // A hold of 3 gives three frames with the finger down, Began and two Stationary, and a fourth
    // with Ended.
    ASSERT_TRUE(driver.TapWorldObject(target, 3));
    std::vector<TouchPhase> phases;
    while (!driver.idle()) {
        engine.Step();
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
        EXPECT_EQ(Input::GetTouch(0).position, expected);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                               TouchPhase::Stationary, TouchPhase::Ended}));
    // The camera sits at z = -10 and looks forward and down, so a point at z = -30 has negative
    // depth and no place on the screen.
    EXPECT_FALSE(driver.TapWorld({0.f, 0.f, -30.f})) << "behind the camera";
    EXPECT_FALSE(driver.TapScreen({-1.f, 10.f})) << "off the screen";
}

TEST(DynamicJoystickTest, DragGivesADirectionOfAtMostOneAndReleaseResetsIt) {
    Engine engine;
    auto& canvas = UiTest::MakeCanvas("canvas");
    auto& area = UiTest::MakePanel(canvas, "area", {0.f, 0.f}, {1080.f, 1920.f});
    auto& stick = area.AddComponent<DynamicJoystick>();
    stick.radius(100.f);
    auto& input = InputSystem::current();

    input.PressTouch(0, {300.f, 300.f});
    engine.Step();
    EXPECT_TRUE(stick.pressed());
    EXPECT_EQ(stick.center(), glm::vec2(300.f, 300.f));
    // 50 pixels right of the centre over a radius of 100 gives 0.5.
    input.MoveTouch(0, {350.f, 300.f});
    engine.Step();
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.f);
    input.MoveTouch(0, {300.f, 500.f});  // two radii up: full deflection, the centre follows
    engine.Step();
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 1.f);
    // The centre trails the finger by one radius: 500 - 100 = 400.
    EXPECT_EQ(stick.center(), glm::vec2(300.f, 400.f));
    input.ReleaseTouch(0);
    engine.Step();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));

    // With its image no longer a raycast target the area catches nothing.
    area.GetComponent<Image>()->raycastTarget(false);
    input.PressTouch(0, {300.f, 300.f});
    input.MoveTouch(0, {400.f, 300.f});
    // Two frames are needed for both events to apply, since a move queued behind a press waits for
    // the frame after it.
    engine.StepFrames(2);
    EXPECT_FALSE(stick.pressed());
    EXPECT_EQ(stick.Horizontal(), 0.f);
}

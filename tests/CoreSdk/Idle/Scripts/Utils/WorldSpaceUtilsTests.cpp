/*
 * Checks three components that place objects relative to the camera or an axis: one copies the
 * camera's facing, one turns an object's up onto an axis, and one pins the anchors of a canvas
 * element to a world point. The tests build a small scene, step the engine and compare the
 * resulting transforms or anchors with values computed from the camera. Much depends on the moment
 * within a frame at which a component acts, so the number of steps before a check is part of what
 * is tested. The camera has to be the main one for the components to find it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "CoreSdk/Idle/Scripts/Utils/AlignToAxis.h"
#include "CoreSdk/Idle/Scripts/Utils/Billboard.h"
#include "CoreSdk/Idle/Scripts/Utils/CanvasWorldPositionLinker.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Rendering/Camera.h"

namespace Marvek::Idle::Scripts::Utils {
namespace {

using Platform::Camera;
using Platform::Engine;
using Platform::SceneObject;
namespace Math = Platform::Math;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}
void ExpectNear(const glm::vec2& a, const glm::vec2& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}
// A quaternion and its negative describe the same rotation, so the absolute dot product is
// compared with 1 instead of the components.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f);
}

// Needs a living Engine, since the object is created in the current scene. The camera is marked as
// main because the components under test look it up instead of being handed it.
Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler) {
    auto& o = SceneObject::Create("camera");
    o.transform().position(position);
    o.transform().eulerAngles(euler);
    auto& cam = o.AddComponent<Camera>();
    cam.isMain(true);
    return cam;
}

// Turns the camera a little about y in every Update.
class CameraTurner : public Platform::Component {
    PLATFORM_OBJECT(CameraTurner, Platform::Component)
    CameraTurner() { frameCalls(Platform::FrameCalls::Update); }
    Platform::Ref<Camera> camera;

protected:
    // The 5 degrees per frame are the lag that a billboard shows when it acts before this turn.
    void Update() override { camera->transform().Rotate({0.f, 5.f, 0.f}); }
};

// ---- Billboard

TEST(Billboard, ActualizeFacesTheWayTheCameraLooksAlongTheConfiguredDirection) {
    Engine engine;
    Camera& cam = MakeCamera({3.f, 8.f, -10.f}, {30.f, 40.f, 0.f});
    auto& object = SceneObject::Create("sign");
    object.transform().position({-2.f, 1.f, 5.f});
    // The start rotation includes a roll of 70 degrees, so the check of the up axis proves that
    // roll is replaced too and not only the heading.
    object.transform().eulerAngles({10.f, 200.f, 70.f});
    auto& billboard = object.AddComponent<Billboard>();

    billboard.Actualize();
    ExpectNear(object.transform().forward(), cam.transform().forward());
    ExpectNear(object.transform().up(), cam.transform().up());
    EXPECT_EQ(billboard._cam.get(), &cam);  // taken from the scene and kept

    // The direction is taken in the camera's own frame: with -z the object's forward is opposite
    // to the camera's, while its up stays equal to the camera's up.
    billboard._direction = {0.f, 0.f, -1.f};  // the object's front turned to the camera
    billboard.Actualize();
    ExpectNear(object.transform().forward(), -cam.transform().forward());
    ExpectNear(object.transform().up(), cam.transform().up());
}

TEST(Billboard, TurnsByItselfOnlyWhenAskedAndAtTheChosenMoment) {
    struct Case {
        bool inUpdate;
        Billboard::UpdateType kind;
        bool turnsInFirstFrame;   // frames of 0.0125 s; the first has no physics step
        bool turnsInSecondFrame;  // a physics step of 0.02 s runs here
    };
    // The last case casts 7 to the update type, a kind that no moment of the frame serves, so the
    // object keeps its rotation although updating is switched on.
    const Case cases[] = {
        {false, Billboard::UpdateType::Update, false, false},
        {true, Billboard::UpdateType::Update, true, true},
        {true, Billboard::UpdateType::LateUpdate, true, true},
        {true, Billboard::UpdateType::FixedUpdate, false, true},
        {true, static_cast<Billboard::UpdateType>(7), false, false},
    };
    for (const Case& c : cases) {
        // The added 100 marks the case with updating off, which would otherwise have the same
        // trace as the second case.
        SCOPED_TRACE(static_cast<int>(c.kind) + (c.inUpdate ? 0 : 100));
        // After one frame 0.0125 s have passed, less than a physics step of 0.02 s; after two
        // frames it is 0.025 s, so exactly one physics step has run.
        Engine engine(Platform::EngineSettings{0.0125, 0.02, {}});
        Camera& cam = MakeCamera({0.f, 5.f, -5.f}, {45.f, 0.f, 0.f});
        auto& object = SceneObject::Create("sign");
        // A yaw of 90 degrees is far from the camera's pitch of 45, so a turned object cannot be
        // mistaken for an untouched one.
        const glm::quat authored = Math::Euler(0.f, 90.f, 0.f);
        object.transform().rotation(authored);
        auto& billboard = object.AddComponent<Billboard>();
        billboard._actualizeInUpdate = c.inUpdate;
        billboard._updateType = c.kind;

        engine.Step();
        if (c.turnsInFirstFrame) {
            ExpectNear(object.transform().forward(), cam.transform().forward());
        } else {
            ExpectSameRotation(object.transform().rotation(), authored);
        }
        engine.Step();
        if (c.turnsInSecondFrame) {
            ExpectNear(object.transform().forward(), cam.transform().forward());
        } else {
            ExpectSameRotation(object.transform().rotation(), authored);
        }
    }
}

TEST(Billboard, AfterFrameKindSeesTheCameraWhereItWasMovedThisFrame) {
    for (auto kind : {Billboard::UpdateType::Update, Billboard::UpdateType::LateUpdate}) {
        Engine engine;
        Camera& cam = MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
        auto& object = SceneObject::Create("sign");
        auto& billboard = object.AddComponent<Billboard>();
        billboard._actualizeInUpdate = true;
        billboard._updateType = kind;
        // Created after the billboard, so its Update runs after the billboard's.
        SceneObject::Create("turner").AddComponent<CameraTurner>().camera = cam;

        // Each frame adds 5 degrees, so the camera ends at 15. A billboard acting in Update copied
        // it before the third turn and stands at 10; one acting in LateUpdate runs after all
        // Updates and reads 15.
        engine.StepFrames(3);
        const float lag = Math::Angle(object.transform().rotation(), cam.transform().rotation());
        if (kind == Billboard::UpdateType::LateUpdate) {
            EXPECT_NEAR(lag, 0.f, 1e-2f);
        } else {
            EXPECT_NEAR(lag, 5.f, 1e-2f);  // one frame behind
        }
    }
}

TEST(Billboard, WithoutAMainCameraNothingTurnsAndNothingFails) {
    Engine engine;
    // The error counter is shared by the whole process, so it is reset for the check below to
    // cover this test alone.
    Platform::Log::ResetCounters();
    auto& object = SceneObject::Create("sign");
    const glm::quat authored = Math::Euler(20.f, 30.f, 0.f);
    object.transform().rotation(authored);
    auto& billboard = object.AddComponent<Billboard>();
    billboard._actualizeInUpdate = true;
    engine.StepFrames(2);
    // The editor entry point has to cope with a missing camera just as the per-frame path does.
    billboard.EditorActualize();
    ExpectSameRotation(object.transform().rotation(), authored);
    EXPECT_EQ(Platform::Log::errorCount(), 0);

    // A camera that comes later is found; a destroyed one is replaced by the next main camera.
    Camera& first = MakeCamera({}, {0.f, 90.f, 0.f});
    engine.Step();
    ExpectNear(object.transform().forward(), first.transform().forward());
    first.sceneObject().Destroy();
    Camera& second = MakeCamera({}, {0.f, -45.f, 0.f});
    // Destruction takes effect at the end of a frame, so the second frame is the first one in
    // which the old camera is surely gone.
    engine.StepFrames(2);
    ExpectNear(object.transform().forward(), second.transform().forward());
}

// ---- AlignToAxis

TEST(AlignToAxis, TurnsTheUpAxisOntoTheTargetAxisTheShortestWay) {
    struct Case {
        glm::vec3 startEuler;
        glm::vec3 axis;
    };
    // Each axis has length 1, because it is compared directly with the object's up vector. The
    // first two cases start tilted away from the axis by different amounts, and the third uses an
    // axis that is not a coordinate axis.
    const Case cases[] = {
        {{30.f, 40.f, 20.f}, {0.f, 1.f, 0.f}},
        {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
        {{-60.f, 10.f, 5.f}, glm::normalize(glm::vec3(0.f, 1.f, 1.f))},
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& object = SceneObject::Create("pole");
        object.transform().eulerAngles(c.startEuler);
        const glm::quat before = object.transform().rotation();
        // The expected value is computed before the component acts. Multiplying from the left
        // applies the shortest turn in world space on top of the existing rotation.
        const glm::quat expected = Math::FromToRotation(object.transform().up(), c.axis) * before;
        object.AddComponent<AlignToAxis>().alignmentAxis = c.axis;
        engine.Step();
        ExpectNear(object.transform().up(), c.axis);
        // The up check alone would accept any spin about the axis; this one shows that no extra
        // spin was added.
        ExpectSameRotation(object.transform().rotation(), expected);
    }
}

TEST(AlignToAxis, AnAlignedObjectKeepsItsRotation) {
    Engine engine;
    auto& object = SceneObject::Create("pole");
    const glm::quat yawed = Math::Euler(0.f, 73.f, 0.f);  // up is already world up
    object.transform().rotation(yawed);
    // The axis is left at its default. A yaw of 73 degrees survives only if that default is world
    // up and an aligned object receives no further turn.
    object.AddComponent<AlignToAxis>();
    engine.StepFrames(3);
    ExpectSameRotation(object.transform().rotation(), yawed);
}

// ---- CanvasWorldPositionLinker

class LinkerTest : public ::testing::Test {
protected:
    // The initializers depend on the order in which the members are declared: the engine comes
    // first, so a scene exists when the camera, the element and the target are created.
    LinkerTest()
        : cam(MakeCamera({0.f, 0.f, -10.f}, {0.f, 0.f, 0.f})),
          element(SceneObject::Create("label", nullptr, true)),
          rect(*element.rectTransform()),
          linker(element.AddComponent<CanvasWorldPositionLinker>()),
          target(SceneObject::Create("character")) {
        // The authored anchors span an area, with minimum and maximum apart, while a pinned
        // element has both at one point. That makes a restored state easy to tell from a pinned
        // one.
        rect.anchorMin({0.1f, 0.2f});
        rect.anchorMax({0.3f, 0.4f});
    }

    // The depth in z is dropped, since anchors need only the horizontal and vertical viewport
    // fractions.
    glm::vec2 ViewportOf(const glm::vec3& world) const {
        const glm::vec3 v = cam.WorldToViewportPoint(world);
        return {v.x, v.y};
    }
    void ExpectAnchorsAt(const glm::vec2& p) {
        ExpectNear(rect.anchorMin(), p);
        ExpectNear(rect.anchorMax(), p);
    }

    Engine engine;
    Camera& cam;
    SceneObject& element;
    Platform::RectTransform& rect;
    CanvasWorldPositionLinker& linker;
    SceneObject& target;
};

TEST_F(LinkerTest, PinsToAPointAfterTheFrameAndRestoresTheAuthoredAnchorsWhenSwitchedOff) {
    const glm::vec3 point{2.f, -1.f, 5.f};
    linker.Magnet(point);
    EXPECT_TRUE(linker.magnet());
    ExpectNear(linker.worldPosition(), point);
    engine.Step();
    ExpectAnchorsAt(ViewportOf(point));
    // Guards the next step: the world origin lies straight ahead of the camera and projects to
    // (0.5, 0.5), so the first point must project elsewhere for the change to be visible.
    EXPECT_NE(ViewportOf(point), glm::vec2(0.5f, 0.5f));

    // A second Magnet while pinned takes the pinned anchors as the ones to restore.
    linker.Magnet(glm::vec3(0.f));
    engine.Step();
    ExpectAnchorsAt({0.5f, 0.5f});
    // Switching the element off ends the pin and puts back the anchors saved by the latest Magnet
    // call, here those of the first point.
    element.SetActive(false);
    EXPECT_FALSE(linker.magnet());
    ExpectAnchorsAt(ViewportOf(point));

    // Unpinned in between, the authored anchors come back.
    element.SetActive(true);
    // The last restore left the anchors at the first point, so the authored values are set by hand
    // before the next pin saves them.
    rect.anchorMin({0.1f, 0.2f});
    rect.anchorMax({0.3f, 0.4f});
    linker.Magnet(point);
    engine.Step();
    linker.DisableMagnet();
    ExpectNear(rect.anchorMin(), {0.1f, 0.2f});
    ExpectNear(rect.anchorMax(), {0.3f, 0.4f});
    engine.Step();  // unpinned: the anchors stay as they are
    ExpectNear(rect.anchorMin(), {0.1f, 0.2f});
}

TEST_F(LinkerTest, FollowsAMovingTargetWithItsOffsetAndStaysAtTheTargetWhenLetGo) {
    target.transform().position({1.f, 0.f, 0.f});
    // The offset is added to the target's position in each frame: (1, 0, 0) gives (1, 1, 0), and
    // later (-3, 2, 4) gives (-3, 3, 4).
    linker.Magnet(target.transform(), {0.f, 1.f, 0.f});
    EXPECT_TRUE(linker.haveTarget());
    engine.Step();
    ExpectAnchorsAt(ViewportOf({1.f, 1.f, 0.f}));

    target.transform().position({-3.f, 2.f, 4.f});
    engine.Step();
    ExpectAnchorsAt(ViewportOf({-3.f, 3.f, 4.f}));

    // No frame runs between this move and the release, so the release has to read the target's
    // present position and not the one used in the last frame.
    target.transform().position({4.f, -2.f, 1.f});
    linker.DisableMagnetTarget();
    EXPECT_FALSE(linker.haveTarget());
    ExpectNear(linker.worldPosition(), {4.f, -2.f, 1.f});  // the target itself, without the offset
    target.transform().position({9.f, 9.f, 9.f});
    engine.Step();
    ExpectAnchorsAt(ViewportOf({4.f, -2.f, 1.f}));

    // Disabling only the component restores the authored anchors as well, just as deactivating the
    // whole object does. Letting go of the target earlier did not overwrite the saved ones.
    linker.enabled(false);
    ExpectNear(rect.anchorMin(), {0.1f, 0.2f});
    ExpectNear(rect.anchorMax(), {0.3f, 0.4f});
}

TEST_F(LinkerTest, ADestroyedTargetIsLetGoAtItsLastPosition) {
    Platform::Log::ResetCounters();
    linker.Magnet(target.transform(), {0.f, 1.f, 0.f});
    target.transform().position({2.f, 2.f, 2.f});
    engine.Step();
    target.Destroy();
    engine.Step();  // destroyed at the end of this frame
    engine.Step();
    EXPECT_FALSE(linker.haveTarget());
    // Losing the target does not end the pin; the element stays at the target's last position,
    // without the offset of (0, 1, 0).
    EXPECT_TRUE(linker.magnet());
    ExpectNear(linker.worldPosition(), {2.f, 2.f, 2.f});
    ExpectAnchorsAt(ViewportOf({2.f, 2.f, 2.f}));
    EXPECT_EQ(Platform::Log::errorCount(), 0);
}

TEST_F(LinkerTest, PinningToAPointForgetsAnEarlierTarget) {
    linker.Magnet(target.transform(), {0.f, 1.f, 0.f});
    engine.Step();
    element.SetActive(false);  // back to a pool
    element.SetActive(true);
    // The new point has to replace the target given before the pause. The target is then moved, so
    // a linker still following it would end up at the wrong anchors.
    linker.Magnet(glm::vec3(3.f, 0.f, 0.f));
    target.transform().position({-5.f, -5.f, 0.f});
    engine.Step();
    EXPECT_FALSE(linker.haveTarget());
    ExpectAnchorsAt(ViewportOf({3.f, 0.f, 0.f}));
}

TEST_F(LinkerTest, WithoutACameraTheAnchorsWaitForOne) {
    Platform::Log::ResetCounters();
    // A disabled camera counts as none. The pin is accepted anyway and the anchors stay as
    // authored, so enabling the camera later is enough and Magnet need not be called again.
    cam.enabled(false);
    linker.Magnet(glm::vec3(2.f, 0.f, 0.f));
    engine.Step();
    ExpectNear(rect.anchorMin(), {0.1f, 0.2f});
    EXPECT_EQ(Platform::Log::errorCount(), 0);
    cam.enabled(true);
    engine.Step();
    ExpectAnchorsAt(ViewportOf({2.f, 0.f, 0.f}));
}

}  // namespace
}  // namespace Marvek::Idle::Scripts::Utils

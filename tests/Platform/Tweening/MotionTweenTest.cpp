/*
 * Runs the transform tweens on real scene objects and compares the resulting pose with values
 * worked out by hand. The fixture supplies an object and its transform; a test starts tweens on
 * them, steps frames at 60 to the second, and reads the transform back at half time, at the end,
 * or from an OnUpdate callback. Such callbacks collect extremes in locals captured by reference,
 * so the frames stepped must cover the tween's duration before those locals are judged.
 */
#include <algorithm>

#include "TweenFixture.h"

namespace Platform::Tweening::testing {
namespace {

constexpr float kTol = 1e-4f;

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// factor 2: a dot of 0.7071 gives 45, doubled to 90 degrees. The absolute value is needed because
// q and -q are the same rotation, and the min keeps rounding from pushing the argument above 1,
// where acos returns NaN.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.f *
                        std::acos(std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

class MotionTest : public TweenTest {
protected:
    // GoogleTest builds a new fixture for each test, so no pose carries over. obj must stay
    // declared before t, which is initialised from it.
    SceneObject& obj = SceneObject::Create("obj");
    Transform& t = obj.transform();
};

TEST_F(MotionTest, TransformShortcutsReachTheirEnds) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.transform().position(glm::vec3(10.f, 0.f, 0.f));
    obj.SetParent(&parent, false);
    SceneObject& ui = SceneObject::Create("ui", nullptr, true);
    RectTransform& rect = *ui.rectTransform();
    Tweens::Move(t, glm::vec3(1.f, 2.f, 3.f), 0.5f);
    Tweens::Scale(t, 2.f, 0.5f);
    Tweens::AnchorPos(rect, glm::vec2(30.f, -40.f), 0.5f);
    Tweens::SizeDelta(rect, glm::vec2(300.f, 200.f), 0.5f);
    Frames(30);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(1.f, 2.f, 3.f)), 0.f, kTol);
    EXPECT_NEAR(t.localPosition().x, -9.f, kTol);  // world move under a moved parent
    EXPECT_EQ(t.localScale(), glm::vec3(2.f));
    EXPECT_NEAR(glm::distance(rect.anchoredPosition(), glm::vec2(30.f, -40.f)), 0.f, kTol);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(300.f, 200.f));

    Tweens::LocalMove(t, glm::vec3(0.f), 0.5f);
    Tweens::MoveY(t, 5.f, 0.5f);  // created later: its y stands
    Frames(30);
    // MoveY leaves x to the local move, so local x ends at 0, which is 10 in world space. The
    // parent sits at y 0, so world and local y agree.
    EXPECT_NEAR(t.localPosition().x, 0.f, kTol);
    EXPECT_NEAR(t.position().y, 5.f, kTol);
}

struct RotateCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 euler;
    RotateMode mode;
    float halfYaw;  // yaw at half time (linear ease)
    float endYaw;
};

class RotateModes : public MotionTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, EulerRotationModes) {
    const RotateCase& c = GetParam();
    t.localEulerAngles(c.start);
    Tweens::LocalRotate(t, c.euler, 1.f, c.mode).SetEase(Ease::Linear);
    Frames(30);
    // The half-time check tells the modes apart, since the end alone cannot: a full turn of 360
    // ends in the same orientation as no turn, and 270 is reached either way round. For the add
    // modes the euler value is a delta: 90 + 180 / 2 = 180 at half time and 90 + 180 = 270 at the
    // end; 90 - 90 / 2 = 45, then 0.
    EXPECT_NEAR(AngleBetween(t.localRotation(), Math::Euler(0.f, c.halfYaw, 0.f)), 0.f, 0.05f);
    Frames(30);
    EXPECT_NEAR(AngleBetween(t.localRotation(), Math::Euler(0.f, c.endYaw, 0.f)), 0.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RotateModes,
    ::testing::Values(
        // 0 to 270 the short way is a quarter turn backwards.
        RotateCase{
            "FastTakesTheShortWay", {0.f, 0.f, 0.f}, {0.f, 270.f, 0.f}, RotateMode::Fast, -45.f, 270.f},
        // Full turns are kept: 360 goes round once, half of it is 180.
        RotateCase{"Beyond360KeepsFullTurns",
                   {0.f, 0.f, 0.f},
                   {0.f, 360.f, 0.f},
                   RotateMode::FastBeyond360,
                   180.f,
                   0.f},
        RotateCase{"AddTurnsFromThePresentRotation",
                   {0.f, 90.f, 0.f},
                   {0.f, 180.f, 0.f},
                   RotateMode::LocalAxisAdd,
                   180.f,
                   270.f},
        RotateCase{"WorldAddTurnsFromThePresentRotation",
                   {0.f, 90.f, 0.f},
                   {0.f, -90.f, 0.f},
                   RotateMode::WorldAxisAdd,
                   45.f,
                   0.f}),
    [](const ::testing::TestParamInfo<RotateCase>& info) { return std::string(info.param.name); });

TEST_F(MotionTest, IncrementalRotationKeepsTurning) {
    Tweens::LocalRotate(t, glm::vec3(0.f, 90.f, 0.f), 0.25f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    // Three loops of 0.25 s fill 45 frames. Each incremental loop starts where the last one ended,
    // so the yaw goes 90, 180, 270; replaying from the same start would end at 90.
    Frames(45);
    EXPECT_NEAR(AngleBetween(t.localRotation(), Math::Euler(0.f, 270.f, 0.f)), 0.f, 0.05f);
}

TEST_F(MotionTest, PunchesSwingAndReturnExactlyToTheStart) {
    t.localScale(glm::vec3(1.f));
    t.localEulerAngles(glm::vec3(0.f, 30.f, 0.f));
    const glm::quat startRotation = t.localRotation();
    glm::vec3 virtualVec(1.f);
    float maxScale = 1.f, minScale = 1.f;
    // The extremes are sampled on updates because the final scale equals the start and would hide
    // a punch that never moved.
    Tween scale = Tweens::PunchScale(t, glm::vec3(0.25f), 0.35f, 3, 1.f).OnUpdate([&] {
        maxScale = std::max(maxScale, t.localScale().x);
        minScale = std::min(minScale, t.localScale().x);
    });
    float maxTurn = 0.f;
    Tweens::PunchRotation(t, glm::vec3(0.f, 20.f, 0.f), 0.5f, 4, 0.5f).OnUpdate([&] {
        maxTurn = std::max(maxTurn, AngleBetween(t.localRotation(), startRotation));
    });
    Tweens::Punch([&] { return virtualVec; }, [&](const glm::vec3& v) { virtualVec = v; },
                  glm::vec3(0.f, 1.f, 0.f), 0.3f, 10, 0.f);
    float lowestY = 1.f;
    // A delayed call with no callback serves as a per-frame probe for the 0.3 s of the punch.
    // lowestY begins at the start value 1, so one dip below it is enough to fail the check.
    Tweens::DelayedCall(0.3f, nullptr).OnUpdate([&] { lowestY = std::min(lowestY, virtualVec.y); });
    Frames(30);
    // The punch strength is 0.25, so this asks for a swing of more than 0.15, or 60 percent of it.
    EXPECT_GT(maxScale, 1.15f);
    EXPECT_LT(minScale, 1.f);  // swings back past the start
    EXPECT_EQ(t.localScale(), glm::vec3(1.f));
    EXPECT_GT(maxTurn, 10.f);
    EXPECT_NEAR(AngleBetween(t.localRotation(), startRotation), 0.f, 1e-3f);
    EXPECT_EQ(virtualVec, glm::vec3(1.f));
    EXPECT_GE(lowestY, 1.f);  // elasticity 0: never back past the start
    EXPECT_TRUE(scale.completed());
}

TEST_F(MotionTest, ShakeStaysWithinItsStrengthAndReturns) {
    t.localPosition(glm::vec3(5.f, 0.f, 0.f));
    float farthest = 0.f;
    // The bounds are checked on updates, not just at the end, as an excursion past the strength
    // would be gone by then. The z strength is 0, so z must not move at all.
    Tweens::ShakePosition(t, 0.5f, glm::vec3(0.5f, 0.5f, 0.f), 20, 90.f, true).OnUpdate([&] {
        const glm::vec3 d = t.localPosition() - glm::vec3(5.f, 0.f, 0.f);
        EXPECT_LE(std::abs(d.x), 0.5f + kTol);
        EXPECT_LE(std::abs(d.y), 0.5f + kTol);
        EXPECT_EQ(d.z, 0.f);
        farthest = std::max(farthest, glm::length(d));
    });
    Frames(30);
    // Without a least distance, a shake that did nothing would pass all the other checks.
    EXPECT_GT(farthest, 0.05f);
    EXPECT_EQ(t.localPosition(), glm::vec3(5.f, 0.f, 0.f));
}

TEST_F(MotionTest, JumpHopsAndLandsOnTheTarget) {
    float peak = 0.f;
    Tweens::Jump(t, glm::vec3(4.f, 0.f, 0.f), 1.5f, 1, 1.f).SetEase(Ease::Linear).OnUpdate([&] {
        peak = std::max(peak, t.position().y);
    });
    Frames(30);
    // With a linear ease, 30 of 60 frames is the middle of the single hop: half of the 4 units
    // along x, and the full jump height of 1.5.
    EXPECT_NEAR(t.position().x, 2.f, 1e-3f);
    EXPECT_NEAR(t.position().y, 1.5f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(4.f, 0.f, 0.f)), 0.f, kTol);
    EXPECT_NEAR(peak, 1.5f, 1e-3f);
}

TEST_F(MotionTest, LookAtTurnsToFaceThePointAndHonoursTheAxis) {
    Tweens::LookAt(t, glm::vec3(10.f, 0.f, 0.f), 0.5f);
    Frames(30);
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-3f);

    // Constrained to Y, a point above and behind only turns the object about Y.
    t.rotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    Tweens::LookAt(t, glm::vec3(0.f, 10.f, -10.f), 0.5f, AxisConstraint::Y);
    Frames(30);
    // The direction (0, 10, -10) loses its y part and becomes (0, 0, -10), so the object turns
    // half round. An up vector still at 1 shows that it did not pitch towards the point.
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(0.f, 0.f, -1.f)), 0.f, 1e-3f);
    EXPECT_NEAR(t.up().y, 1.f, 1e-3f);
}

TEST_F(MotionTest, RelativeMoveAndFromOnATransform) {
    t.localPosition(glm::vec3(1.f, 0.f, 0.f));
    Tweens::LocalMove(t, glm::vec3(0.f, 2.f, 0.f), 0.5f).SetRelative();
    Frames(30);
    EXPECT_NEAR(glm::distance(t.localPosition(), glm::vec3(1.f, 2.f, 0.f)), 0.f, kTol);
    Tweens::Scale(t, glm::vec3(0.f), 0.5f).From();  // pops from 0 to the present scale
    // From() writes the start value at once, before any frame is stepped, and takes the scale held
    // until then, 1, as the end.
    EXPECT_EQ(t.localScale(), glm::vec3(0.f));
    Frames(30);
    EXPECT_EQ(t.localScale(), glm::vec3(1.f));
}

}  // namespace
}  // namespace Platform::Tweening::testing

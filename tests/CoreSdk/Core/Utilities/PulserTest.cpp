/*
 * Checks how a pulse scale is raised, limited, brought back to 1 and written to transforms.
 * Punches and the setter show on the transform at once, while the decay needs engine frames. The
 * fixture sets the numbers the tests count on: a limit of 1.5 and a decay of 1 per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoreSdk/Core/Utilities/Pulser.h"
#include "Platform/Core/Engine.h"

using Marvek::Core::Utilities::Pulser;
using Platform::SceneObject;

namespace {

class PulserTest : public ::testing::Test {
protected:
    Platform::Engine engine;

    Pulser& MakePulser(SceneObject& object) {
        auto& p = object.AddComponent<Pulser>();
        p._selfTarget = true;
        p._zoomDelta = 0.2f;
        p._maxScale = 1.5f;
        p._zoomOutSpeed = 1.f;
        return p;
    }
};

}  // namespace

TEST_F(PulserTest, PunchesClampAtTheMaximumAndDecayBackToOneOnGameTime) {
    SceneObject& object = SceneObject::Create("display");
    Pulser& pulser = MakePulser(object);
    pulser.Punch();
    pulser.Punch();
    pulser.Punch();
    // Three steps of 0.2 from 1 would give 1.6, so the limit cuts in.
    EXPECT_FLOAT_EQ(pulser.scale(), 1.5f);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.5f);

    engine.StepFrames(15);  // 0.25 s at 1 per second
    EXPECT_NEAR(pulser.scale(), 1.25f, 1e-4f);
    EXPECT_NEAR(object.transform().localScale().y, 1.25f, 1e-4f);
    // 31 frames are about 0.517 s; without a floor the scale would end near 0.983.
    engine.StepFrames(16);  // past 0.5 s
    EXPECT_FLOAT_EQ(pulser.scale(), 1.f);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.f));
}

TEST_F(PulserTest, ReappliesItsScaleEveryFrameEvenAtRest) {
    SceneObject& object = SceneObject::Create("display");
    MakePulser(object);
    engine.Step();
    object.transform().localScale(glm::vec3(3.f));  // e.g. another scale tween
    // Nothing was punched, so the return to 1 comes from the write made each frame.
    engine.Step();
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.f));
}

TEST_F(PulserTest, ScaleSetterClampsBelowOneAndNonNumbersToOne) {
    SceneObject& object = SceneObject::Create("display");
    Pulser& pulser = MakePulser(object);
    const struct {
        float in, out;
    } cases[] = {{0.5f, 1.f},
                 {1.2f, 1.2f},
                 {9.f, 1.5f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.f},
                 {std::numeric_limits<float>::infinity(), 1.5f}};
    for (const auto& c : cases) {
        // NaN fails ordered comparisons, so a plain clamp could let it through. It comes right
        // after 9, when the scale stands at 1.5, so a setter that ignored it would fail too.
        pulser.scale(c.in);
        EXPECT_FLOAT_EQ(pulser.scale(), c.out) << c.in;
        EXPECT_FLOAT_EQ(object.transform().localScale().z, c.out) << c.in;
    }
}

TEST_F(PulserTest, CustomAxisScalesOnlyThePositiveAxesAndTheListedTargets) {
    SceneObject& object = SceneObject::Create("display");
    SceneObject& other = SceneObject::Create("icon");
    Pulser& pulser = MakePulser(object);
    pulser._selfTarget = false;
    pulser._targets = {Platform::Ref<Platform::Transform>(&other.transform())};
    pulser._customAxis = true;
    pulser._scaleAxis = {1.f, 2.f, 0.f};
    pulser.scale(1.5f);
    // Positive axis values multiply the scale, 1 * 1.5 and 2 * 1.5 = 3; the zero axis reads 1
    // instead of collapsing to 0.
    EXPECT_EQ(other.transform().localScale(), glm::vec3(1.5f, 3.f, 1.f));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.f));
}

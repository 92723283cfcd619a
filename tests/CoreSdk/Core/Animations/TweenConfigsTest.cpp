/*
 * Parses tween configs from JSON text, checking given values, defaults and rejected input, and
 * plays one force tween on a scene object. The config computes the destination and starts the
 * tween, and stepping the engine then moves the target.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Animations/Configs/TweenConfigs.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"

using namespace Marvek::Core::Animations::Configs;
using Platform::Assets::Parse;

TEST(TweenConfigsTest, ReadFromDataAssetsWithDefaultsAndBuildTheirTweens) {
    Platform::Engine engine;
    const auto force = Parse<ForceConfig>(R"({"duration": 0.5, "_ease": "linear", "force": 2})", "Force");
    EXPECT_FLOAT_EQ(force.duration, 0.5f);
    EXPECT_EQ(force._ease, Platform::Tweening::Ease::Linear);
    EXPECT_FALSE(force.curve);
    EXPECT_FLOAT_EQ(force.ease()(0.25f), 0.25f);

    auto& target = engine.Build("box", [](Platform::SceneObject&) {}).transform();
    target.position({1.f, 0.f, 0.f});
    // Direction times 3 times the config's force of 2 adds 6 to y: (1, 0, 0) becomes (1, 6, 0).
    // This call only computes; GetForce starts the motion.
    EXPECT_EQ(force.GetForceDestination(target, {0.f, 1.f, 0.f}, 3.f), glm::vec3(1.f, 6.f, 0.f));
    force.GetForce(target, {0.f, 1.f, 0.f}, 3.f);
    engine.StepSeconds(0.25);
    EXPECT_NEAR(target.position().y, 3.f, 0.1f) << "linear: half way at half time";
    // 0.55 seconds in total exceeds the duration of 0.5, so the end position is exact.
    engine.StepSeconds(0.3);
    EXPECT_EQ(target.position(), glm::vec3(1.f, 6.f, 0.f));

    // A curve replaces the named ease.
    const auto scale = Parse<ScaleConfig>(
        R"({"duration": 1, "curve": true, "_animationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}})",
        "Scale");
    // Both keys are 0, so the curve is flat; a linear ease would give 0.5 here.
    EXPECT_FLOAT_EQ(scale.ease()(0.5f), 0.f);

    const auto punch = Parse<PunchConfig>("{}", "Punch");
    EXPECT_EQ(punch.punch, glm::vec3(0.1f));
    EXPECT_EQ(punch.vibrato, 2);
    EXPECT_FLOAT_EQ(Parse<JumpConfig>("{}", "Jump").jumpHeight, 1.5f);
    EXPECT_EQ(Parse<AnimationParameterConfig>(R"({"parameter": "Run"})", "Param").parameter, "Run");

    // Bad values throw instead of falling back: an unknown ease name, and a fraction for a
    // whole-number field.
    EXPECT_THROW(Parse<MoveConfig>(R"({"_ease": "Wobbly"})", "Bad"), Platform::AssetError);
    EXPECT_THROW(Parse<PunchConfig>(R"({"vibrato": 2.5})", "Bad"), Platform::AssetError);
}

/*
 * Checks two small scene components: one that carries the world x scale of its object over to a
 * trail's width, and one that kills running tweens when it is destroyed. Both tests change the
 * scene and then step the engine, since the result is looked for after a frame and not right at
 * the call.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Misc/TrailScaleWidth.h"
#include "CoreSdk/Core/Misc/TweenKiller.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Misc {
namespace {

using Platform::Engine;
using Platform::SceneObject;
using Platform::Tweening::Tweens;

TEST(TrailScaleWidth, FollowsTheWorldScaleXEveryFrame) {
    Engine engine;
    Platform::Log::ResetCounters();
    auto& parent = SceneObject::Create("rocket");
    parent.transform().localScale({2.f, 5.f, 7.f});
    auto& trailObject = SceneObject::CreateChild(parent, "trail");
    trailObject.transform().localScale({1.5f, 1.f, 1.f});
    auto& trail = trailObject.AddComponent<Platform::TrailRenderer>();
    trailObject.AddComponent<TrailScaleWidth>();
    engine.Step();
    // Parent x 2 times child x 1.5 gives 3; the parent's y and z scales of 5 and 7 play no part.
    EXPECT_FLOAT_EQ(trail.widthMultiplier(), 3.f);
    parent.transform().localScale({0.5f, 1.f, 1.f});
    engine.Step();
    EXPECT_FLOAT_EQ(trail.widthMultiplier(), 0.75f);

    // Without a trail it does nothing.
    SceneObject::Create("bare").AddComponent<TrailScaleWidth>();
    engine.Step();
    EXPECT_EQ(Platform::Log::errorCount(), 0);
}

TEST(TweenKiller, KillsEveryTweenWhereItStandsWhenDestroyed) {
    Engine engine;
    float a = 0.f;
    float b = 0.f;
    int completions = 0;
    Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.f, 1.f).OnComplete([&] {
        ++completions;
    });
    Tweens::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.f, 2.f)
        .SetUnscaled()
        .SetId("popup")
        .OnComplete([&] { ++completions; });
    Tweens::DelayedCall(0.5f, [&] { ++completions; });
    auto& killer = SceneObject::Create("level").AddComponent<TweenKiller>();
    engine.StepSeconds(0.25);
    const float aAt = a;
    const float bAt = b;
    EXPECT_GT(aAt, 0.f);
    killer.sceneObject().Destroy();
    engine.Step();  // destroyed at the end of this frame
    EXPECT_EQ(Tweens::activeCount(), 0);
    // Long enough for all three to have finished, the longest taking 2 s.
    engine.StepSeconds(2.5);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(a, 1.f);
    EXPECT_LT(b, 1.f);
    // Not an equality, as the tweens may still move during the frame in which the killer is
    // destroyed.
    EXPECT_GE(a, aAt);
    EXPECT_GE(b, bAt);
}

}  // namespace
}  // namespace Marvek::Core::Misc

/*
 * Checks the timing of shader effects by stepping an engine to chosen moments and reading the
 * effect's values there. The tweener tests watch how colour and transition start, return, loop and
 * stop on one effect. The last test covers the player, which copies an effect onto its users, and
 * the sequence, which switches the player's effect and starts a tweener on the way.
 */
#include <gtest/gtest.h>

#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectPlayer.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectSequence.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectTweener.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectUser.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace {

using namespace CoreSdk::AutoBattlers::ShaderEffects;
using Platform::SceneObject;

class ShaderEffectsTest : public ::testing::Test {
protected:
    // A tweener over 1 s ranges 0..1 after a 0.5 s delay.
    ShaderEffectTweener& Tweener(bool colour, bool translation, bool pingPong) {
        auto& o = SceneObject::Create("fx");
        // The tweener plays when enabled, so the object stays off until its fields are set.
        o.SetActive(false);
        effect = &o.AddComponent<Platform::UiEffect>();
        // Both values start at 0.9, which is neither end of the ranges, so a value still at 0.9
        // shows that its filter has not run.
        effect->colorIntensity(0.9f);
        effect->transitionRate(0.9f);
        auto& t = o.AddComponent<ShaderEffectTweener>();
        t._playOnEnable = true;
        t._delay = 0.5f;
        t._colorFilter = colour;
        t._translationFilter = translation;
        t._pingPong = pingPong;
        t._colorIntensityRange = {0.f, 1.f};
        t._translationyRange = {0.f, 1.f};
        o.SetActive(true);
        return t;
    }
    // Takes an absolute engine time and steps the difference: At(1.6) after At(1.0) runs 0.6 s.
    // Times must therefore rise within a test.
    void At(double seconds) { engine.StepSeconds(seconds - engine.time().time); }
    static bool Between(float v) { return v > 0.01f && v < 0.99f; }

    Platform::Engine engine;
    // Points to the effect of the latest Tweener call, so a second call redirects the checks to
    // the new object.
    Platform::UiEffect* effect = nullptr;
};

// The transition joins the last colour step: with a way back it runs with the way back, and
// without colour it starts at once, before the delay has passed.
TEST_F(ShaderEffectsTest, TheTransitionStartsWithTheLastColourStepOrAtOnce) {
    // Colour rises from 0.5 to 1.5 s and returns until 2.5 s. The transition rises from 1.5 to 2.5
    // s and returns until 3.5 s. The checks fall inside these spans.
    Tweener(true, true, true);
    At(1.0);
    EXPECT_TRUE(Between(effect->colorIntensity()));
    EXPECT_FLOAT_EQ(effect->transitionRate(), 0.9f) << "waits for the colour's way back";
    At(1.6);
    const float up = effect->transitionRate();
    EXPECT_TRUE(Between(up));
    At(2.0);
    EXPECT_TRUE(Between(effect->colorIntensity()));
    EXPECT_GT(effect->transitionRate(), up);
    At(2.6);
    EXPECT_NEAR(effect->colorIntensity(), 0.f, 1e-4f);
    EXPECT_TRUE(Between(effect->transitionRate())) << "its own way back follows";
    At(4.0);
    EXPECT_NEAR(effect->transitionRate(), 0.f, 1e-4f);

    auto& alone = Tweener(false, true, false);
    At(engine.time().time + 0.25);
    const float early = effect->transitionRate();
    EXPECT_TRUE(Between(early)) << "running before the delay has passed";
    EXPECT_FLOAT_EQ(effect->colorIntensity(), 0.9f);
    alone.sceneObject().SetActive(false);
    At(engine.time().time + 0.5);
    EXPECT_FLOAT_EQ(effect->transitionRate(), early) << "switching off stops it";
    EXPECT_FALSE(alone.isPlaying());
}

TEST_F(ShaderEffectsTest, ALoopedTweenerRunsItsLoopsAndPlayRestartsIt) {
    auto& t = Tweener(true, false, false);
    // The helper has already started it with a delay. Switching it off and on restarts it with the
    // new fields, still at time 0, so the loops cover 0 to 1 s and 1 to 2 s.
    t.sceneObject().SetActive(false);
    t._delay = 0.f;
    t._looped = true;
    t._loops = 2;
    t.sceneObject().SetActive(true);
    At(1.5);
    EXPECT_TRUE(t.isPlaying()) << "second loop";
    EXPECT_TRUE(Between(effect->colorIntensity()));
    At(2.5);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_FLOAT_EQ(effect->colorIntensity(), 1.f);
    t.Play();
    At(2.75);
    EXPECT_TRUE(Between(effect->colorIntensity())) << "restarted from the range's start";
}

TEST_F(ShaderEffectsTest, ThePlayerDrivesEveryUserAndTheSequencePlaysEffectsInTurn) {
    auto& root = SceneObject::Create("bar");
    root.SetActive(false);
    auto& a = SceneObject::CreateChild(root, "a");
    a.AddComponent<ShaderEffectUser>();
    auto& b = SceneObject::CreateChild(root, "b");
    b.AddComponent<ShaderEffectUser>();
    b.SetActive(false);  // inactive users are driven too
    // Has no ShaderEffectUser, so it gets no replica and the count below stays at two.
    SceneObject::CreateChild(root, "plain");
    auto& idle = root.AddComponent<Platform::UiEffect>();
    auto& player = root.AddComponent<ShaderEffectPlayer>();
    player._effect = Platform::Ref(&idle);
    player._effectUsersParent = Platform::Ref(&root.transform());
    auto& flashObject = SceneObject::CreateChild(root, "flash");
    auto& flash = flashObject.AddComponent<Platform::UiEffect>();
    auto& tweener = flashObject.AddComponent<ShaderEffectTweener>();
    tweener._colorFilter = true;
    auto& sequence = root.AddComponent<ShaderEffectSequence>();
    sequence._player = Platform::Ref(&player);
    // The number is the wait before the step takes effect: the flash comes at 0.2 s and the idle
    // effect 0.3 s later, at 0.5 s.
    sequence._sequence.push_back({0.2f, Platform::Ref(&flash), Platform::Ref(&tweener)});
    sequence._sequence.push_back({0.3f, Platform::Ref(&idle), {}});
    // The counter is static and may already be above zero, so the test compares the increase: one
    // warm-up for two users.
    const int warmUps = Platform::UiEffect::warmUpCount();

    root.SetActive(true);
    ASSERT_EQ(player.replicas().size(), 2u);
    EXPECT_EQ(Platform::UiEffect::warmUpCount(), warmUps + 1);
    auto targets = [&player] {
        std::vector<const Platform::UiEffect*> out;
        // A disabled replica is listed as null, so comparing targets also checks that the replicas
        // are enabled.
        for (const auto& r : player.replicas()) out.push_back(r->enabled() ? r->target() : nullptr);
        return out;
    };
    using Targets = std::vector<const Platform::UiEffect*>;
    EXPECT_EQ(targets(), (Targets{&idle, &idle}));
    At(0.1);
    EXPECT_FALSE(tweener.isPlaying());
    At(0.25);
    EXPECT_EQ(targets(), (Targets{&flash, &flash}));
    EXPECT_TRUE(tweener.isPlaying());
    At(0.55);
    EXPECT_EQ(targets(), (Targets{&idle, &idle}));
    EXPECT_FALSE(sequence.isPlaying());
}

}  // namespace

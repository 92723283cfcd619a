/*
 * Checks the feedback a character gives: the text of damage numbers, the idle bob of its model,
 * and the animator value and particles that follow its walk. The damage and idle tests call the
 * code directly with chosen amounts and times. The walking tests spawn a character from a template
 * with the level's effects and step the engine, because the speed is eased and reset over game
 * time. They read the results from the animator's Speed parameter and from particle systems found
 * by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../CharacterFixture.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Loading/Levels/CharacterFxBuilder.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterMovementEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterSpeedEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/DamageEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/IdleAnimation.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Rendering/ParticleSystem.h"

namespace {

using Game::Characters::Core::Effects::DamageEffect;

// The amount is rounded first, with halves going to the even neighbour (2.5 to 2, 3.5 to 4), and a
// minus is put in front of the result. That is why -5 shows two signs, and why 0.4 shows -0. An
// amount of -0.3 rounds to zero and must not bring a second sign along. NaN and infinity are shown
// as zero. The long digit strings are the exact values of the nearest floats: 1e18f is really
// 999999984306749440.
TEST(DamageEffectTest, DamageNumbersRoundHalvesToTheEvenNeighbour) {
    const std::pair<float, const char*> cases[] = {
        {2.5f, "-2"},
        {3.5f, "-4"},
        {0.4f, "-0"},
        {0.5f, "-0"},
        {1.5f, "-2"},
        {7.6f, "-8"},
        {12.f, "-12"},
        // Beyond any integer type, and values that are no number: shown, never undefined.
        {1e10f, "-10000000000"},
        // Either side of the 64-bit integer range, and the largest float: the same digits.
        {1e18f, "-999999984306749440"},
        {3e18f, "-2999999884200771584"},
        {std::numeric_limits<float>::max(), "-340282346638528859811704183484516925440"},
        {-5.f, "--5"},
        {std::numeric_limits<float>::quiet_NaN(), "-0"},
        {std::numeric_limits<float>::infinity(), "-0"},
        {-0.3f, "-0"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(DamageEffect::DamageText(amount), text) << amount;
}

TEST(IdleAnimationTest, TheBobWidensAndFlattensAtTheTopAndReturnsToRestWhenTheWavesCross) {
    Platform::Engine engine;
    auto& o = engine.Build("model", [](Platform::SceneObject&) {});
    o.transform().localPosition({1.f, 2.f, 3.f});
    auto& idle = o.AddComponent<Game::Characters::Core::Fx::IdleAnimation>();
    engine.StepFrames(1);  // the first frame remembers the rest pose
    // Without an offset the waves start at time 0, so Apply(0) has to give the rest pose.
    idle.randomOffset(0.f);

    // t with bounceSpeed 2 at a quarter turn: b = 0.2, the secondary wave 0.2·sin(0.785)·0.2.
    const float t = 0.785398f;
    idle.Apply(t);
    // sin(0.7854) is 0.7071, so h = 0.2 + 0.0283 = 0.2283 and the model stands at y = 2.2283.
    const float h = 0.2f + 0.2f * std::sin(t) * 0.2f;
    EXPECT_NEAR(o.transform().localPosition().y, 2.f + h, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().x, 1.02f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().y, 1.f - 0.06f, 1e-4f);

    // Each pose is worked out from the remembered rest pose, not added to the current one;
    // otherwise the height from the call above would remain.
    idle.Apply(0.f);
    EXPECT_NEAR(o.transform().localPosition().y, 2.f, 1e-5f);
    EXPECT_NEAR(o.transform().localScale().y, 1.f, 1e-5f);
}

// Models of two kinds posed one after the other at the same time: each takes its own waves and
// sway, whichever wave setting tells them apart: exactly its pose when posed alone.
TEST(IdleAnimationTest, KindsWithOtherWavesPosedInTurnKeepTheirOwnPose) {
    using Game::Characters::Core::Fx::IdleAnimation;
    // Each pass changes a single setting of the second model. If waves worked out for one model
    // were reused for another without comparing that setting, the pass named after it would fail.
    const std::vector<std::pair<const char*, float IdleAnimation::*>> settings{
        {"bounceSpeed", &IdleAnimation::bounceSpeed},
        {"secondaryBounceFrequency", &IdleAnimation::secondaryBounceFrequency},
        {"swaySpeed", &IdleAnimation::swaySpeed},
        {"swayAngle", &IdleAnimation::swayAngle}};
    const auto pose = [](const Platform::Transform& t) {
        return std::tuple(t.localPosition(), t.localRotation(), t.localScale());
    };
    for (const auto& [name, setting] : settings) {
        Platform::Engine engine;
        auto& a = engine.Build("a", [](Platform::SceneObject&) {});
        auto& b = engine.Build("b", [](Platform::SceneObject&) {});
        auto& first = a.AddComponent<IdleAnimation>();
        auto& second = b.AddComponent<IdleAnimation>();
        engine.StepFrames(1);
        // Equal offsets put both models at the same phase, so the changed setting is the only
        // thing that can tell their poses apart.
        first.randomOffset(0.4f);
        second.randomOffset(0.4f);
        second.*setting *= 1.5f;
        const float t = 1.234f;
        // Another time comes first, so the pose at t recorded below is worked out after a change
        // of time, with the other model not posed in between.
        second.Apply(t + 1.f);
        second.Apply(t);
        const auto alone = pose(b.transform());
        // Posed at the very same t, so anything kept for that time now comes from the first model
        // when the second one asks again.
        first.Apply(t);
        second.Apply(t);
        EXPECT_EQ(pose(b.transform()), alone) << name;
        // Shows that the setting does change the pose at this time; if both poses were equal, the
        // check above would prove nothing.
        EXPECT_NE(pose(a.transform()), alone) << name;
    }
}

}  // namespace

namespace {

using namespace CharacterTesting;
namespace Levels = GameCore::Game::Loading::Levels;

// Has no behaviour of its own: its identity marks who placed a block or a modifier, and the same
// object must be given to take a block away.
class Sender : public Platform::Object {
    PLATFORM_OBJECT(Sender, Platform::Object)
};

// Characters built with the level's feedback effects, walking through the level's mover.
class CharacterFeedbackTest : public CharacterFixture {
protected:
    void SetUp() override {
        auto kind = Kind("Walker");
        engine.templates().Register("FxWalker", [](SceneObject& root) {
            BuildCharacter(root, 10.f);
            Levels::AddCharacterFx(root, Levels::CharacterFxKind::Customer, 4.f);
        });
        // The template has to be registered and named on the kind before Build, because the fabric
        // makes its characters from it.
        kind->_template = Platform::TemplateRef("FxWalker");
        Build({kind});
        character = &Spawn("Walker");
        movement = character->GetComponent<Chars::CharacterMovement>();
        walking = character->GetComponent<Chars::Effects::CharacterMovementEffect>();
        animator = character->sceneObject().GetComponentInChildren<Platform::Animator>(true);
        // A fatal failure in SetUp skips the test body, so the tests use these pointers without
        // checking them.
        ASSERT_TRUE(movement && walking && animator);
    }
    // "Idle" looks for the object named "IdleParticle". A missing effect throws, so the test fails
    // with its name instead of using a null pointer.
    Platform::ParticleSystem& Particle(const std::string& effect) {
        for (auto* p : character->sceneObject().GetComponentsInChildren<Platform::ParticleSystem>(true)) {
            if (p->sceneObject().name() == effect + "Particle") return *p;
        }
        throw std::logic_error("no " + effect + " effect");
    }
    // Reads the spawned character's own animator, even after a test has pointed the effect at
    // another one.
    float Speed() const { return animator->GetFloat("Speed"); }

    Chars::Character* character = nullptr;
    Chars::CharacterMovement* movement = nullptr;
    Chars::Effects::CharacterMovementEffect* walking = nullptr;
    Platform::Animator* animator = nullptr;
};

TEST_F(CharacterFeedbackTest, TheSpeedParameterFollowsTheWalkDropsWhileBlockedAndResetsATenthAfterTheStop) {
    EXPECT_TRUE(Particle("Idle").isPlaying());
    movement->Move({0.f, 0.f, 100.f});
    engine.StepSeconds(1.0);
    EXPECT_TRUE(walking->started());
    EXPECT_TRUE(Particle("Move").isPlaying());
    EXPECT_FALSE(Particle("Idle").isPlaying());
    EXPECT_GT(Speed(), 0.5f) << "eased toward 4 of a maximum 4";

    // A block (an attack) takes the speed away but keeps the walk on.
    Sender attack;
    movement->blocker().Add(attack);
    engine.Step();
    EXPECT_EQ(Speed(), 0.f);
    EXPECT_TRUE(walking->started());
    movement->blocker().Remove(attack);
    // No new Move is given: once the block is gone the same walk goes on and the value eases up
    // from 0 again.
    engine.StepSeconds(0.5);
    const float walkingSpeed = Speed();
    ASSERT_GT(walkingSpeed, 0.f);

    // A stop keeps the last value for 0.1 s of game time, then sets 0.
    walking->OnStopMove();
    EXPECT_TRUE(Particle("Idle").isPlaying());
    // 0.05 s after the stop the reset is still pending; the next step brings the total to 0.15 s,
    // past the delay.
    engine.StepSeconds(0.05);
    EXPECT_EQ(Speed(), walkingSpeed);
    engine.StepSeconds(0.1);
    EXPECT_EQ(Speed(), 0.f);

    // A start right after a stop cancels the pending reset: no frame shows 0.
    walking->OnStartMove();
    // Lets the walk write a value above 0 first, since the lowest value below starts from the
    // current one.
    engine.Step();
    walking->OnStopMove();
    walking->OnStartMove();
    float lowest = Speed();
    // The frames must cover more than the 0.1 s delay, or a reset that was never cancelled would
    // go unnoticed.
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        lowest = std::min(lowest, Speed());
    }
    EXPECT_GT(lowest, 0.f);
}

TEST_F(CharacterFeedbackTest, AnApplierPutInPlaceDuringASteadyWalkGetsTheSpeedInTheNextFrame) {
    namespace Anim = Marvek::Core::Animations;
    auto* effect =
        character->sceneObject().GetComponentInChildren<Chars::Effects::CharacterSpeedEffect>(true);
    ASSERT_NE(effect, nullptr);
    movement->Move({0.f, 0.f, 100.f});
    // Long enough for the easing to settle, so that two frames in a row give exactly the same
    // value. The target must be far enough away that the walk is still on by then.
    engine.StepSeconds(6.0);
    const float steady = Speed();
    engine.Step();
    ASSERT_EQ(Speed(), steady) << "the walk has reached its speed";
    ASSERT_GT(steady, 0.f);

    // The same value, another animator: it must be set there all the same.
    SceneObject& other = SceneObject::Create("OtherModel");
    auto& otherAnimator = other.AddComponent<Platform::Animator>();
    auto& linker = other.AddComponent<Anim::AnimatorLinker>();
    linker._assignManualy = true;
    linker._animator = Platform::Ref<Platform::Animator>(&otherAnimator);
    auto& applier = other.AddComponent<Anim::AnimationApplier>();
    applier._animation = "Speed";
    applier._trigger = false;
    applier._float = true;
    applier._linker = Platform::Ref<Anim::AnimatorLinker>(&linker);
    // Swapped while the value stands still: an effect that skips unchanged values must also notice
    // that the applier is a new one.
    effect->_speed = Platform::Ref<Anim::AnimationApplier>(&applier);
    engine.Step();
    EXPECT_EQ(otherAnimator.GetFloat("Speed"), steady);

    // A slower walk reaches the new animator, not the old one.
    Sender slow;
    movement->speed().AddModifier(slow, FloatModifier(0.5f, NumericAction::Multiply), "slow", true);
    engine.StepSeconds(0.5);
    EXPECT_LT(otherAnimator.GetFloat("Speed"), steady);
    // Nothing writes to the old animator any more, so it keeps the value it had at the swap.
    EXPECT_EQ(Speed(), steady);
}

TEST_F(CharacterFeedbackTest, TheWalkMarkSurvivesSwitchingOffSoTheFirstStartAfterwardsChangesNothing) {
    movement->Move({0.f, 0.f, 100.f});
    engine.StepSeconds(0.5);
    ASSERT_TRUE(walking->started());
    character->sceneObject().SetActive(false);
    character->sceneObject().SetActive(true);
    EXPECT_TRUE(walking->started());
    EXPECT_TRUE(Particle("Idle").isPlaying()) << "a switch-on plays the idle effect";

    // Counted rather than asked with isPlaying, so that a restart would show as well.
    const int moves = Particle("Move").playCount();
    // The mark is still set, so this start counts as a repeat: it neither plays the move effect
    // nor stops the idle one. Only the stop below clears the mark.
    walking->OnStartMove();
    EXPECT_EQ(Particle("Move").playCount(), moves);
    EXPECT_TRUE(Particle("Idle").isPlaying());
    walking->OnStopMove();
    EXPECT_FALSE(walking->started());
    EXPECT_TRUE(Particle("Idle").isPlaying());
}

}  // namespace

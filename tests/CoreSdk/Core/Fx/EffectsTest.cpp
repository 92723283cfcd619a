/*
 * These tests drive the effect components through small scenes built in code and look at what
 * arrives on the animator, audio source, trail, canvas group, particle system or material. A test
 * wires the parts in the engine's build callback, calls Play or Stop, steps simulated time where
 * the effect needs it, and reads the state back. The animation tests share a rig in which the
 * appliers reach the animator through a linker on the character's root. Time moves only when the
 * engine is stepped, so the checks between steps sit at known points of each delay or fade.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Core/Fx/Effects/AlphaEffect.h"
#include "CoreSdk/Core/Fx/Effects/AnimationEffect.h"
#include "CoreSdk/Core/Fx/Effects/BlinkEffect.h"
#include "CoreSdk/Core/Fx/Effects/ColoredParticleEffect.h"
#include "CoreSdk/Core/Fx/Effects/SelectObjectEffect.h"
#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Fx/Effects/TrailEffect.h"
#include "CoreSdk/Utilities/Blinks/EmissionModel.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Random.h"
#include "Platform/Tweening/Tweens.h"

using namespace Marvek::Core::Fx::Effects;
using Marvek::Core::Animations::AnimationApplier;
using Marvek::Core::Animations::AnimatorLinker;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// The test framework builds a new fixture for each test, so no scene objects carry over from one
// test to the next.
class EffectsTest : public ::testing::Test {
protected:
    Platform::Engine engine;
};

// A character with an animator on a child and a linker on the root.
struct Rig {
    SceneObject* root;
    Platform::Animator* animator;
    AnimatorLinker* linker;
};
// Declares one parameter of each kind, named by its initial except for the float "p", so tests can
// write to a known type. The lookup through GetChild(0) relies on "model" being the first child,
// and appliers are added later as further children.
Rig MakeRig(Platform::Engine& engine) {
    SceneObject& root = engine.Build("character", [](SceneObject& r) {
        r.AddComponent<AnimatorLinker>();
        auto& a = SceneObject::CreateChild(r, "model").AddComponent<Platform::Animator>();
        a.AddParameter("p", Platform::AnimatorParameterType::Float);
        a.AddParameter("t", Platform::AnimatorParameterType::Trigger);
        a.AddParameter("i", Platform::AnimatorParameterType::Int);
        a.AddParameter("b", Platform::AnimatorParameterType::Bool);
    });
    return {&root, root.GetChild(0).GetComponent<Platform::Animator>(), root.GetComponent<AnimatorLinker>()};
}

}  // namespace

TEST_F(EffectsTest, AnimationApplierUsesTheFirstKindInFloatTriggerIntBoolOrder) {
    using Kind = Platform::AnimatorParameterType;
    struct Case {
        bool f, t, i, b;
        std::optional<Kind> expected;  // the kind the undeclared parameter "x" takes, if any
    };
    // Each row switches off the highest-ranked flag left in the row before. In the second row
    // trigger, int and bool are all on and trigger wins; in the last nothing is on, so "x" must
    // stay undeclared.
    const std::vector<Case> cases = {
        {true, true, true, true, Kind::Float},      {false, true, true, true, Kind::Trigger},
        {false, false, true, true, Kind::Int},      {false, false, false, true, Kind::Bool},
        {false, false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new rig per case is needed because applying declares "x" on the animator; with a
        // shared one, the type from the first case would still be there in the second.
        Rig rig = MakeRig(engine);
        auto& applier = SceneObject::CreateChild(*rig.root, "applier").AddComponent<AnimationApplier>();
        // The applier sits on a child of the root, so it finds the linker by looking up the
        // hierarchy instead of through an assigned reference.
        applier._getLinkerFromParent = true;
        applier._animation = "x";
        applier._float = c.f;
        applier._trigger = c.t;
        applier._int = c.i;
        applier._bool = c.b;
        // Only the type given to "x" is checked, so these values have no bearing on the result.
        applier._applyFloatValue = 2.5f;
        applier._applyIntValue = 3;
        applier._applyBoolValue = true;
        applier.Apply();
        EXPECT_EQ(rig.animator->parameterType("x"), c.expected);
    }
    // Since trigger is on by default and outranks int and bool, the other tests clear it before
    // they use either of those.
    EXPECT_TRUE(AnimationApplier()._trigger) << "a trigger by default";
}

TEST_F(EffectsTest, AnimationApplierRevertsOnlyBoolsAndToleratesAMissingLinker) {
    Rig rig = MakeRig(engine);
    auto& applier = rig.root->AddComponent<AnimationApplier>();
    applier._linker = Ref<AnimatorLinker>(rig.linker);
    applier._animation = "b";
    applier._trigger = false;
    applier._bool = true;
    applier._applyBoolValue = false;
    // Reverting writes the opposite of _applyBoolValue: with false configured, "b" becomes true.
    applier.RevertBool();
    EXPECT_TRUE(rig.animator->GetBool("b"));
    applier._bool = false;
    // ApplyBool writes even though _bool is off, which takes "b" from true to false. A revert that
    // ignored the flag would turn it true again, so the last check tells the two apart.
    applier.ApplyBool(false);
    applier.RevertBool();
    EXPECT_FALSE(rig.animator->GetBool("b")) << "no revert for a parameter that is not a bool";

    SceneObject& lonely = engine.Build("lonely", [](SceneObject& o) { o.AddComponent<AnimationApplier>(); });
    lonely.GetComponent<AnimationApplier>()->Apply();  // no linker: nothing
    EXPECT_EQ(lonely.GetComponent<AnimationApplier>()->linker(), nullptr);
}

TEST_F(EffectsTest, RandomAnimationEffectPicksOnlySwitchedOnAppliers) {
    Rig rig = MakeRig(engine);
    auto& on = SceneObject::CreateChild(*rig.root, "on").AddComponent<AnimationApplier>();
    auto& off = SceneObject::CreateChild(*rig.root, "off").AddComponent<AnimationApplier>();
    for (AnimationApplier* a : {&on, &off}) {
        a->_getLinkerFromParent = true;
        // Trigger has to go off or it would win over the int kind chosen on the next line.
        a->_trigger = false;
        a->_int = true;
    }
    on._animation = "i";
    on._applyIntValue = 1;
    off._animation = "i";
    off._applyIntValue = 2;
    // The effect judges an applier by whether its object is active; the reference to this one
    // stays in the list.
    off.sceneObject().SetActive(false);
    auto& effect = rig.root->AddComponent<AnimationEffect>();
    effect._random = true;
    effect._animations = {Ref<AnimationApplier>(&on), Ref<AnimationApplier>(&off)};
    // If the inactive applier could be drawn half of the time, twenty plays would miss it about
    // once in a million runs. The value is read after each play, so a later draw cannot hide a
    // wrong one.
    for (int k = 0; k < 20; ++k) {
        effect.Play();
        EXPECT_EQ(rig.animator->GetInteger("i"), 1);
    }
    on.sceneObject().SetActive(false);
    // The integer still holds 1 from the loop above; clearing it makes an unwanted write visible.
    rig.animator->SetInteger("i", 0);
    effect.Play();
    EXPECT_EQ(rig.animator->GetInteger("i"), 0) << "none switched on: nothing";

    // With _applyBool the chosen applier's bool is set instead.
    effect._random = false;
    // Without _random the single reference is used, and its object may be inactive: "on" was
    // switched off above and still does its work here.
    effect._animation = Ref<AnimationApplier>(&on);
    // The applier itself is still set to int, so it is this flag on the effect, together with
    // _applyValue, that decides a bool gets written.
    effect._applyBool = true;
    effect._applyValue = true;
    on._animation = "b";
    effect.Play();
    EXPECT_TRUE(rig.animator->GetBool("b"));
}

TEST_F(EffectsTest, SelectObjectEffectDrawsEachVariantAlike) {
    // A fixed seed makes the draws repeat from run to run, so the tolerances below cannot fail by
    // chance on some runs only.
    Platform::Math::Random::InitState(7);
    SceneObject& root = engine.Build("variants", [](SceneObject& r) {
        auto& e = r.AddComponent<SelectObjectEffect>();
        for (int i = 0; i < 3; ++i)
            e._objects.emplace_back(&SceneObject::CreateChild(r, "v" + std::to_string(i)));
    });
    auto& effect = *root.GetComponent<SelectObjectEffect>();
    const int draws = 4000;
    auto tally = [&] {
        // Slots 0 to 2 count the variants and slot 3 counts the plays that left none switched on.
        std::array<int, 4> counts{};
        for (int k = 0; k < draws; ++k) {
            effect.Play();
            int on = 0, which = 3;
            for (int i = 0; i < 3; ++i) {
                if (root.GetChild(i).activeSelf()) {
                    ++on;
                    which = i;
                }
            }
            // A play must also switch off the variant of the play before, otherwise several would
            // soon be on together.
            EXPECT_LE(on, 1);
            ++counts[static_cast<std::size_t>(which)];
        }
        return counts;
    };
    // The tolerance is 200 of 4000 draws, so each of the four counts must lie between 800 and
    // 1200. The spread expected by chance is only about 27.
    for (int c : tally()) EXPECT_NEAR(c, draws / 4, draws / 20);  // within 5 % of a quarter
    effect._includeEmptyVariant = false;
    const auto counts = tally();
    EXPECT_EQ(counts[3], 0) << "always one on without the empty variant";
    // With three outcomes the expected count is 4000 / 3 = 1333, with the same tolerance of 200.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts[static_cast<std::size_t>(i)], draws / 3, draws / 20);
}

TEST_F(EffectsTest, SoundTrailAndAlphaEffectsActAndWaitOnTheirObjects) {
    auto clip = Platform::AudioClip::Create("pop", 2.0);
    SceneObject& root = engine.Build("fx", [clip](SceneObject& r) {
        auto& source = r.AddComponent<Platform::AudioSource>();
        // With play-on-awake off, a playing source can only be the work of the effect.
        source.playOnAwake(false);
        source.clip(clip);
        auto& sound = r.AddComponent<SoundEffect>();
        sound._delayed = true;
        sound._delay = 0.5f;
        auto& trail = r.AddComponent<TrailEffect>();
        trail._trail = Ref<Platform::TrailRenderer>(&r.AddComponent<Platform::TrailRenderer>());
        trail._autoDisable = true;
        trail._disableDelay = 0.25f;
        auto& alpha = r.AddComponent<AlphaEffect>();
        alpha._group = Ref<Platform::CanvasGroup>(&r.AddComponent<Platform::CanvasGroup>());
        alpha._playAlpha = 1.f;
        alpha._stopAlpha = 0.f;
    });
    auto& sound = *root.GetComponent<SoundEffect>();
    auto& source = *root.GetComponent<Platform::AudioSource>();
    auto& trail = *root.GetComponent<Platform::TrailRenderer>();
    auto& group = *root.GetComponent<Platform::CanvasGroup>();
    EXPECT_FLOAT_EQ(sound.clipLength(), 2.f);

    // Both start in the state opposite to what Play brings about, so the checks cannot pass on
    // leftover values.
    trail.emitting(false);
    group.alpha(0.f);
    sound.Play();
    root.GetComponent<TrailEffect>()->Play();
    root.GetComponent<AlphaEffect>()->Play();
    EXPECT_TRUE(trail.emitting());
    // At 0.3 s the trail's 0.25 s are over while the sound's 0.5 s are not, so one step tests both
    // sides.
    engine.StepSeconds(0.3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(trail.emitting()) << "switched off after its delay";
    EXPECT_GT(group.alpha(), 0.5f);
    // Now 0.55 s have passed since Play, which is beyond the sound's delay.
    engine.StepSeconds(0.25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);

    root.GetComponent<AlphaEffect>()->Stop();
    sound.Stop();
    engine.StepSeconds(0.4);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(group.alpha(), 0.f);

    // A stop inside the delay drops the play.
    sound.Play();
    // The stop comes at 0.2 s of a 0.5 s delay, and the next step reaches 0.7 s. The clip lasts 2
    // s, so a play that had not been dropped would still be heard at the check.
    engine.StepSeconds(0.2);
    sound.Stop();
    engine.StepSeconds(0.5);
    EXPECT_FALSE(source.isPlaying());

    // Effects without their parts do nothing.
    SceneObject& bare = engine.Build("bare", [](SceneObject& r) {
        r.AddComponent<SoundEffect>();
        r.AddComponent<TrailEffect>();
        r.AddComponent<AlphaEffect>();
        r.AddComponent<BlinkEffect>();
        r.AddComponent<ParticleEffect>();
    });
    // Going through the shared interface runs the same Play and Stop on each of the five; they
    // pass by getting through without their references.
    for (auto* e : bare.GetComponents<IEffect>()) {
        e->Play();
        e->Stop();
    }
    EXPECT_FLOAT_EQ(bare.GetComponent<SoundEffect>()->clipLength(), 0.f);
    EXPECT_FLOAT_EQ(bare.GetComponent<ParticleEffect>()->duration(), 0.f);
}

TEST_F(EffectsTest, ColoredParticlesTintEverySystemAndLastAsLongAsTheLongest) {
    SceneObject& root = engine.Build("burst", [](SceneObject& r) {
        r.AddComponent<Platform::ParticleSystem>().main().duration = 1.f;
        auto& child = SceneObject::CreateChild(r, "sparks");
        child.AddComponent<Platform::ParticleSystem>().main().duration = 3.f;
        auto& off = SceneObject::CreateChild(r, "off");
        off.AddComponent<Platform::ParticleSystem>().main().duration = 9.f;
        // The 9 s system is the longest but is inactive, so the result is max(1, 3) = 3.
        off.SetActive(false);
        r.AddComponent<ColoredParticleEffect>();
    });
    auto& effect = *root.GetComponent<ColoredParticleEffect>();
    EXPECT_FLOAT_EQ(effect.duration(), 3.f) << "only the systems active when collected";
    effect.Play(glm::vec4(1.f, 0.f, 0.f, 1.f));
    // The colour is read on the child and the playing state on the root, which shows that Play
    // reaches beyond the effect's own object.
    EXPECT_EQ(root.GetChild(0).GetComponent<Platform::ParticleSystem>()->main().startColor,
              glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_TRUE(root.GetComponent<Platform::ParticleSystem>()->isPlaying());
}

TEST_F(EffectsTest, BlinkRestartsFromTheStartColourAndResetPutsItBack) {
    using CoreSdk::Utilities::Blinks::EmissionModel;
    auto lit = Platform::Material::CreateLit("lit");
    lit->SetColor(EmissionModel::kEmissionColor, glm::vec4(0.f, 0.f, 0.f, 1.f));
    SceneObject& root = engine.Build("blinking", [lit](SceneObject& r) {
        auto& body = SceneObject::CreateChild(r, "body");
        body.AddComponent<Platform::MeshRenderer>().sharedMaterial(lit);
        auto& disabled = SceneObject::CreateChild(r, "disabled").AddComponent<Platform::MeshRenderer>();
        disabled.sharedMaterial(lit);
        disabled.enabled(false);
        auto& blinker = r.AddComponent<CoreSdk::Utilities::Blinks::EmissionBlinker>();
        // Renderers are gathered from below the blinker's own object, which covers both "body" and
        // "disabled".
        blinker._renderersParent = Ref<Platform::Transform>(&r.transform());
        blinker._targetColor = glm::vec4(1.f);
        r.AddComponent<BlinkEffect>()._blinker = Ref<CoreSdk::Utilities::Blinks::EmissionBlinker>(&blinker);
    });
    auto& effect = *root.GetComponent<BlinkEffect>();
    // The blink shows on the material taken from the renderer here, while lit is kept aside to be
    // compared at the end.
    auto material = root.GetChild(0).GetComponent<Platform::MeshRenderer>()->materials().front();
    auto emission = [&] { return material->GetColor(EmissionModel::kEmissionColor); };

    effect.Play();
    EXPECT_EQ(root.GetComponent<CoreSdk::Utilities::Blinks::EmissionBlinker>()->emissionModels().size(), 1u)
        << "the disabled renderer is left out";
    engine.StepSeconds(0.1);
    const float peak = emission().r;
    EXPECT_GT(peak, 0.9f);
    effect.Play();  // killed where it stands, started again from the start colour
    // One frame is about a sixth of the 0.1 s rise, so a restarted blink is still dark; one that
    // carried on would be near its peak.
    engine.Step();
    EXPECT_LT(emission().r, 0.5f);
    // 0.1 up, 0.1 back, 0.05 pause.
    auto tween = root.GetComponent<CoreSdk::Utilities::Blinks::EmissionBlinker>()
                     ->emissionModels()
                     .front()
                     ->ApplyBlink();
    EXPECT_NEAR(tween.Duration(), 0.25f, 1e-6);
    // Stops partway through a blink, so that the colour has to be put back by Stop and not by the
    // tween running out.
    engine.StepSeconds(0.05);
    effect.Stop();
    EXPECT_EQ(emission(), glm::vec4(0.f, 0.f, 0.f, 1.f));
    EXPECT_TRUE(root.GetComponent<CoreSdk::Utilities::Blinks::EmissionBlinker>()->emissionModels().empty());
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(lit->GetColor(EmissionModel::kEmissionColor), glm::vec4(0.f, 0.f, 0.f, 1.f))
        << "the shared material is untouched";
}

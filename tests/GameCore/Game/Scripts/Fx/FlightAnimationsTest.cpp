/*
 * Plays the fall and throw animations on a plain box, in an engine stepped by hand, and checks
 * position, scale, sounds, haptics and end signals. SetUp builds the level, runs its module
 * container and fetches both animations from the module registry. A test then starts a flight,
 * watches the returned effect, steps past a chosen moment and reads the box and the records. The
 * signal counters and the audio record add up over a whole test, so later expectations include
 * earlier flights.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Tools/Haptic/HapticService.h"
#include "GameCore/Game/Scripts/Fx/FallAnimation.h"
#include "GameCore/Game/Scripts/Fx/ThrowAnimation.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Devices/Haptics.h"

using namespace Game::Fx;
using CoreSdk::Core::Modules::SceneModulesContainer;
using Marvek::Core::Fx::Effects::TweenEffect;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Compares component by component with a strict limit. A NaN component compares false, so it fails
// the check instead of slipping through.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(eps)));
}

// A level with the throw and pop sounds and both animations, injected by its container.
class FlightAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& root = engine.Build("level", [](SceneObject& r) {
            auto& c = r.AddComponent<SceneModulesContainer>();
            // Running is left to SetUp, which calls Run once the sounds and both animations below
            // have been built.
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            Sounds<ThrowSound>(r, "whoosh");
            Sounds<PopSound>(r, "pop");
            SceneObject::BuildChild(r, "fall", [](SceneObject& o) {
                auto& f = o.AddComponent<FallAnimation>();
                f._spawnOffset = {0.f, 5.f, 0.f};
                f._moveDuration = 0.5f;
                f._moveScale = glm::vec3(0.6f);
                f._scaleDuration = 0.3f;
                f._landScale = {1.2f, 0.8f, 1.2f};
                f._landDuration = 0.2f;
            });
            SceneObject::BuildChild(r, "throw", [](SceneObject& o) {
                auto& t = o.AddComponent<ThrowAnimation>();
                t._throwScale = glm::vec3(1.5f);
                t._scaleDuration = 0.3f;
                t._throwDuration = 0.5f;
                t._yOffset = 2.f;
            });
        });
        // Has to come before the lookups below: running the container is what makes the animations
        // available as modules and injects their sounds.
        root.GetComponent<SceneModulesContainer>()->Run();
        fall = CoreSdk::Core::Modules::Modules::Get<FallAnimation>();
        thrower = CoreSdk::Core::Modules::Modules::Get<ThrowAnimation>();
        // Checked first because the next line reads the sound fields through both pointers.
        ASSERT_TRUE(fall && thrower) << "found as the level's modules";
        ASSERT_TRUE(fall->sound && thrower->sound && thrower->completeSound) << "sounds injected";
        box = &engine.Build("box", [](SceneObject&) {});
        // Drops whatever building the level recorded, so that Plays counts from the start of the
        // test body.
        audio().ClearRecord();
    }

    // Builds one sound pool under the root: an object named after the clip, with a child that
    // carries the source and its effect. The Pool component is added last, when the child it is to
    // work with already exists.
    template <class Pool>
    static void Sounds(SceneObject& root, const std::string& clip) {
        SceneObject::BuildChild(root, clip, [clip](SceneObject& p) {
            SceneObject::BuildChild(p, "sound", [clip](SceneObject& s) {
                auto& source = s.AddComponent<Platform::AudioSource>();
                // Keeps the source from playing when it wakes, so a recorded Play comes from an
                // animation asking for the sound.
                source.playOnAwake(false);
                source.clip(Platform::AudioClip::Create(clip, 1.0));
                s.AddComponent<Marvek::Core::Fx::Effects::SoundEffect>();
            });
            p.AddComponent<Pool>();
        });
    }

    Platform::AudioSystem& audio() { return engine.System<Platform::AudioSystem>(); }
    // Counts the plays since the record was last cleared, not since the last call, so a second
    // landing in the same test reads as 2.
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& r : audio().record()) {
            if (r.action == Platform::AudioAction::Play && r.clip == clip) ++n;
        }
        return n;
    }
    int LightImpacts() {
        int n = 0;
        for (const auto& r : engine.System<Platform::Haptics>().played()) {
            if (r.kind == Platform::HapticKind::LightImpact) ++n;
        }
        return n;
    }
    // Counts the effect's signals.
    void Watch(TweenEffect& e) {
        // The handlers add to the fixture's counters, whichever effect signals. Watching a second
        // effect in a test therefore continues the count: one kill each gives 2.
        e.onComplete.On([this] { ++completes; });
        e.onKill.On([this] { ++kills; });
    }

    Platform::Engine engine;
    FallAnimation* fall = nullptr;
    ThrowAnimation* thrower = nullptr;
    SceneObject* box = nullptr;
    int completes = 0;
    int kills = 0;
};

}  // namespace

TEST_F(FlightAnimationsTest, FallLandsTheBoxAndPlaysItsSoundOnce) {
    const glm::vec3 land(2.f, 0.f, 3.f);
    auto effect = fall->Fall(box->transform(), land);
    Watch(*effect);
    // The call itself moves the box to its start, before any frame runs: (2, 0, 3) plus the spawn
    // offset (0, 5, 0) is (2, 5, 3). The scale starts at zero in the same way.
    EXPECT_TRUE(Near(box->transform().position(), land + glm::vec3(0.f, 5.f, 0.f)));
    EXPECT_EQ(box->transform().localScale(), glm::vec3(0.f));
    EXPECT_EQ(Plays("whoosh"), 1);

    // At 0.45 s the growth, 0.3 s long, is over while the 0.5 s flight still has 0.05 s to go. The
    // next step of 0.1 s ends at 0.55 s, just inside the squash.
    engine.StepSeconds(0.45);
    EXPECT_TRUE(Near(box->transform().localScale(), glm::vec3(0.6f)))
        << "grown; no squash before the flight ends";
    EXPECT_GT(box->transform().position().y, 0.f);
    engine.StepSeconds(0.1);
    EXPECT_NE(box->transform().localScale(), glm::vec3(0.6f))
        << "the squash starts with the landing at 0.5 s";
    EXPECT_TRUE(Near(box->transform().position(), land));

    engine.StepSeconds(0.5);
    EXPECT_TRUE(Near(box->transform().position(), land));
    // The scale settles at 1, neither at the flight's 0.6 nor at the squashed shape.
    EXPECT_TRUE(Near(box->transform().localScale(), glm::vec3(1.f)));
    EXPECT_TRUE(effect->completed());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(Plays("whoosh"), 1);
}

TEST_F(FlightAnimationsTest, AKilledOrDestroyedFallLeavesTheBoxAlone) {
    auto effect = fall->Fall(box->transform(), glm::vec3(0.f));
    Watch(*effect);
    engine.StepSeconds(0.25);
    // Taken halfway through the 0.5 s flight, when both position and scale differ from their end
    // values, so a kill that jumped to the end would show.
    const glm::vec3 at = box->transform().position();
    const glm::vec3 scale = box->transform().localScale();
    effect->Kill();
    engine.StepSeconds(1.0);
    EXPECT_EQ(box->transform().position(), at) << "stopped mid-flight";
    EXPECT_EQ(box->transform().localScale(), scale);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);

    // The box goes mid-flight: the effect ends with it.
    auto second = fall->Fall(box->transform(), glm::vec3(0.f));
    Watch(*second);
    engine.StepSeconds(0.25);
    box->Destroy();
    engine.Step();
    EXPECT_TRUE(second->finished()) << "killed with the box";
    EXPECT_EQ(kills, 2);
    engine.StepSeconds(1.0);
    EXPECT_EQ(completes, 0);
}

TEST_F(FlightAnimationsTest, ThrowJumpsOntoThePointThenSwitchesTheObjectOffWithAPop) {
    CoreSdk::Core::Tools::Haptic::HapticService haptic;
    // Set by hand, because the level built in SetUp contains no haptic service to inject.
    thrower->haptic = Ref<CoreSdk::Core::Tools::Haptic::IHapticService>(&haptic);
    const glm::vec3 target(4.f, 0.f, 0.f);
    auto effect = thrower->Throw(box->transform(), target);
    Watch(*effect);
    EXPECT_EQ(Plays("whoosh"), 1);
    engine.StepSeconds(0.25);
    // Start and target both lie at height 0, so the height comes from the jump alone, with its
    // _yOffset of 2. At 0.25 s the jump is half done.
    EXPECT_GT(box->transform().position().y, 1.f) << "mid-jump";
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(Plays("pop"), 0);

    engine.StepSeconds(0.3);
    EXPECT_TRUE(Near(box->transform().position(), target));
    // The way from the origin to (4, 0, 0) has the direction (1, 0, 0), which the box must face by
    // the time it lands.
    EXPECT_TRUE(Near(box->transform().forward(), glm::vec3(1.f, 0.f, 0.f), 1e-3f)) << "facing the point";
    // The throw does not put the scale back: the box is switched off at 1.5, and whoever uses it
    // again gets it at that size.
    EXPECT_TRUE(Near(box->transform().localScale(), glm::vec3(1.5f)));
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Plays("pop"), 1);
    EXPECT_EQ(LightImpacts(), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 0);

    // Without a haptic service the landing still pops.
    thrower->haptic = nullptr;
    // The first landing switched the box off and left it on the target, so both are undone before
    // it is thrown again.
    box->SetActive(true);
    box->transform().position(glm::vec3(0.f));
    thrower->Throw(box->transform(), target);
    engine.StepSeconds(0.6);
    EXPECT_EQ(Plays("pop"), 2);
    EXPECT_EQ(LightImpacts(), 1);
}

TEST_F(FlightAnimationsTest, ThrowIsKilledSafelyWhenItsObjectIsDestroyed) {
    CoreSdk::Core::Tools::Haptic::HapticService haptic;
    thrower->haptic = Ref<CoreSdk::Core::Tools::Haptic::IHapticService>(&haptic);
    {
        SCOPED_TRACE("the thrown object goes mid-flight");
        auto effect = thrower->Throw(box->transform(), glm::vec3(4.f, 0.f, 0.f));
        Watch(*effect);
        engine.StepSeconds(0.2);
        box->Destroy();  // at the end of the next frame; the flight is killed at the one after
        engine.StepFrames(2);
        EXPECT_TRUE(effect->finished());
        EXPECT_FALSE(effect->completed());
        EXPECT_EQ(kills, 1);
        engine.StepSeconds(1.0);
        EXPECT_EQ(Plays("pop"), 0) << "no landing";
        EXPECT_EQ(LightImpacts(), 0);
    }
    {
        SCOPED_TRACE("the thrower goes mid-flight");
        // A new object is needed here, since the box was destroyed in the block above.
        SceneObject& ball = engine.Build("ball", [](SceneObject&) {});
        auto effect = thrower->Throw(ball.transform(), glm::vec3(4.f, 0.f, 0.f));
        Watch(*effect);
        engine.StepSeconds(0.2);
        thrower->sceneObject().Destroy();
        engine.Step();
        // Read after the effect has ended. The same position a second later shows that nothing
        // moves the ball any more, and its still being active shows that the landing step did not
        // run.
        const glm::vec3 at = ball.transform().position();
        EXPECT_TRUE(effect->finished()) << "killed with the thrower";
        EXPECT_EQ(kills, 2);
        engine.StepSeconds(1.0);
        EXPECT_EQ(ball.transform().position(), at);
        EXPECT_TRUE(ball.activeSelf());
        EXPECT_EQ(Plays("pop"), 0);
    }
}

/*
 * Builds small object hierarchies in a fresh engine, drives an EffectPlayer on them and checks the
 * order in which effects were reached. Probe components append a line to the shared g_log for each
 * Play and Stop, so one comparison covers order, repeats and omissions at once. The tests go from
 * collecting effects to delayed play, play on enable, players that refer to each other, allocation
 * counts and play on completion. Time moves only through engine.Step and StepSeconds, and the log
 * is cleared between phases wherever a later check should see only new calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreSdk/Core/Fx/Effects/CompleteEffectPlayer.h"
#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Fx/Effects/ParticleEffect.h"
#include "CoreSdk/Core/Models/CompleteModel.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Tweening/Tweens.h"

using namespace Marvek::Core::Fx::Effects;
using Platform::Ref;
using Platform::SceneObject;

namespace {

std::vector<std::string> g_log;

// Records its calls.
class Probe : public Platform::Component, public IEffect {
    PLATFORM_OBJECT(Probe, Platform::Component, IEffect)
    std::string tag;
    void Play() override { g_log.push_back("play " + tag); }
    void Stop() override { g_log.push_back("stop " + tag); }
};

// Only plays.
class PlayOnly : public Platform::Component, public IPlayEffect {
    PLATFORM_OBJECT(PlayOnly, Platform::Component, IPlayEffect)
    void Play() override { g_log.push_back("play only"); }
};

// The tag is set after the component is added, so inside a Build callback it is in place before
// the object comes on and an effect can play.
Probe& AddProbe(SceneObject& o, std::string tag) {
    auto& p = o.AddComponent<Probe>();
    p.tag = std::move(tag);
    return p;
}

class EffectPlayerTest : public ::testing::Test {
protected:
    // The log is a global that outlives each fixture, so without this a test would see the lines
    // of the one before it.
    void SetUp() override { g_log.clear(); }
    Platform::Engine engine;
};

}  // namespace

TEST_F(EffectPlayerTest, CollectsOnceInactiveIncludedItselfLeftOutAndNestedPlayersPlayTwice) {
    SceneObject& container = engine.Build("container", [](SceneObject& c) { AddProbe(c, "container"); });
    SceneObject& root = engine.Build("player", [&container](SceneObject& r) {
        auto& player = r.AddComponent<EffectPlayer>();
        // The container is a separate object outside the player's hierarchy, so this list is the
        // only way its probe can be reached.
        player._effectContainers = {Ref<Platform::Transform>(&container.transform())};
        AddProbe(r, "self");
        auto& off = SceneObject::CreateChild(r, "off");
        AddProbe(off, "off");
        off.AddComponent<PlayOnly>();
        // Switched off only after its effects are added; both must still play, which shows that
        // collecting includes inactive objects.
        off.SetActive(false);
        auto& nested = SceneObject::CreateChild(r, "nested");
        // The outer player collects this nested player as an effect and the probe beside it as
        // another. The probe therefore plays once through the nested player and once directly,
        // giving two "nested" lines.
        nested.AddComponent<EffectPlayer>();
        AddProbe(nested, "nested");
    });
    auto& player = *root.GetComponent<EffectPlayer>();

    player.Play();
    EXPECT_EQ(g_log, (std::vector<std::string>{"play self", "play off", "play only", "play nested",
                                               "play nested", "play container"}));
    g_log.clear();
    player.Stop();
    // Five lines against six for Play, because PlayOnly has no Stop and the player has to pass it
    // over.
    EXPECT_EQ(g_log, (std::vector<std::string>{"stop self", "stop off", "stop nested", "stop nested",
                                               "stop container"}));

    // Added later: never collected.
    AddProbe(SceneObject::CreateChild(root, "late"), "late");
    g_log.clear();
    player.Play();
    // The count stays at six because the list of effects was made by the first Play and is not
    // rebuilt for the child added since.
    EXPECT_EQ(g_log.size(), 6u);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "play late"), 0);

    // A destroyed effect is skipped.
    root.GetChild(0).Destroy();
    // The step lets the destruction take effect before the next Play walks its list of effects.
    engine.Step();
    g_log.clear();
    player.Play();
    EXPECT_EQ(g_log, (std::vector<std::string>{"play self", "play nested", "play nested", "play container"}));
}

TEST_F(EffectPlayerTest, DelayedPlayKeepsOnlyTheLastCallAndStopCancelsIt) {
    SceneObject& root = engine.Build("player", [](SceneObject& r) {
        auto& player = r.AddComponent<EffectPlayer>();
        player._delay = true;
        player._delayDuration = 0.5f;
        AddProbe(r, "fx");
    });
    auto& player = *root.GetComponent<EffectPlayer>();

    // The first play would be due at 0.5 s. The second call at 0.3 s replaces it and moves the due
    // time to 0.8 s.
    player.Play();
    engine.StepSeconds(0.3);
    player.Play();
    // The clock is now at 0.7 s, past the first due time but short of the second, so a log line
    // here would mean the first play had survived.
    engine.StepSeconds(0.4);
    EXPECT_TRUE(g_log.empty()) << "the first pending play was dropped";
    // At 0.85 s the second play is due, and exactly one line shows that the two calls did not both
    // run.
    engine.StepSeconds(0.15);
    EXPECT_EQ(g_log, (std::vector<std::string>{"play fx"}));

    g_log.clear();
    player.Play();
    // Stopping at 0.2 s falls inside the 0.5 s delay. The further 1.0 s runs well past the due
    // time, so a play that was not cancelled would show up.
    engine.StepSeconds(0.2);
    player.Stop();
    engine.StepSeconds(1.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"stop fx"})) << "nothing plays after a stop";

    // The pending play dies with the player's object.
    g_log.clear();
    // The log was cleared and Play only starts the delay, so the empty log at the end covers the
    // time before and after the object is destroyed.
    player.Play();
    root.Destroy();
    engine.StepSeconds(1.0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(EffectPlayerTest, PlaysWhenSwitchedOnWithPlayerOnEnable) {
    SceneObject& root = engine.Build("player", [](SceneObject& r) {
        r.AddComponent<EffectPlayer>()._playerOnEnable = true;
        AddProbe(r, "fx");
    });
    // The probe was added after the player yet it plays, so the enable that starts the play comes
    // after the Build callback has filled the object.
    EXPECT_EQ(g_log, (std::vector<std::string>{"play fx"}));
    root.SetActive(false);
    root.SetActive(true);
    // The log is not cleared in between: one line comes from Build and one from switching on
    // again, while switching off adds none.
    EXPECT_EQ(g_log.size(), 2u);
}

TEST_F(EffectPlayerTest, PlayersThatReachEachOtherDoNotRecurse) {
    SceneObject& a = engine.Build("a", [](SceneObject& o) {
        o.AddComponent<EffectPlayer>();
        AddProbe(o, "a");
    });
    SceneObject& b = engine.Build("b", [](SceneObject& o) {
        o.AddComponent<EffectPlayer>();
        AddProbe(o, "b");
    });
    // Each player needs the other to exist first, so the containers are set after both builds.
    // They must be in place before the first Play, which fixes the list of effects.
    a.GetComponent<EffectPlayer>()->_effectContainers = {Ref<Platform::Transform>(&b.transform())};
    b.GetComponent<EffectPlayer>()->_effectContainers = {Ref<Platform::Transform>(&a.transform())};

    a.GetComponent<EffectPlayer>()->Play();
    // a: its probe, then player b (b's probe, a again, which is already playing and refuses, a's
    // probe), then b's probe.
    EXPECT_EQ(g_log, (std::vector<std::string>{"play a", "play b", "play a", "play b"}));
    g_log.clear();
    a.GetComponent<EffectPlayer>()->Stop();
    // Stop makes the same round as Play and also ends after four lines, so a player that is
    // already stopping refuses a second entry as well.
    EXPECT_EQ(g_log, (std::vector<std::string>{"stop a", "stop b", "stop a", "stop b"}));
}

// A pooled copy is switched on and off once at its pool's warm-up; its first play and stop, with
// a burst whose particle systems play with their children, then cost the frame no allocation.
TEST_F(EffectPlayerTest, AWarmedPlayersFirstPlayAndStopAllocateNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    // Counts in integers instead of logging, since pushing strings onto g_log would itself
    // allocate and spoil the measurement.
    struct Count : Platform::Component, IEffect {
        PLATFORM_OBJECT(Count, Platform::Component, IEffect)
        int plays = 0;
        int stops = 0;
        void Play() override { ++plays; }
        void Stop() override { ++stops; }
    };
    auto quiet = [](SceneObject& o) -> Platform::ParticleSystem& {
        auto& p = o.AddComponent<Platform::ParticleSystem>();
        // Keeps the systems from playing when the object comes on, so the play count checked at
        // the end comes from the player alone.
        p.main().playOnAwake = false;
        return p;
    };
    SceneObject& root = engine.Build("player", [&quiet](SceneObject& r) {
        r.AddComponent<EffectPlayer>();
        r.AddComponent<Count>();
        auto& burst = SceneObject::CreateChild(r, "burst");
        quiet(burst);
        burst.AddComponent<ParticleEffect>();
        // The child system has no ParticleEffect, so it can only be played along with its parent
        // system.
        quiet(SceneObject::CreateChild(burst, "sparks"));
        SceneObject::CreateChild(r, "more").AddComponent<Count>();
    });
    // This off and on cycle is the warm-up: what the player has to prepare once must be done here,
    // before counting starts.
    root.SetActive(false);
    root.SetActive(true);
    auto& player = *root.GetComponent<EffectPlayer>();
    // The engine's list of running systems has held two before (as in a level that has played).
    SceneObject& warm = engine.Build("warm", [](SceneObject& w) {
        w.AddComponent<Platform::ParticleSystem>();
        SceneObject::CreateChild(w, "b").AddComponent<Platform::ParticleSystem>();
    });
    warm.SetActive(false);
    engine.Step();

    // Counting runs from here to count.Stop(). The checks come after it so that their own
    // allocations are left out.
    test_alloc::AllocationCount count;
    player.Play();
    player.Stop();
    EXPECT_EQ(count.Stop(), 0u);
    EXPECT_EQ(root.GetComponent<Count>()->plays, 1);
    EXPECT_EQ(root.FindChild("more")->GetComponent<Count>()->stops, 1);
    // One play shows that the burst's system took its child with it, and that the warm-up had not
    // already played it.
    EXPECT_EQ(root.FindChild("sparks")->GetComponent<Platform::ParticleSystem>()->playCount(), 1);
}

TEST_F(EffectPlayerTest, CompleteEffectPlayerPlaysOnCompletionWhileSwitchedOn) {
    struct Completion : Platform::Component, Marvek::Core::Models::ICompletable {
        // completed() stays false throughout, so the plays below can only come from the dispatched
        // onComplete event.
        PLATFORM_OBJECT(Completion, Platform::Component, Marvek::Core::Models::ICompletable)
        bool completed() const override { return false; }
    };
    SceneObject& root = engine.Build("root", [](SceneObject& r) {
        auto& fx = SceneObject::CreateChild(r, "fx");
        fx.AddComponent<EffectPlayer>();
        AddProbe(fx, "fx");
        r.AddComponent<Completion>();
        r.AddComponent<CompleteEffectPlayer>()._effects = Ref<EffectPlayer>(fx.GetComponent<EffectPlayer>());
    });
    auto& completion = *root.GetComponent<Completion>();
    completion.onComplete.Dispatch();
    EXPECT_EQ(g_log, (std::vector<std::string>{"play fx"}));
    root.SetActive(false);
    completion.onComplete.Dispatch();
    EXPECT_EQ(g_log.size(), 1u) << "not while switched off";
    root.SetActive(true);
    completion.onComplete.Dispatch();
    // The total goes from one to two. A subscription left over from the first activation would
    // have played twice here and made it three.
    EXPECT_EQ(g_log.size(), 2u) << "subscribed once again";
}

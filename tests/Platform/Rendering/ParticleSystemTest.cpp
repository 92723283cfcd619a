#include <gtest/gtest.h>

#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Rendering/ParticleSystem.h"

using namespace Platform;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A burst with a child burst; neither plays by itself.
    ParticleSystem& Burst(float duration, bool loop) {
        SceneObject& o = SceneObject::Create("burst");
        auto& p = o.AddComponent<ParticleSystem>();
        p.main().duration = duration;
        p.main().loop = loop;
        p.main().startLifetime = 0.5f;
        p.main().playOnAwake = false;
        auto& child = SceneObject::CreateChild(o, "sparks").AddComponent<ParticleSystem>();
        // Copies the parent's settings as they stand, playOnAwake included, so this has to come
        // after they are set.
        child.main() = p.main();
        return p;
    }
    ParticleSystem& ChildOf(ParticleSystem& p) {
        return *p.sceneObject().GetChild(0).GetComponent<ParticleSystem>();
    }

    Engine engine;
};

}  // namespace

TEST_F(ParticleSystemTest, StopsPlayingAfterItsDurationUnlessLooping) {
    auto& once = Burst(1.f, false);
    auto& looping = Burst(1.f, true);
    once.Play();
    looping.Play();
    EXPECT_TRUE(ChildOf(once).isPlaying()) << "children play with their parent";

    engine.StepSeconds(0.9);
    EXPECT_TRUE(once.isPlaying());
    // At 1.1 s emission has ended at 1.0, but the last particles live until 1.5.
    engine.StepSeconds(0.2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_FALSE(ChildOf(once).isPlaying());
    EXPECT_TRUE(once.IsAlive()) << "what it emitted lives on for the start lifetime";
    EXPECT_TRUE(looping.isPlaying());
    // The looping clock wraps: 1.1 - 1.0 = 0.1, with a tolerance of about one frame.
    EXPECT_NEAR(looping.time(), 0.1f, 0.02f);

    // The total is now 1.7 s, past the 1.5 at which the last particle ends.
    engine.StepSeconds(0.6);
    EXPECT_FALSE(once.IsAlive());
    EXPECT_TRUE(once.isStopped());
    once.Play();
    EXPECT_TRUE(once.isPlaying());
    EXPECT_EQ(once.playCount(), 2);
}

TEST_F(ParticleSystemTest, StopKeepsEmittedParticlesAndStopAndClearDropsThem) {
    auto& a = Burst(5.f, false);
    auto& b = Burst(5.f, false);
    a.Play();
    b.Play();
    // No frame runs between Play and Stop, yet the system is alive afterwards unless it is also
    // told to clear.
    a.Stop();
    b.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_FALSE(ChildOf(b).IsAlive());

    a.Play(false);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(ChildOf(a).isPlaying()) << "told to leave the children alone";
}

TEST_F(ParticleSystemTest, SwitchingOffClearsAndPlayOnAwakePlaysOnEachSwitchOn) {
    auto& p = Burst(2.f, false);
    p.main().playOnAwake = true;
    p.Play();
    p.sceneObject().SetActive(false);
    EXPECT_FALSE(p.IsAlive());
    // A call made while the object is inactive does not start playing.
    p.Play();
    EXPECT_FALSE(p.isPlaying()) << "nothing plays while switched off";
    p.sceneObject().SetActive(true);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FALSE(ChildOf(p).isPlaying()) << "the child's own playOnAwake is off";
}

TEST_F(ParticleSystemTest, AmongManyTheFinishedAndTheDestroyedDropOutAndTheRestAdvanceOncePerFrame) {
    // Short bursts finish and drop out of the advancing list between long ones; one long burst is
    // destroyed in the middle. Every survivor must have advanced exactly once per frame: the same
    // time as a burst nobody touched, to the bit.
    std::vector<ParticleSystem*> longBursts;
    std::vector<ParticleSystem*> shortBursts;
    for (int i = 0; i < 12; ++i) {
        ParticleSystem& p = Burst(i % 2 == 0 ? 10.f : 0.1f, false);
        p.Play(false);
        (i % 2 == 0 ? longBursts : shortBursts).push_back(&p);
    }
    engine.StepSeconds(0.3);
    Ref<ParticleSystem> gone(longBursts[2]);
    longBursts[2]->sceneObject().Destroy();
    longBursts.erase(longBursts.begin() + 2);
    engine.StepSeconds(0.5);
    for (ParticleSystem* p : shortBursts) EXPECT_TRUE(p->isStopped());
    EXPECT_FALSE(gone);
    ASSERT_TRUE(longBursts.front()->isPlaying());
    for (ParticleSystem* p : longBursts) EXPECT_EQ(p->time(), longBursts.front()->time());
    EXPECT_NEAR(longBursts.front()->time(), 0.8f, 0.02f);

    // A burst that dropped out is advanced again once replayed, beside those that never stopped;
    // one cleared and replayed before it could drop out is still listed once.
    shortBursts[3]->Play(false);
    ParticleSystem& replayed = *longBursts.back();
    longBursts.pop_back();
    replayed.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    replayed.Play(false);
    const float before = longBursts.back()->time();
    engine.StepFrames(3);
    EXPECT_NEAR(shortBursts[3]->time(), longBursts.back()->time() - before, 1e-5f);
    EXPECT_EQ(replayed.time(), shortBursts[3]->time()) << "advanced once per frame";
    for (ParticleSystem* p : longBursts) EXPECT_EQ(p->time(), longBursts.front()->time());

    // Cleared and left to drop out, it joins the list again when played.
    replayed.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    engine.Step();
    replayed.Play(false);
    engine.StepFrames(2);
    EXPECT_GT(replayed.time(), 0.f);
    EXPECT_NEAR(replayed.time(), 2.f / 60.f, 1e-5f);
}

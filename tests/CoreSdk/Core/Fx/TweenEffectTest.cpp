/*
 * Checks how an effect wrapped round a tween ends, and which signals and states that leaves
 * behind. The fixture builds a one-second float tween and logs completions and kills in one list,
 * so order and repeats both show up in the comparisons. Tests move time by stepping the engine,
 * then end the effect directly, through its tween or through the target it is tied to. Handlers
 * and tween callbacks point into the fixture or the test's locals, so those must outlive the
 * stepping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Fx/Effects/TweenEffect.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using namespace Marvek::Core::Fx::Effects;
using Platform::SceneObject;
using Platform::Tweening::Tweens;

namespace {

class TweenEffectTest : public ::testing::Test {
protected:
    // A one-second tween of a float, wrapped, with its signals logged.
    std::unique_ptr<TweenEffect> Make(bool completeOnKill = false) {
        auto e = std::make_unique<TweenEffect>(
            Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, 1.f, 1.f));
        e->CompleteOnKill(completeOnKill);
        e->onComplete.On([this] { log.push_back("complete"); });
        e->onKill.On([this] { log.push_back("kill"); });
        return e;
    }

    Platform::Engine engine;
    float value = 0.f;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(TweenEffectTest, EndsOnceWhicheverWayItEnds) {
    struct Case {
        const char* name;
        bool completeOnKill;
        // How it ends after 0.5 s: 0 run to the end, 1 Kill, 2 kill the tween from outside, 3 Finish.
        int ending;
        std::vector<std::string> signals;
        bool completed;
    };
    // The completed flag goes with the complete signal: a kill counts as completion when the
    // option is set, while Finish ends the effect with neither a signal nor completion.
    const std::vector<Case> cases = {
        {"runs to its end", false, 0, {"complete"}, true},
        {"runs to its end, kills counting", true, 0, {"complete"}, true},
        {"killed", false, 1, {"kill"}, false},
        {"killed, kills counting", true, 1, {"complete", "kill"}, true},
        {"tween killed from outside", false, 2, {"kill"}, false},
        {"tween killed from outside, kills counting", true, 2, {"complete", "kill"}, true},
        {"finished", false, 3, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto e = Make(c.completeOnKill);
        engine.StepSeconds(0.5);
        EXPECT_FALSE(e->finished());
        switch (c.ending) {
            case 0:
                // 0.5 s plus 0.6 s is 1.1 s, past the tween's 1 s.
                engine.StepSeconds(0.6);
                break;
            case 1:
                e->Kill();
                break;
            case 2:
                // Goes round the effect, which has to learn of the kill from its tween.
                Tweens::KillAll();
                break;
            case 3:
                e->Finish();
                break;
        }
        EXPECT_EQ(log, c.signals);
        EXPECT_TRUE(e->finished());
        EXPECT_EQ(e->completed(), c.completed);
        EXPECT_FALSE(e->tween().active());
        // Nothing more, whatever follows.
        e->Kill();
        e->Stop();
        // Added to the first 0.5 s, this would carry a live tween past its end, so a stray signal
        // would show.
        engine.StepSeconds(1.0);
        EXPECT_EQ(log, c.signals);
    }
}

TEST_F(TweenEffectTest, KillFromItsOwnSignalsDispatchesEachOnce) {
    auto e = Make(true);
    // Runs after the fixture's logger, which was attached first. The nested Kill must not start a
    // second round of signals.
    e->onComplete.On([&] {
        log.push_back("complete handler kills");
        e->Kill();
    });
    e->onKill.On([&] {
        e->Kill();
        // The effect already counts as completed here, so setting the option again must not raise
        // complete twice.
        e->CompleteOnKill(true);
    });
    engine.StepSeconds(0.2);
    e->Kill();
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "complete handler kills", "kill"}));
}

TEST_F(TweenEffectTest, CompleteOnKillLaterCompletesAFinishedEffect) {
    auto e = Make(false);
    e->Kill();
    EXPECT_FALSE(e->completed());
    // Setting the option after a kill completes the effect on the spot, which is why complete
    // follows kill here, the reverse of a kill with the option already set.
    e->CompleteOnKill(true);
    EXPECT_TRUE(e->completed());
    EXPECT_EQ(log, (std::vector<std::string>{"kill", "complete"}));
    e->CompleteOnKill(true);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenEffectTest, EmptyEffectsAreAlreadyDone) {
    auto empty = TweenEffect::empty();
    EXPECT_TRUE(empty->finished());
    EXPECT_TRUE(empty->completed());
    EXPECT_FALSE(empty->tween().valid());

    auto e = Make();
    // A separate handle keeps the old tween observable after the effect lets go of it.
    Platform::Tweening::Tween tween = e->tween();
    e->Empty();
    EXPECT_TRUE(e->completed());
    // Empty detaches the effect but leaves the tween running, and 1.5 s takes it past its 1 s end.
    engine.StepSeconds(1.5);
    EXPECT_TRUE(log.empty()) << "the dropped tween no longer reaches the effect";
    EXPECT_TRUE(tween.completed());
}

TEST_F(TweenEffectTest, ReportsProgressOnScaledTimeAndDiesWithItsTarget) {
    // An unscaled tween is put on scaled time.
    auto e = std::make_unique<TweenEffect>(
        Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, 1.f, 1.f)
            .SetUnscaled(true));
    std::vector<float> progress;
    e->onTimeProgress.On([&](const Marvek::Core::Utilities::Datas::TimeProgressData& d) {
        progress.push_back(d.currentTime());
        EXPECT_FLOAT_EQ(d.targetTime(), 1.f);
    });
    engine.timeScale(0.5f);
    engine.StepSeconds(0.5);
    // Calling back() on an empty vector is undefined, so the test stops here if no progress was
    // reported.
    ASSERT_FALSE(progress.empty());
    EXPECT_NEAR(progress.back(), 0.5f, 1e-3);

    engine.timeScale(1.f);
    SceneObject& target = engine.Build("target", [](SceneObject&) {});
    // Declared before the effect because the tween's lambdas hold it by reference.
    float x = 0.f;
    TweenEffect linked(Tweens::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.f, 1.f),
                       target.transform());
    bool killed = false;
    linked.onKill.On([&] { killed = true; });
    EXPECT_EQ(linked.target(), &target.transform());
    // Destroying the target and stepping once must end the linked effect, well before its own 1 s
    // is up.
    target.Destroy();
    engine.Step();
    EXPECT_TRUE(killed);
    EXPECT_TRUE(linked.finished());
}

TEST_F(TweenEffectTest, ATweenOutlivingItsEffectTouchesNothing) {
    auto e = Make();
    Platform::Tweening::Tween tween = e->tween();
    // The tween's getter and setter use the fixture's value, which lives on, so it can still run
    // to its end.
    e.reset();
    engine.StepSeconds(1.5);
    EXPECT_TRUE(tween.completed());
    EXPECT_TRUE(log.empty());
}

/*
 * Checks how tweens end: by kill, by completion, along with a linked or targeted object, with
 * their engine, or from inside their own callbacks. The tests start tweens on local floats or
 * scene transforms, step an engine by frames of 1/60 s, then compare the handle, the animated
 * value and what the callbacks recorded. Callbacks capture locals by reference, so those locals
 * have to outlive the last frame that can run them. Tests that shut an engine down build a second
 * one in an inner scope and declare what they inspect afterwards outside it.
 */
#include "TweenFixture.h"

#include "Platform/Core/Log.h"

namespace Platform::Tweening::testing {
namespace {

// Carries a known value, so that a kill callback can show the components of a destroyed object are
// still readable while it runs.
class Marker : public Component {
    PLATFORM_OBJECT(Marker, Component)
    int value = 7;
};

// One way to end a half-run tween, with the callbacks it must fire, in order. A plain kill leaves
// the value where it stood; completing first moves it to the end value.
struct KillCase {
    const char* name;
    std::function<void(Tween&)> end;  // how the tween ends
    std::vector<std::string> expected;
    float value;  // the value left behind
};

class TweenKills : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKills, CompleteAndKillCallbacks) {
    const KillCase& c = GetParam();
    float v = 0.f;
    Tween t = Tweens::To<float>(Get(v), Set(v), 1.f, 1.f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    // The tween is linear from 0 to 1 over 1 s, so 30 frames of 1/60 s bring v to 0.5, the value
    // that the plain kills must leave behind.
    Frames(30);
    c.end(t);
    // Another 60 frames carry the untouched case past its end at 1 s. In the other cases they
    // would expose a callback fired twice or a dead tween still writing v.
    Frames(60);
    EXPECT_EQ(log, c.expected);
    EXPECT_NEAR(v, c.value, 1e-3f);
    EXPECT_FALSE(t.active());
}

// Completion is followed by a kill, so the completing cases expect both entries in that order. The
// last lambda makes the name the test's suffix, which gtest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, TweenKills,
    ::testing::Values(KillCase{"KillWithoutCompleting", [](Tween& t) { t.Kill(); }, {"kill"}, 0.5f},
                      KillCase{"KillCompleting", [](Tween& t) { t.Kill(true); }, {"complete", "kill"}, 1.f},
                      KillCase{"Complete", [](Tween& t) { t.Complete(); }, {"complete", "kill"}, 1.f},
                      KillCase{"RunsToItsEnd", [](Tween&) {}, {"complete", "kill"}, 1.f},
                      KillCase{"KillAll", [](Tween&) { Tweens::KillAll(); }, {"kill"}, 0.5f}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillingASequenceKillsItsMembersWithoutCompletingThem) {
    // A show interrupted by a hide: the show's completion never runs and its kill resets the
    // punched scale.
    float alpha = 0.f, scale = 1.f;
    const int popup = 42;
    Tweens::Sequence()
        .Append(Tweens::To<float>(Get(alpha), Set(alpha), 1.f, 0.2f).OnKill([&] {
            log.push_back("member kill");
        }))
        .Join(Tweens::Punch([&] { return glm::vec3(scale); }, [&](const glm::vec3& s) { scale = s.x; },
                            glm::vec3(0.25f), 0.35f, 3, 1.f))
        .SetId(popup)
        .OnComplete([&] { log.push_back("show complete"); })
        .OnKill([&] {
            scale = 1.f;
            log.push_back("show kill");
        });
    // After 5 frames, about 0.083 s, the 0.2 s fade and the 0.35 s punch are both still under way,
    // so the kill hits a running sequence.
    Frames(5);
    EXPECT_NE(scale, 1.f);
    // The count is 1 although the sequence has two members: the id belongs to the sequence, and
    // members that die with it are not counted.
    EXPECT_EQ(Tweens::Kill(popup), 1);
    EXPECT_EQ(scale, 1.f);
    // The id is free again, so the hide can take it over and bring alpha back to 0. Its frames
    // would also bring out a late completion of the killed show.
    Tweens::Sequence().Append(Tweens::To<float>(Get(alpha), Set(alpha), 0.f, 0.2f)).SetId(popup);
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"member kill", "show kill"}));
    EXPECT_EQ(alpha, 0.f);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectNotWhenSwitchedOff) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& panel = SceneObject::CreateChild(root, "panel");
    Ref<Marker> marker(panel.AddComponent<Marker>());
    float v = 0.f;
    bool readable = false;
    int readValue = -1;
    int kills = 0;
    Tween t = Tweens::To<float>(Get(v), Set(v), 1.f, 1.f).SetEase(Ease::Linear).SetLink(panel).OnKill([&] {
        ++kills;
        // The Ref turns false once the object is gone, so what it shows is copied into locals here
        // and checked after the frame.
        readable = marker && marker->sceneObject().name() == "panel";
        readValue = marker ? marker->value : -1;
    });
    bool delayedFired = false;
    // Due after 30 frames, but the object is destroyed after 20, so the call must never fire.
    Tween delayed = Tweens::DelayedCall(0.5f, [&] { delayedFired = true; }).SetLink(panel);
    Frames(10);
    panel.SetActive(false);
    const float before = v;
    Frames(10);
    EXPECT_GT(v, before);
    EXPECT_TRUE(t.playing());
    panel.SetActive(true);
    // Destruction reaches the tween in the next frame: kills is still 0 right after this call and
    // becomes 1 with the next step.
    root.Destroy();  // the child goes with its parent
    EXPECT_EQ(kills, 0);
    Frames(1);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(readable);
    EXPECT_EQ(readValue, 7);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(t.completed());
    EXPECT_FALSE(delayed.active());
    // Runs well past the due times of both tweens, to catch a second kill or a late delayed call.
    Frames(60);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(delayedFired);
}

// A pooled object keeps its (emptied) link list between tweens: a tween linked after the earlier
// ones ended still dies with the object.
TEST_F(TweenTest, ALinkMadeAfterEarlierLinkedTweensEndedStillDiesWithItsObject) {
    SceneObject& panel = SceneObject::Create("panel");
    float v = 0.f;
    // The two earlier links end in different ways before the object does: this tween runs out
    // after 6 frames, the next one is killed at once.
    Tweens::To<float>(Get(v), Set(v), 1.f, 0.1f).SetLink(panel);
    Tweens::DelayedCall(0.05f, [] {}).SetLink(panel).Kill();
    Frames(20);
    EXPECT_EQ(Tweens::activeCount(), 0);
    int kills = 0;
    Tween again = Tweens::To<float>(Get(v), Set(v), 0.f, 1.f).SetLink(panel).OnKill([&] { ++kills; });
    // Two frames into a 1 s tween, so it is the destruction that ends it, which is why completed()
    // must stay false.
    Frames(2);
    panel.Destroy();
    Frames(1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(again.active());
    EXPECT_FALSE(again.completed());
}

TEST_F(TweenTest, ShortcutIsKilledOnceItsTargetIsDestroyed) {
    SceneObject& box = SceneObject::Create("box");
    bool killed = false;
    // No SetLink here: the tween ends because the transform it moves has gone.
    Tween t = Tweens::Move(box.transform(), glm::vec3(10.f), 1.f).OnKill([&] { killed = true; });
    Frames(5);
    box.Destroy();
    Frames(2);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.active());
}

// An id matches only the same kind with the same value: the bool true, the string "true" and the
// int 1 stay apart. No frame is stepped, so the 1 s delays cannot end a tween between the kills,
// and the counts are exact.
TEST_F(TweenTest, IdsCompareByValueAndKind) {
    SceneObject& obj = SceneObject::Create("owner");
    auto make = [](TweenId id) { return Tween(Tweens::DelayedCall(1.f, nullptr).SetId(std::move(id))); };
    Tween boolTrue = make(true);
    Tween boolFalse = make(false);
    Tween boolFalse2 = make(false);
    Tween stringTrue = make("true");
    Tween intOne = make(1);
    Tween object = make(&obj);
    Tween none = make(TweenId{});

    EXPECT_EQ(Tweens::Kill(true), 1);
    EXPECT_FALSE(boolTrue.active());
    EXPECT_TRUE(stringTrue.active());
    EXPECT_TRUE(intOne.active());
    EXPECT_TRUE(Tweens::IsActive(false));
    EXPECT_EQ(Tweens::Kill(false), 2);  // every tween tagged with the bool false
    EXPECT_FALSE(Tweens::IsActive(false));
    EXPECT_TRUE(Tweens::IsActive(std::string("true")));
    EXPECT_EQ(Tweens::Kill(TweenId(Ref<SceneObject>(obj))), 1);  // an object by identity
    EXPECT_FALSE(object.active());
    EXPECT_EQ(Tweens::Kill(TweenId{}), 0);  // an empty id matches nothing
    EXPECT_TRUE(none.active());
    EXPECT_EQ(Tweens::Kill(1), 1);
    EXPECT_EQ(Tweens::Kill("true"), 1);
    EXPECT_NE(TweenId(1), TweenId(true));
    EXPECT_NE(TweenId("1"), TweenId(1));
}

// No frame is stepped: kill by target and completion by id act at once. Completing has to write
// the end position itself, as no update will.
TEST_F(TweenTest, KillByTargetAndCompleteById) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    Tween moveA = Tweens::Move(a.transform(), glm::vec3(1.f), 1.f);
    Tween scaleA = Tweens::Scale(a.transform(), 2.f, 1.f);
    Tween moveB = Tweens::Move(b.transform(), glm::vec3(1.f), 1.f).SetId("b");
    EXPECT_EQ(Tweens::KillByTarget(a.transform()), 2);
    EXPECT_FALSE(moveA.active());
    EXPECT_FALSE(scaleA.active());
    EXPECT_EQ(Tweens::Complete("b"), 1);
    EXPECT_EQ(b.transform().position(), glm::vec3(1.f));
    EXPECT_TRUE(moveB.completed());
}

// The handles are declared outside the inner scope and so outlive the engine that ran their
// tweens. Calls on them must neither crash nor revive anything.
TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenAndEngineAreGone) {
    Tween t;
    Sequence s;
    {
        Engine other;
        t = Tweens::DelayedCall(1.f, nullptr);
        s = Tweens::Sequence().Append(Tweens::DelayedCall(0.5f, nullptr));
        other.StepFrames(3);
    }
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(s.active());
    t.Kill(true);
    t.Complete();
    t.Restart();
    t.SetDelay(1.f).SetId("late").OnComplete([] {});
    s.Append(Tweens::DelayedCall(0.1f, nullptr));
    // The handle still reports the 3 frames it ran, 0.05 s; the calls above, Restart and Complete
    // among them, have not changed it.
    EXPECT_NEAR(t.Elapsed(), 3.f / 60.f, 1e-6f);
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.active());
    EXPECT_FALSE(empty.playing());
}

TEST_F(TweenTest, EngineShutdownKillsWithoutCallbacks) {
    // Declared before the inner engine so that it still exists if the shutdown were to call back.
    bool touched = false;
    {
        Engine other;
        SceneObject& o = SceneObject::Create("o");
        Tweens::Move(o.transform(), glm::vec3(1.f), 1.f)
            .SetLink(o)
            .OnKill([&] { touched = true; })
            .OnComplete([&] { touched = true; });
        other.StepFrames(2);
    }
    EXPECT_FALSE(touched);
}

TEST_F(TweenTest, KillingAndCreatingFromCallbacksDuringTheUpdate) {
    float a = 0.f, b = 0.f, c = 0.f;
    int aKills = 0, bKills = 0;
    Tween self;
    // The callback uses self, so the handle is declared first and assigned here; it is filled
    // before the first frame runs the callback.
    self = Tweens::To<float>(Get(a), Set(a), 1.f, 1.f)
               .OnUpdate([&] {
                   self.Kill();  // kills itself from inside its own update
                   Tweens::KillAll();
                   Tweens::To<float>(Get(c), Set(c), 1.f, 0.f);
               })
               .OnKill([&] { ++aKills; });
    Tweens::To<float>(Get(b), Set(b), 1.f, 1.f).OnKill([&] { ++bKills; });
    Frames(1);
    // The tween was reached by both Kill and KillAll, yet its kill callback must run once.
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(bKills, 1);
    EXPECT_EQ(b, 0.f);  // killed before its turn
    EXPECT_EQ(c, 0.f);  // created during the update: runs next frame
    Frames(1);
    EXPECT_EQ(c, 1.f);
}

TEST_F(TweenTest, CompleteAndRestartFromOwnCallbacksAreDeferredSafely) {
    float v = 0.f;
    int completes = 0, kills = 0;
    Tween t;
    // Complete is called from the tween's own update in the first frame, long before the 1 s is
    // up. The end value must be written, and each callback must run once.
    t = Tweens::To<float>(Get(v), Set(v), 1.f, 1.f)
            .OnUpdate([&] { t.Complete(); })
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
    Frames(1);
    EXPECT_EQ(v, 1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);

    // A loop built by restarting from the completion: three runs, then let it end.
    int runs = 0;
    Tween looped;
    // Restarting from the completion keeps the tween alive. Three runs of 0.1 s take about 18
    // frames, so 30 are enough to see it stop after the third.
    looped = Tweens::To<float>(Get(v), Set(v), 0.f, 0.1f).OnComplete([&] {
        if (++runs < 3) looped.Restart();
    });
    Frames(30);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(looped.active());

    // A chain: each completion kills the running handle and starts the next one.
    int chain = 0;
    Tween current;
    // The function captures itself and the handle by reference, so both must outlive the frames
    // below. Four delays of 3 frames each fit into 30.
    std::function<void()> next = [&] {
        current.Kill();
        if (++chain < 4) current = Tweens::DelayedCall(0.05f, next);
    };
    current = Tweens::DelayedCall(0.05f, next);
    Frames(30);
    EXPECT_EQ(chain, 4);
}

TEST_F(TweenTest, ExceptionsInCallbacksAndSettersAreContained) {
    Log::Quiet(true);
    Log::ResetCounters();
    float v = 0.f;
    bool laterRan = false;
    // The two failures are treated differently: a throwing callback is logged and the tween goes
    // on, while a throwing setter ends its tween. The delayed call is created last, to show that
    // the update gets past both.
    Tween throwingCallback =
        Tweens::To<float>(Get(v), Set(v), 1.f, 0.1f).OnUpdate([] { throw std::runtime_error("callback"); });
    Tween throwingSetter = Tweens::To<float>([] { return 0.f; },
                                             [](const float&) { throw std::runtime_error("set"); }, 1.f, 1.f);
    Tweens::DelayedCall(0.f, [&] { laterRan = true; });
    // Six frames are exactly the 0.1 s that the first tween needs to complete.
    Frames(6);
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(throwingCallback.completed());  // went on despite its callback
    EXPECT_FALSE(throwingSetter.active());      // killed at its first failure
    EXPECT_GE(Log::errorCount(), 2);
    // Quiet mode and the counters outlast this test's engine, so they are put back for the tests
    // that follow.
    Log::Quiet(false);
    Log::ResetCounters();
}

}  // namespace
}  // namespace Platform::Tweening::testing

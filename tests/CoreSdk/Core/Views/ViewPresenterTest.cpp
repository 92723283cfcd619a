/*
 * Checks when a presenter shows and hides its child views, and when it calls the completions it
 * was given. Senders hold a presenter shown; the hide plays when the last hold goes, and linked
 * presenters receive the same calls. Probe views on child objects record the engine time at which
 * they were asked and at which their tweens started, and the tests compare those times with sums
 * of the configured delays. The engine has to be stepped for any of this to advance. One test uses
 * a view that records nothing, so that allocations can be counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Views/AlphaView.h"
#include "CoreSdk/Core/Views/SequenceViewPresenter.h"
#include "CoreSdk/Core/Views/ViewDelay.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using namespace CoreSdk::Core::Views;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Tweening::Tween;
using Platform::Tweening::Tweens;

namespace {

// Engine time, which moves in whole frames: things that happen in the same frame get the same
// number, however far apart they ran within it.
double Now() {
    return Platform::Engine::Current().time().time;
}

// A view whose tweens are waits of `duration` after `ownDelay`; it records when it was asked and
// when each tween started.
class ProbeView : public Platform::Component, public IView {
    PLATFORM_OBJECT(ProbeView, Platform::Component, IView)

    float duration = 0.2f;
    float ownDelay = 0.f;
    // A call and its start are kept apart because a presenter may ask a view now and have its
    // tween start later, inside a sequence. The joined tests read the starts, the sequence test
    // reads the calls.
    std::vector<double> showCalls, showStarts, hideStarts;
    int hides = 0;
    int forceHides = 0;
    // A handle to the newest show tween, so a test can tell whether it outlived the presenter's
    // own sequence.
    Tween lastShow;

    Tween Show() override {
        showCalls.push_back(Now());
        return Make(true);
    }
    Tween Hide() override {
        ++hides;
        return Make(false);
    }
    void ForceHide() override { ++forceHides; }
    SceneObject& gameObject() override { return sceneObject(); }

private:
    Tween Make(bool show) {
        // A handle instead of `this`: the tween may start after the view was destroyed, and then
        // `get()` gives null and nothing is written.
        Ref<ProbeView> self(this);
        Tween t = Tweens::DelayedCall(duration, {});
        // The view's own delay is set on the tween itself, so the presenter meets it as part of
        // what it joins and does not have to know the number.
        t.SetDelay(ownDelay).OnStart([self, show] {
            if (ProbeView* v = self.get()) (show ? v->showStarts : v->hideStarts).push_back(Now());
        });
        if (show) lastShow = t;
        return t;
    }
};

// A view whose show and hide are plain waits: it records nothing, so that it allocates nothing.
class QuietView : public Platform::Component, public IView {
    PLATFORM_OBJECT(QuietView, Platform::Component, IView)

    Tween Show() override { return Tweens::DelayedCall(0.2f, {}); }
    Tween Hide() override { return Tweens::DelayedCall(0.2f, {}); }
    void ForceHide() override {}
    SceneObject& gameObject() override { return sceneObject(); }
};

// Within the frame that reaches `expected` (frames are 1/60 s).
void ExpectAt(double actual, double expected) {
    // An event due between two frames is seen at the next one: due at 0.21 s, it comes with frame
    // 13 at about 0.217 s, inside the window up to 0.227 s. The 1e-6 absorbs the rounding of
    // delays held as float and summed as double.
    EXPECT_GE(actual, expected - 1e-6);
    EXPECT_LT(actual, expected + 1.0 / 60.0 + 1e-6);
}

class ViewPresenterTest : public ::testing::Test {
protected:
    // A presenter with one probe view per own delay, each on a child of its own.
    template <class P = ViewPresenter>
    P& Make(std::vector<float> ownDelays = {0.f}, std::function<void(P&)> configure = {}) {
        // The views are attached before the presenter is, and `configure` runs inside Build, so
        // settings that are read once at the start, such as `_hideAtStart`, are already in place.
        // Setting them on the returned reference would come too late.
        SceneObject& root = engine.Build("presenter", [&](SceneObject& r) {
            for (std::size_t k = 0; k < ownDelays.size(); ++k) {
                const float d = ownDelays[k];
                SceneObject::BuildChild(r, "view" + std::to_string(k),
                                        [d](SceneObject& c) { c.AddComponent<ProbeView>().ownDelay = d; });
            }
            auto& p = r.AddComponent<P>();
            if (configure) configure(p);
        });
        return *root.GetComponent<P>();
    }
    // Child k carries view k, in the order Make built them.
    ProbeView& Probe(ViewPresenter& p, std::size_t k) {
        return *p.sceneObject().GetChild(k).GetComponent<ProbeView>();
    }

    Platform::Engine engine;
    // Senders. Only their identity matters: a hold belongs to the object that asked for it.
    Platform::Object a, b;
};

}  // namespace

TEST_F(ViewPresenterTest, ShownWhileAnySenderHoldsIt) {
    auto& p = Make();
    ProbeView& v = Probe(p, 0);
    // A presenter starts shown, so it is hidden first; otherwise the show below would only add a
    // hold and play nothing.
    p.ForceHide();
    EXPECT_EQ(v.forceHides, 1);
    EXPECT_FALSE(p.showed());

    p.Show(a);
    p.Show(b);
    EXPECT_EQ(v.showCalls.size(), 1u) << "the second show only adds its hold";
    EXPECT_TRUE(p.hideBlocker.Contains(a) && p.hideBlocker.Contains(b));
    p.Hide(a);
    EXPECT_TRUE(p.showed());
    EXPECT_EQ(v.hides, 0);
    p.Hide(b);
    EXPECT_FALSE(p.showed());
    EXPECT_EQ(v.hides, 1);

    // A show while shown adds the hold and drops its completion.
    p.Show(a);
    engine.StepSeconds(1.0);
    bool called = false;
    p.Show(b, [&] { called = true; });
    engine.StepSeconds(1.0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(p.hideBlocker.Contains(b));
    // Two in total: the very first show and the one after the hide. Show(b) added none.
    EXPECT_EQ(v.showCalls.size(), 2u);

    // While the show blocker holds, a show changes nothing and is not remembered.
    p.Hide(a);
    p.Hide(b);
    engine.StepSeconds(1.0);
    p.showBlocker.Add(b);
    p.Show(a);
    EXPECT_FALSE(p.showed());
    // The refused show left no hold for `a`, which is why Hide(a) below has nothing to release and
    // `b` keeps the presenter shown.
    EXPECT_FALSE(p.hideBlocker.isBlocked());
    p.showBlocker.Remove(b);
    p.Show(b);
    p.Hide(a);  // holds nothing
    EXPECT_TRUE(p.showed());
}

TEST_F(ViewPresenterTest, StartsShownSoAHideAtCreationPlaysTheHide) {
    // Three outcomes of two flags: with neither the views are left as they are, `_hideAtStart`
    // alone plays the hide, and with `_hideAtStartHidden` added the views are forced hidden and no
    // hide is played.
    struct Case {
        const char* name;
        bool hideAtStart, hidden;
        int hides, forceHides;
        bool showed;
    };
    for (const Case& c :
         {Case{"left alone", false, false, 0, 0, true}, Case{"hidden at start", true, false, 1, 0, false},
          Case{"hidden at once", true, true, 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        auto& p = Make({0.f}, std::function<void(ViewPresenter&)>([&c](ViewPresenter& vp) {
                           vp._hideAtStart = c.hideAtStart;
                           vp._hideAtStartHidden = c.hidden;
                       }));
        EXPECT_EQ(Probe(p, 0).hides, c.hides);
        EXPECT_EQ(Probe(p, 0).forceHides, c.forceHides);
        EXPECT_EQ(p.showed(), c.showed);
        EXPECT_FALSE(p.hideBlocker.isBlocked());
    }
    // Nobody showed it: a hide by anyone plays the hide sequence.
    auto& fresh = Make();
    // No sender holds it, so there is nothing to wait for, and a sender that never showed it can
    // hide it.
    fresh.Hide(a);
    EXPECT_EQ(Probe(fresh, 0).hides, 1);
}

TEST_F(ViewPresenterTest, JoinedViewsStartWhereTheOneBeforeStartedPlusTheirOwnDelay) {
    // The last view starts at 0.6 and ends at 0.8. The show delay comes before that, so 0.5 gives
    // 1.3 and 0 gives 0.8. The hide ends with the later of its delay and the views: the larger of
    // 2.0 and 0.8 is 2.0, and of 0.2 and 0.8 it is 0.8.
    struct Case {
        const char* name;
        float showDelay, hideDelay;
        double showEnd, hideEnd;
    };
    // Views of 0.2 s with own delays 0.1, 0.2 and 0.3: they start 0.1, 0.3 and 0.6 after the
    // lead-in; the hide's wait runs from the start, beside the views.
    for (const Case& c :
         {Case{"long waits", 0.5f, 2.f, 1.3, 2.0}, Case{"short waits", 0.f, 0.2f, 0.8, 0.8}}) {
        SCOPED_TRACE(c.name);
        auto& p = Make({0.1f, 0.2f, 0.3f}, std::function<void(ViewPresenter&)>([&c](ViewPresenter& vp) {
                           vp._showDelay = c.showDelay;
                           vp._hideDelay = c.hideDelay;
                       }));
        p.ForceHide();
        double shown = -1.0, hidden = -1.0;
        const double t0 = Now();
        p.Show(a, [&] { shown = Now(); });
        // Longer than the longest case of 2.0 s, so the show is over before the hide is timed.
        engine.StepSeconds(3.0);
        const std::vector<double> starts = {0.1, 0.3, 0.6};
        for (std::size_t k = 0; k < 3; ++k) {
            // ASSERT, not EXPECT: the next line reads element 0, which does not exist if the tween
            // did not start.
            ASSERT_EQ(Probe(p, k).showStarts.size(), 1u);
            ExpectAt(Probe(p, k).showStarts[0], t0 + c.showDelay + starts[k]);
        }
        ExpectAt(shown, t0 + c.showEnd);

        const double t1 = Now();
        p.Hide(a, [&] { hidden = Now(); });
        engine.StepSeconds(3.0);
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(Probe(p, k).hideStarts.size(), 1u);
            // The show delay has no part here: the hide's views start from t1 with only their own
            // delays between them.
            ExpectAt(Probe(p, k).hideStarts[0], t1 + starts[k]);
        }
        ExpectAt(hidden, t1 + c.hideEnd);
    }
}

TEST_F(ViewPresenterTest, HideDelayOnlyStretchesTheCompletion) {
    SceneObject& root = engine.Build("panel", [](SceneObject& r) {
        auto& group = r.AddComponent<Platform::CanvasGroup>();
        r.AddComponent<AlphaView>()._canvasGroup = Ref<Platform::CanvasGroup>(&group);
        r.AddComponent<ViewPresenter>()._hideDelay = 1.f;
    });
    auto& p = *root.GetComponent<ViewPresenter>();
    auto& group = *root.GetComponent<Platform::CanvasGroup>();
    bool done = false;
    // No show comes first; the presenter starts shown, so this hide plays.
    p.Hide(a, [&] { done = true; });
    engine.StepSeconds(0.2);
    EXPECT_LT(group.alpha(), 1.f) << "the fade starts at once";
    engine.StepSeconds(0.2);
    EXPECT_EQ(group.alpha(), 0.f);
    EXPECT_FALSE(done);
    // Brings the time to 0.95 s, just short of the 1 s delay; the next 0.1 s goes past it. The
    // fade was over long before, so only the delay can be holding the completion back.
    engine.StepSeconds(0.55);
    EXPECT_FALSE(done);
    engine.StepSeconds(0.1);
    EXPECT_TRUE(done) << "after 1 s";
}

TEST_F(ViewPresenterTest, EveryHideCompletionIsCalledOnceOrReleasedWithThePresenter) {
    int calls = 0;
    auto count = [&] { ++calls; };
    {
        SCOPED_TRACE("the last hold goes: at the end of the hide");
        calls = 0;
        auto& p = Make();
        p.Show(a);
        p.Hide(a, count);
        EXPECT_EQ(calls, 0);
        // The probe's hide lasts 0.2 s, so 0.25 s is enough to reach its end.
        engine.StepSeconds(0.25);
        EXPECT_EQ(calls, 1);
    }
    {
        SCOPED_TRACE("another sender still holds it: at once, and it stays shown");
        calls = 0;
        auto& p = Make();
        p.Show(a);
        p.Show(b);
        p.Hide(a, count);
        // No step in between: the sender has given up its hold, there is no hide to wait for, and
        // the call comes from inside Hide.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(p.showed());
        EXPECT_EQ(Probe(p, 0).hides, 0);
    }
    {
        SCOPED_TRACE("already hidden: at once");
        calls = 0;
        auto& p = Make();
        p.ForceHide();
        p.Hide(a, count);
        EXPECT_EQ(calls, 1);
        p.Show(a);
        p.Hide(a);
        engine.StepSeconds(0.5);
        // `b` holds nothing and the hide ended during the 0.5 s, so this takes the same immediate
        // path as after ForceHide.
        p.Hide(b, count);
        EXPECT_EQ(calls, 2) << "after a hide that completed";
    }
    {
        SCOPED_TRACE("while hiding: with the running hide, in order");
        std::vector<std::string> order;
        auto& p = Make();
        p.Show(a);
        p.Hide(a, [&] { order.push_back("a"); });
        engine.StepSeconds(0.1);
        // 0.1 s into a hide of 0.2 s. The completion is queued behind the first one, and no second
        // hide is started; both come when the running one ends.
        p.Hide(b, [&] { order.push_back("b"); });
        EXPECT_TRUE(order.empty());
        engine.StepSeconds(0.15);
        EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    }
    {
        SCOPED_TRACE("a later show cuts the hide: at that show");
        calls = 0;
        auto& p = Make();
        p.Show(a);
        p.Hide(a, [&] {
            ++calls;
            EXPECT_TRUE(p.showed()) << "sees the presenter shown again";
        });
        engine.StepSeconds(0.1);
        // The completion runs inside this call, after the shown flag was set, so a callback that
        // looks at the presenter sees its new state.
        p.Show(b);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Probe(p, 0).showCalls.size(), 1u);
        // Goes past the point where the cut hide would have ended, to see that the completion is
        // not called a second time.
        engine.StepSeconds(1.0);
        EXPECT_EQ(calls, 1);
    }
    {
        SCOPED_TRACE("every tween killed while it is active: at the kill");
        calls = 0;
        auto& p = Make();
        p.Show(a);
        p.Hide(a, count);
        // Killing the tween ends the hide without its natural end, yet the waiting completion
        // still has to come, or its caller would wait for good.
        Tweens::KillAll();
        EXPECT_EQ(calls, 1);
        engine.StepSeconds(0.5);
        EXPECT_EQ(calls, 1);
    }
    {
        SCOPED_TRACE("destroyed mid-hide: released uncalled");
        auto& p = Make();
        // The callback carries a copy of the token. Once the local one is reset, that copy is the
        // only owner, so `watch` expires exactly when the stored callback is destroyed.
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> watch = token;
        bool called = false;
        p.Show(a);
        p.Hide(a, [token, &called] { called = true; });
        token.reset();
        engine.StepSeconds(0.1);
        p.sceneObject().Destroy();
        // Well past the hide's 0.2 s, so a late call would have shown itself by now.
        engine.StepSeconds(0.5);
        EXPECT_FALSE(called);
        EXPECT_TRUE(watch.expired()) << "the completion was let go";
    }
}

// As the shop's views are shown and hidden at every order: holds, and completions both with the
// hide and joining it while it runs.
TEST_F(ViewPresenterTest, AWarmShowAndHideWithCompletionsAllocateNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    SceneObject& root = engine.Build("presenter", [](SceneObject& r) {
        SceneObject::BuildChild(r, "view", [](SceneObject& c) { c.AddComponent<QuietView>(); });
        r.AddComponent<ViewPresenter>();
    });
    auto& p = *root.GetComponent<ViewPresenter>();
    // A third sender that holds nothing; it only joins a hide that is already running.
    Platform::Object c;
    int log = 0;  // the completions' tags in call order, one digit each
    Ref<ViewPresenter> self(&p);
    auto cycle = [&](bool twoHolds) {
        p.Show(a);
        if (twoHolds) p.Show(b);
        engine.StepSeconds(0.3);
        // `b` lets go first, so the next hide releases the last hold and is the one that plays.
        if (twoHolds) p.Hide(b);
        // Larger than a std::function keeps inside: a handle and a pointer.
        p.Hide(a, [self, &log] { log = log * 10 + (self ? 1 : 9); });
        // Half of the quiet view's 0.2 s: the hide is still running when `c` joins it.
        engine.StepSeconds(0.1);
        p.Hide(c, [&log] { log = log * 10 + 2; });
        engine.StepSeconds(0.3);
    };
    p.Hide(a);  // a presenter starts shown
    engine.StepSeconds(0.3);
    // The first cycle makes what the presenter keeps, and fills the engine's free lists.
    cycle(false);
    cycle(false);
    // Each cycle appends 1 and then 2, so two of them give 1212. A 9 would mean that the handle
    // was empty. It is an ASSERT because a count taken after a faulty warm-up would say nothing.
    ASSERT_EQ(log, 1212);

    log = 0;
    // Counted from here: the log was cleared and the warm-up is over, so only the next cycle's own
    // allocations are seen.
    test_alloc::AllocationCount count;
    cycle(true);  // a second hold for the first time, as a watched model's next to the view's own
    EXPECT_EQ(count.Stop(), 0u);
    EXPECT_EQ(log, 12) << "each completion called once, in order";
    EXPECT_FALSE(p.showed());
}

TEST_F(ViewPresenterTest, AShowCutShortByAHideNeverCompletes) {
    auto& p = Make();
    p.ForceHide();
    int shown = 0;
    p.Show(a, [&] { ++shown; });
    // Half of the view's 0.2 s show, so the hide meets it unfinished.
    engine.StepSeconds(0.1);
    p.Hide(a);
    EXPECT_EQ(Probe(p, 0).hides, 1);
    engine.StepSeconds(1.0);
    EXPECT_EQ(shown, 0);
    p.Show(a, [&] { ++shown; });
    engine.StepSeconds(0.25);
    // 1 and not 2: the completion of the cut show was dropped, not kept for the next show.
    EXPECT_EQ(shown, 1);
}

TEST_F(ViewPresenterTest, LinkedPresentersFollowWithTheSameSender) {
    auto& first = Make();
    auto& second = Make();
    first._linkedViews = {Ref<ViewPresenter>(&second)};
    second._linkedViews = {Ref<ViewPresenter>(&first)};  // a cycle ends at the showed flag
    first.ForceHide();
    second.ForceHide();

    // `first` passes the call on to `second`, whose link leads back to `first`. That one is
    // already marked shown, so the round stops there and each view is shown once.
    first.Show(a);
    EXPECT_TRUE(second.showed());
    EXPECT_TRUE(second.hideBlocker.Contains(a));
    EXPECT_EQ(Probe(first, 0).showCalls.size(), 1u);
    EXPECT_EQ(Probe(second, 0).showCalls.size(), 1u);

    // The second is held by another sender too: it stays shown when the first hides.
    second.Show(b);
    // The hide travels along the link too, but on `second` it releases only the hold of `a`; the
    // one of `b` remains.
    first.Hide(a);
    EXPECT_FALSE(first.showed());
    EXPECT_TRUE(second.showed());
    second.Hide(b);
    EXPECT_FALSE(second.showed());
    EXPECT_EQ(Probe(second, 0).hides, 1);

    // A linked presenter that is gone is skipped.
    second.sceneObject().Destroy();
    // Lets the destruction take effect, so the link in `first` now refers to an object that is
    // gone.
    engine.Step();
    first.Show(a);
    first.Hide(a);
    // The second hide counted on `first`: the earlier one that left `second` shown, and this one.
    EXPECT_EQ(Probe(first, 0).hides, 2);
}

TEST_F(ViewPresenterTest, SequencePresenterShowsItsViewsOneAfterAnother) {
    auto& p = Make<SequenceViewPresenter>(
        {0.f, 0.f, 0.f},
        std::function<void(SequenceViewPresenter&)>([](SequenceViewPresenter& sp) { sp._showDelay = 5.f; }));
    // The delays are added after the presenter was built, so they have to be looked up when the
    // show runs. View 1 gets none on purpose.
    p.sceneObject().GetChild(0).AddComponent<ViewDelay>()._showDelay = 0.2f;
    p.sceneObject().GetChild(2).AddComponent<ViewDelay>()._showDelay = 0.5f;
    p.ForceHide();
    double shown = -1.0;
    const double t0 = Now();
    p.Show(a, [&] { shown = Now(); });
    engine.StepSeconds(1.0);
    // Each wait counts from the call before it: view 0 at 0.2, view 1 at once after it, view 2 at
    // 0.2 + 0.5 = 0.7. The sequence does not wait for a view's own 0.2 s show, so it completes at
    // 0.7 and not at 0.9.
    const std::vector<double> calls = {0.2, 0.2, 0.7};
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(Probe(p, k).showCalls.size(), 1u);
        ExpectAt(Probe(p, k).showCalls[0], t0 + calls[k]);
    }
    ExpectAt(shown, t0 + 0.7);  // the presenter's own delay is not used

    // The hide joins every view at the start, with no wait.
    double hidden = -1.0;
    const double t1 = Now();
    p.Hide(a, [&] { hidden = Now(); });
    engine.StepSeconds(0.5);
    for (std::size_t k = 0; k < 3; ++k) ExpectAt(Probe(p, k).hideStarts.at(0), t1);
    // With the starts joined at t1, the hide lasts as long as one view's 0.2 s.
    ExpectAt(hidden, t1 + 0.2);

    // A hide stops the sequence but not the tweens the views already started.
    p.Show(a);
    // Views 0 and 1 were asked at 0.2 s and their tweens run until 0.4 s; view 2 is not due before
    // 0.7 s. The hide therefore falls between the two.
    engine.StepSeconds(0.25);
    ASSERT_EQ(Probe(p, 0).showCalls.size(), 2u);
    p.Hide(a);
    EXPECT_TRUE(Probe(p, 0).lastShow.active());
    engine.StepSeconds(1.0);
    // The tween reached its own end and was not killed along the way, so a view's show can still
    // finish after the presenter was told to hide.
    EXPECT_TRUE(Probe(p, 0).lastShow.completed());
    EXPECT_EQ(Probe(p, 2).showCalls.size(), 1u) << "its turn never came";
}

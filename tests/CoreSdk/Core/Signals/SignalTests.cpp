/*
 * Exercises the signal classes through subscribing, dispatching and unsubscribing, and checks
 * which handlers ran, in what order, and how many subscriptions remain. A dispatch walks a
 * snapshot of the subscriptions: additions and priority changes wait for the next dispatch, while
 * removals take effect at once. Spent subscriptions are swept out when a dispatch finishes, which
 * is why many tests check the count afterwards as well as the calls. Further groups cover targets
 * that are destroyed, signals that go away before their callbacks, and connections that cancel on
 * leaving scope. The last tests count allocations, after warm-up rounds where reuse is what they
 * measure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreSdk/Core/Signals/SignalConnection.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/WeakCall.h"

using Marvek::Core::Signals::ASignal;
using Marvek::Core::Signals::SignalConnection;
using Marvek::Core::Signals::SignalError;
using Marvek::Core::Signals::SignalHandler;
using Marvek::Core::Signals::TheSignal;

namespace {

// Records which handler ran, in order.
struct Log {
    std::vector<std::string> entries;
    void operator()(const std::string& e) { entries.push_back(e); }
};

class IHears {
public:
    virtual ~IHears() = default;
    virtual void Hear() = 0;
};

// IHears is a second base, so an IHears pointer to a listener generally holds a different address
// from the Listener pointer. The interface case in the comparison test depends on this.
class Listener : public Platform::Object, public IHears {
public:
    explicit Listener(int* counter = nullptr) : _counter(counter) {}
    void Hear() override {
        ++calls;
        if (_counter) ++*_counter;
    }
    void Other() { ++others; }
    void Value(int v) { values.push_back(v); }
    int calls = 0;
    int others = 0;
    std::vector<int> values;

private:
    // Points at a counter owned by the test, so calls can still be read after the listener has
    // been destroyed. Null means that only the member count is kept.
    int* _counter;
};

// Unlike Listener, it uses its counter without a null check, so a valid pointer must be passed in.
class ListenerComponent : public Platform::Component {
    PLATFORM_OBJECT(ListenerComponent, Platform::Component)
    explicit ListenerComponent(int* counter) : _counter(counter) {}
    void Hear() { ++*_counter; }

private:
    int* _counter;
};

// Shared by the whole process, so a test that reads it has to reset it first.
int g_freeCalls = 0;
void FreeHandler() {
    ++g_freeCalls;
}
void OtherFreeHandler() {}

// Returns the text of a SignalError, or a fixed phrase when nothing is thrown, so that a missing
// error shows up as a plain string mismatch. Exceptions of other types pass through to the test.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const SignalError& e) {
        return e.what();
    }
    return "no exception";
}

}  // namespace

TEST(Signal, DispatchWithoutSubscribersOnlyCounts) {
    TheSignal<> s;
    EXPECT_FALSE(s.dispatchedAtLeastOnce());
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(s.dispatchCount(), 2);
    EXPECT_TRUE(s.dispatchedAtLeastOnce());
    EXPECT_EQ(s.count(), 0);
}

TEST(Signal, HandlersCompareByTargetAndFunction) {
    // Two listeners of the same class separate the two halves of handler equality: b differs from
    // a in target only, and Other differs from Hear in function only.
    Listener a, b;
    TheSignal<> s;
    auto first = s.On(&a, &Listener::Hear);
    s.On(SignalHandler<>(&a, &Listener::Hear));
    s.On(&b, &Listener::Hear);
    s.On(&a, &Listener::Other);
    s.Dispatch();
    EXPECT_EQ(a.calls, 2);  // subscribed twice: runs twice

    // A handler made anew from the same object and member function removes both and returns
    // the earlier subscription; b's and the other member function stay.
    EXPECT_EQ(s.Off(&a, &Listener::Hear), first);
    // Four subscriptions were made and both copies of a's Hear are gone, which leaves b's Hear and
    // a's Other.
    EXPECT_EQ(s.count(), 2);
    EXPECT_FALSE(s.Has(&a, &Listener::Hear));
    EXPECT_EQ(s.Off(&a, &Listener::Hear), nullptr);

    // The same object seen through an interface is the same target (the member function must
    // be named through the same class both times).
    IHears* asInterface = &b;
    s.On(asInterface, &IHears::Hear);
    EXPECT_TRUE(s.Has(SignalHandler<>(&b, &IHears::Hear)));
    // Removing through the Listener pointer finds the subscription made through the interface
    // pointer, although the raw addresses may differ.
    EXPECT_EQ(s.Off(&b, &IHears::Hear)->handler(), SignalHandler<>(asInterface, &IHears::Hear));
    EXPECT_EQ(s.count(), 2);
}

TEST(Signal, FreeFunctionsAndClosures) {
    TheSignal<> s;
    g_freeCalls = 0;
    s.On(&FreeHandler);
    EXPECT_TRUE(s.Has(&FreeHandler));
    EXPECT_FALSE(s.Has(&OtherFreeHandler));

    int runs = 0;
    auto body = [&runs] { ++runs; };
    // A closure has no comparable function address, so its identity comes from the SignalHandler
    // built around it. Keep that handler, or a copy, to be able to remove the closure later.
    SignalHandler<> closure(body);
    SignalHandler<> copy = closure;
    s.On(closure);
    EXPECT_TRUE(s.Has(copy));                    // a copy is the same closure
    EXPECT_FALSE(s.Has(SignalHandler<>(body)));  // a closure made again is another one
    s.Dispatch();
    EXPECT_EQ(g_freeCalls, 1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(s.Off(copy));
    EXPECT_TRUE(s.Off(&FreeHandler));
    EXPECT_EQ(s.count(), 0);
}

TEST(Signal, PayloadReachesEveryHandlerUnchanged) {
    TheSignal<int, std::string> s;
    std::vector<std::string> seen;
    s.On([&](int n, const std::string& text) { seen.push_back(std::to_string(n) + text); });
    s.On([&](int n, const std::string& text) { seen.push_back(text + std::to_string(n)); });
    s.Dispatch(3, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"3x", "x3"}));

    Listener l;
    TheSignal<int> one;
    one.On(&l, &Listener::Value);
    one.Dispatch(7);
    EXPECT_EQ(l.values, std::vector<int>{7});
}

TEST(Signal, OnceRunsOnceAndCountdownDropsAfterTheHandler) {
    TheSignal<> s;
    std::shared_ptr<TheSignal<>::Callback> cb;
    // -99 marks a handler that didn't run, since the countdown seen from inside it is 1 here.
    int seenCountdown = -99;
    // The closure captures cb by reference and reads it when dispatched. By then the assignment
    // has finished, so it sees its own subscription.
    cb = s.Once([&] { seenCountdown = cb->countdown(); });
    s.Dispatch();
    EXPECT_EQ(seenCountdown, 1);  // still 1 while its handler runs
    EXPECT_EQ(s.count(), 0);
    EXPECT_FALSE(cb->IsAddedToSignal());
    seenCountdown = -99;
    s.Dispatch();
    EXPECT_EQ(seenCountdown, -99);
    cb->Off();  // already gone: nothing happens
    cb->Off();

    TheSignal<> t;
    int runs = 0;
    // Dispatches one to three use up the countdown, and the fourth and fifth find no subscriber.
    t.On([&] { ++runs; })->Countdown(3);
    for (int i = 0; i < 5; ++i) t.Dispatch();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(t.count(), 0);
}

TEST(Signal, ChangesDuringADispatchFollowTheSnapshot) {
    TheSignal<> s;
    Log log;
    // Both handlers are named before subscribing so that the first callback can refer to the same
    // closures again. A closure rebuilt inside it would not match.
    SignalHandler<> late([&] { log("late"); });
    SignalHandler<> victim([&] { log("victim"); });
    s.On([&] {
        log("adder");
        // The true flag asks for a single subscription. The adder runs in both dispatches, and
        // without the flag the second one would add another copy of late.
        s.On(late, true);  // waits for the next dispatch
        s.Off(victim);     // later in the order: skipped now
    });
    s.On(victim);
    s.Dispatch();
    EXPECT_EQ(log.entries, std::vector<std::string>{"adder"});
    s.Dispatch();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"adder", "adder", "late"}));

    // Removed and re-added before its turn: live again, so it runs (it is in the snapshot).
    TheSignal<> r;
    Log rlog;
    // Declared ahead of its assignment because the first handler, subscribed earlier, captures it
    // by reference.
    std::shared_ptr<TheSignal<>::Callback> second;
    r.On([&] {
        rlog("first");
        second->Off();
        second->On();
    });
    second = r.On([&] { rlog("second"); });
    r.Dispatch();
    EXPECT_EQ(rlog.entries, (std::vector<std::string>{"first", "second"}));

    // OffAll from a handler: nothing after it runs.
    TheSignal<> all;
    Log alog;
    all.On([&] {
        alog("a");
        all.OffAll();
    });
    all.On([&] { alog("b"); });
    all.Dispatch();
    EXPECT_EQ(alog.entries, std::vector<std::string>{"a"});
    EXPECT_EQ(all.count(), 0);
}

TEST(Signal, NestedDispatchCompletesFirstAndItsRemovalsHold) {
    TheSignal<> s;
    Log log;
    // Stops the recursion after one level, because the first handler runs again inside the
    // dispatch it starts.
    bool nested = false;
    s.On([&] {
        log("outer-first");
        if (!nested) {
            nested = true;
            s.Dispatch();
        }
    });
    s.Once([&] { log("one-shot"); });
    s.Dispatch();
    // The inner dispatch ran both and swept the one-shot; the outer one skips it.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"outer-first", "outer-first", "one-shot"}));
    EXPECT_EQ(s.count(), 1);
    // The inner dispatch counts as well as the outer one.
    EXPECT_EQ(s.dispatchCount(), 2);
}

TEST(Signal, OneShotThatRedispatchesItselfRunsAgain) {
    TheSignal<> s;
    int runs = 0;
    // Two runs come from one Once: the outer run raises runs to 1 and dispatches while the
    // countdown is still 1, so the inner dispatch runs the handler again. At 2 the condition is
    // false and the nesting ends.
    s.Once([&] {
        if (++runs == 1) s.Dispatch();  // its countdown has not dropped yet
    });
    s.Dispatch();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(s.count(), 0);
}

TEST(Signal, ThrowingHandlerStopsTheDispatchAndKeepsItsRuns) {
    TheSignal<> s;
    Log log;
    bool fail = true;
    // Two one-shots surround the failure point: the first completes and the second throws, which
    // shows that a run is used up only when its handler returns.
    s.Once([&] { log("spent"); });
    s.Once([&] {
        log("thrower");
        if (fail) throw std::runtime_error("boom");
    });
    s.On([&] { log("after"); });
    EXPECT_THROW(s.Dispatch(), std::runtime_error);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"spent", "thrower"}));
    // No sweep ran: the spent one-shot is still listed, the thrower kept its run.
    EXPECT_EQ(s.count(), 3);

    fail = false;
    log.entries.clear();
    s.Dispatch();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"thrower", "after"}));
    // The second dispatch skips the spent one-shot, lets the thrower use its run and then sweeps
    // both. The unlimited handler stays.
    EXPECT_EQ(s.count(), 1);
}

TEST(Signal, CallbackObjectErrorsUseTheFixedMessages) {
    TheSignal<> s;
    auto cb = s.On([] {});
    EXPECT_EQ(Message([&] { s.On(cb); }), "Signal already contains this callback.");
    EXPECT_EQ(Message([&] { s.Once(cb); }), "Signal already contains this callback.");
    EXPECT_EQ(Message([&] { cb->On(); }), "Signal already contains this callback.");
    EXPECT_EQ(s.count(), 1);

    // Removing by callback object throws when the callback isn't listed. Removing by handler
    // returns null instead, as the comparison test shows.
    s.Off(cb);
    EXPECT_EQ(Message([&] { s.Off(cb); }), "Signal does not contain this callback.");
    cb->Off();  // the callback's own Off never throws
    // Adds the same callback back with a countdown of 1, although it was first made by On without
    // a limit.
    cb->Once();
    EXPECT_TRUE(cb->IsAddedToSignal());
    EXPECT_EQ(cb->countdown(), 1);

    TheSignal<> other;
    // A callback belongs to the signal that made it, even while it isn't listed there.
    EXPECT_THROW(other.On(cb), std::invalid_argument);
}

TEST(Signal, SingleFormsReturnTheExistingSubscription) {
    TheSignal<> s;
    int runs = 0;
    SignalHandler<> h([&] { ++runs; });
    auto unlimited = s.On(h);
    // Asking for a one-shot when an unlimited subscription exists returns the existing one without
    // shortening it. Both later dispatches therefore still run it.
    EXPECT_EQ(s.Once(h, true), unlimited);
    EXPECT_EQ(s.On(h, true), unlimited);
    EXPECT_LT(unlimited->countdown(), 0);  // stays unlimited
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(s.count(), 1);

    EXPECT_EQ(s.On(false, h), unlimited);  // the isOn form removes
    EXPECT_EQ(s.count(), 0);
    EXPECT_NE(s.Once(true, h), nullptr);
    EXPECT_EQ(s.count(), 1);
}

TEST(Signal, SpentCallbackAddedAgainNeverRuns) {
    TheSignal<> s;
    int runs = 0;
    auto cb = s.Once([&] { ++runs; });
    s.Dispatch();
    // Re-adding restores the listing but not the run. Calling Once on the callback is what sets
    // the countdown back to 1.
    cb->On();  // countdown stays 0
    EXPECT_TRUE(cb->IsAddedToSignal());
    s.Dispatch();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(cb->IsAddedToSignal());  // swept at the end of that dispatch
}

TEST(Signal, PriorityOrderIsStableAtAnyCount) {
    TheSignal<> s;
    std::vector<int> order;
    // An unstable sort can leave equal items in order on a short list by luck, and forty handlers
    // of equal priority give it room to show itself.
    for (int i = 0; i < 40; ++i) s.On([&order, i] { order.push_back(i); });
    s.Dispatch();
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);

    TheSignal<> p;
    Log log;
    p.On([&] { log("low"); })->Priority(-1);
    p.On([&] { log("zero-a"); });
    auto high = p.On([&] { log("high"); });
    p.On([&] { log("zero-b"); });
    // Raising the priority after subscribing moves the handler to the front. The order becomes 5,
    // then the two zeros as subscribed, then -1.
    high->Priority(5);
    p.Dispatch();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"high", "zero-a", "zero-b", "low"}));
}

TEST(Signal, ConditionsGateAndRemove) {
    TheSignal<> s;
    bool allowed = false;
    int runs = 0;
    auto cb = s.Once([&] { ++runs; });
    // The condition is asked during dispatch, so changing the captured flag between dispatches is
    // enough to open the gate.
    cb->When([&] { return allowed; });
    s.Dispatch();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(cb->IsAddedToSignal());  // skipped without using its run
    allowed = true;
    s.Dispatch();
    EXPECT_EQ(runs, 1);

    // Early removal happens before the run test, late removal after the run.
    int early = 0, late = 0;
    // With false as the second argument the removal condition is tested first, so this handler is
    // dropped without running. The next one uses the default and runs once before it goes.
    s.On([&] { ++early; })->OffWhen([] { return true; }, false);
    s.On([&] { ++late; })->OffWhen([] { return true; });
    s.Dispatch();
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(s.count(), 0);
}

TEST(Signal, AnotherSignalsDispatchRelays) {
    TheSignal<> ended;
    TheSignal<> stopped;
    int stops = 0;
    stopped.On([&] { ++stops; });
    // Dispatch is itself the subscribed member function, named through ASignal both here and in
    // the lookup, because handlers match only when the function is named through the same class.
    ended.Once(&stopped, &ASignal<>::Dispatch);
    EXPECT_TRUE(ended.Has(SignalHandler<>(&stopped, &ASignal<>::Dispatch)));
    ended.Dispatch();
    ended.Dispatch();
    EXPECT_EQ(stops, 1);

    TheSignal<int> source;
    TheSignal<int> target;
    std::vector<int> got;
    target.On([&](int v) { got.push_back(v); });
    source.On(&target, &ASignal<int>::Dispatch);
    source.Dispatch(4);
    EXPECT_TRUE(source.Off(&target, &ASignal<int>::Dispatch));
    source.Dispatch(5);
    // 4 was relayed while the link stood, and 5 was sent after it had been removed.
    EXPECT_EQ(got, std::vector<int>{4});
}

TEST(Signal, DestroyedTargetsNeverRunAgain) {
    // Destroyed scene objects are cleared when the engine steps, so this test has to drive the
    // frame itself.
    Platform::Engine engine;
    int calls = 0;
    TheSignal<> s;
    auto& obj = Platform::SceneObject::Create("listener");
    auto& comp = obj.AddComponent<ListenerComponent>(&calls);
    s.On(&comp, &ListenerComponent::Hear);
    s.Dispatch();
    EXPECT_EQ(calls, 1);

    obj.Destroy();
    s.Dispatch();  // destruction waits for the end of the frame
    // The component is still alive until the frame ends, so it hears this dispatch too.
    EXPECT_EQ(calls, 2);
    engine.Step();
    s.Dispatch();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.count(), 0);

    // A plain model whose memory went, a closure tied to an owner, and a relay into a signal
    // that is gone.
    int modelCalls = 0;
    int tiedCalls = 0;
    auto model = std::make_unique<Listener>(&modelCalls);
    auto relayed = std::make_unique<TheSignal<>>();
    // The relayed signal's handler also raises modelCalls, so one zero below covers both the dead
    // model and the dead relay.
    relayed->On([&] { ++modelCalls; });
    s.On(model.get(), &Listener::Hear);
    // The closure doesn't touch the model, so only the tie can end its subscription. That keeps
    // this case separate from the member handler above it.
    s.On(SignalHandler<>::Tied(*model, [&] { ++tiedCalls; }));
    s.On(relayed.get(), &ASignal<>::Dispatch);
    model.reset();
    relayed.reset();
    s.Dispatch();
    EXPECT_EQ(modelCalls, 0);
    EXPECT_EQ(tiedCalls, 0);
    EXPECT_EQ(s.count(), 0);
}

TEST(Signal, ANewObjectAtARecycledAddressIsAnotherTarget) {
    // Placement new into one buffer makes both listeners share an address on purpose, instead of
    // hoping that the heap reuses one.
    alignas(Listener) unsigned char storage[sizeof(Listener)];
    int oldCalls = 0, newCalls = 0;
    auto* old = new (storage) Listener(&oldCalls);
    TheSignal<> s;
    SignalHandler<> oldHandler(old, &Listener::Hear);
    s.On(oldHandler);
    old->~Listener();
    auto* fresh = new (storage) Listener(&newCalls);
    // With equal addresses, comparing pointers would call the two handlers the same. Handlers must
    // therefore compare something tied to the object's lifetime too.
    ASSERT_EQ(static_cast<void*>(old), static_cast<void*>(fresh));
    EXPECT_FALSE(oldHandler == SignalHandler<>(fresh, &Listener::Hear));
    EXPECT_FALSE(s.Has(fresh, &Listener::Hear));
    s.Dispatch();
    EXPECT_EQ(oldCalls + newCalls, 0);
    EXPECT_EQ(s.count(), 0);
    // Objects made by placement new aren't destroyed automatically. The old one was ended above,
    // so only the second is left to end here.
    fresh->~Listener();
}

TEST(Signal, CallbacksOutliveTheirSignalSafely) {
    auto s = std::make_unique<TheSignal<>>();
    auto cb = s->On([] {});
    s.reset();
    EXPECT_FALSE(cb->IsAddedToSignal());
    cb->Off();
    // With the signal gone there is nothing to rejoin, so these calls do nothing and the callback
    // stays unlisted.
    cb->On();
    cb->Priority(3);
    EXPECT_FALSE(cb->IsAddedToSignal());

    // The signal's owner goes away inside one of its handlers.
    auto owned = std::make_unique<TheSignal<>>();
    int after = 0;
    owned->On([&] { owned.reset(); });
    owned->On([&] { ++after; });
    owned->Dispatch();
    EXPECT_EQ(owned, nullptr);
    // Destroying the signal doesn't cut the running dispatch short: the second handler was still
    // due and runs. This differs from OffAll, which stops the handlers that follow.
    EXPECT_EQ(after, 1);
}

TEST(Signal, OrderChangesDuringADispatchApplyFromTheNext) {
    TheSignal<> s;
    Log log;
    std::shared_ptr<TheSignal<>::Callback> low;
    bool changed = false;
    s.On([&] {
        log("a");
        // The guard limits the changes to the first dispatch, otherwise the second would add
        // another urgent handler.
        if (changed) return;
        changed = true;
        s.On([&] { log("urgent"); })->Priority(10);  // waits, then runs first
        low->Priority(-5);                           // this dispatch keeps its order
    });
    low = s.On([&] { log("low"); });
    s.On([&] { log("b"); });
    s.Dispatch();
    s.Dispatch();
    // The first dispatch gives a, low, b in subscription order. In the second the priorities are
    // 10 for urgent, 0 for a and b, and -5 for low.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a", "low", "b", "urgent", "a", "b", "low"}));
    EXPECT_EQ(s.count(), 4);
}

TEST(Signal, ResubscribedDuringADispatchStaysListedOnce) {
    TheSignal<> s;
    Log log;
    std::shared_ptr<TheSignal<>::Callback> second;
    bool toggled = false;
    // Removing and re-adding twice within one dispatch could leave stale entries for the same
    // callback. Two handlers in each dispatch and a final count of 2 show that it is listed once.
    s.On([&] {
        log("first");
        if (toggled) return;
        toggled = true;
        second->Off();
        second->On();
        second->Off();
        second->On();
    });
    second = s.On([&] { log("second"); });
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"first", "second", "first", "second"}));
    EXPECT_EQ(s.count(), 2);
    second->Off();
    EXPECT_FALSE(s.Has(second));
    EXPECT_EQ(s.count(), 1);
}

TEST(Signal, NestedDispatchSeesChangesMadeBeforeIt) {
    TheSignal<> s;
    Log log;
    SignalHandler<> victim([&] { log("victim"); });
    SignalHandler<> added([&] { log("added"); });
    int depth = 0;
    s.On([&] {
        log("outer" + std::to_string(depth));
        // The test reads depth before raising it: the outer call sees 0 and goes on to change the
        // list, and the nested call sees 1 and returns.
        if (depth++ > 0) return;
        s.Off(victim);
        s.On(added);
        s.Dispatch();
    });
    s.On(victim);
    s.Dispatch();
    // The nested dispatch takes its own snapshot after the changes, so it runs added. The outer
    // one skips victim, and added isn't in its snapshot.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"outer0", "outer1", "added"}));
    EXPECT_TRUE(s.Has(added));
    EXPECT_FALSE(s.Has(victim));
    EXPECT_EQ(s.count(), 2);
}

TEST(Signal, ThrowFromANestedDispatchLeavesAConsistentList) {
    TheSignal<> s;
    Log log;
    bool nested = false;
    bool armed = true;
    SignalHandler<> removed([&] { log("removed"); });
    s.On([&] {
        log("outer");
        if (nested) return;
        s.Off(removed);
        nested = true;
        s.Dispatch();
    });
    s.On(removed);
    s.On([&] {
        // Throws once, inside the nested dispatch. The exception then passes through the outer
        // dispatch as well, so both have to close properly while a removal is pending.
        if (nested && armed) {
            armed = false;
            throw std::runtime_error("boom");  // inside the nested dispatch
        }
        log("last");
    });
    EXPECT_THROW(s.Dispatch(), std::runtime_error);
    // The first and last handlers remain. The removed one no longer counts, although neither
    // dispatch finished.
    EXPECT_EQ(s.count(), 2);
    EXPECT_FALSE(s.Has(removed));

    // Order changes apply at once again: no dispatch is left open.
    s.On([&] { log("first"); })->Priority(1);
    log.entries.clear();
    s.Dispatch();
    // nested is still true, so the outer handler returns early, and armed is now false, so the
    // last one logs. Had a dispatch been left marked as open, the new priority would not have
    // applied yet.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"first", "outer", "last"}));
}

TEST(Signal, OwnerFormsEndWithTheOwner) {
    Platform::Engine engine;
    TheSignal<int> s;
    int calls = 0, onceCalls = 0;
    auto& obj = Platform::SceneObject::Create("owner");
    auto& comp = obj.AddComponent<ListenerComponent>(&calls);
    // Passing an owner ties a plain closure to the component's life. The closure captures test
    // locals only, so it could not end by itself.
    s.On(comp, [&](int) { ++calls; });
    s.Once(comp, [&](int) { ++onceCalls; });
    s.Dispatch(1);
    s.Dispatch(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(onceCalls, 1);
    obj.Destroy();
    engine.Step();
    // The count is already zero before another dispatch runs.
    EXPECT_EQ(s.count(), 0);
    s.Dispatch(3);
    EXPECT_EQ(calls, 2);
}

TEST(Signal, WeakCallIsTheMemberHandlerOfItsTarget) {
    TheSignal<int> s;
    auto listener = std::make_unique<Listener>();
    s.On(Platform::WeakCall(*listener, &Listener::Value));
    // A WeakCall compares equal to the handler built from the same object and member function, so
    // either form can find or remove the other's subscription.
    EXPECT_TRUE(s.Has(listener.get(), &Listener::Value));
    s.Dispatch(4);
    EXPECT_EQ(listener->values, std::vector<int>{4});
    EXPECT_TRUE(s.Off(Platform::WeakCall(*listener, &Listener::Value)));

    s.On(Platform::WeakCall(*listener, &Listener::Value));
    listener.reset();
    EXPECT_EQ(s.count(), 0);
    s.Dispatch(5);  // never touches the freed listener
}

TEST(SignalConnection, CancelsItsSubscriptionWhenItGoes) {
    TheSignal<> s;
    int a = 0, b = 0;
    {
        SignalConnection first = s.On([&] { ++a; });
        EXPECT_TRUE(first.connected());
        SignalConnection moved = std::move(first);
        // A connection that has been moved from no longer holds the subscription, so its
        // destructor leaves the new holder's alone.
        EXPECT_FALSE(first.connected());
        s.Dispatch();
        // The first dispatch reached a. This assignment drops that subscription, so the second
        // dispatch reaches b only and each counter ends at 1.
        moved = s.On([&] { ++b; });  // cancels the one held before
        s.Dispatch();
        EXPECT_EQ(s.count(), 1);
    }
    EXPECT_EQ(s.count(), 0);
    s.Dispatch();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // Going from inside a dispatch of its signal, and outliving the signal.
    auto held = std::make_unique<SignalConnection>();
    int c = 0;
    *held = s.On([&] { held.reset(); });
    s.On([&] { ++c; });
    // The first handler destroys the connection that holds its own subscription while it is
    // running. The second handler must still run now and again in the next dispatch, hence 2.
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(c, 2);
    EXPECT_EQ(s.count(), 1);
    auto gone = std::make_unique<TheSignal<>>();
    SignalConnection orphan = gone->On([] {});
    gone.reset();
    EXPECT_FALSE(orphan.connected());
}

TEST(Signal, ASignalNobodySubscribesToAllocatesNothingAndStillCounts) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    // Counting starts before the signals are constructed, so construction, dispatch, OffAll and a
    // failed Off all fall inside the measured span.
    test_alloc::AllocationCount count;
    {
        TheSignal<int> signal;
        TheSignal<> other;
        signal.Dispatch(1);
        signal.Dispatch(2);
        other.Dispatch();
        signal.OffAll();
        EXPECT_EQ(signal.Off(SignalHandler<int>([](int) {})), nullptr);
        EXPECT_EQ(count.Stop(), 0u);
        EXPECT_EQ(signal.dispatchCount(), 2);
        EXPECT_EQ(signal.count(), 0);
    }
    // A callback of another signal is still refused by one that never had a subscriber.
    TheSignal<> first;
    TheSignal<> never;
    auto callback = first.On([] {});
    // The three calls refuse a foreign callback in different ways: Has answers false, On throws
    // invalid_argument and Off throws SignalError.
    EXPECT_FALSE(never.Has(callback));
    EXPECT_THROW(never.On(callback), std::invalid_argument);
    EXPECT_THROW(never.Off(callback), SignalError);
}

TEST(Signal, OneShotSubscriptionsOnAWarmEngineAllocateNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    Platform::Engine engine;
    TheSignal<int> signal;
    Listener listener;
    // Room is reserved up front so that the listener's own push_back can't allocate inside the
    // measured span.
    listener.values.reserve(8);
    // The game's forms: a member handler, and a closure holding a reference and a shared value.
    Platform::Ref<Listener> ref(listener);
    auto total = std::make_shared<int>(0);
    auto event = [&](int value) {
        signal.Once(&listener, &Listener::Value);
        // The closure holds a weak reference and a shared pointer, so it covers captures with real
        // copy and destroy work, not just plain values.
        signal.Once(listener, [ref, total](int v) {
            if (ref) *total += v;
        });
        signal.Dispatch(value);
    };
    // These two rounds are the warm-up. Whatever memory the subscriptions need is obtained here,
    // and rounds three and four must manage with it.
    event(1);
    event(2);
    test_alloc::AllocationCount count;
    event(3);
    event(4);
    EXPECT_EQ(count.Stop(), 0u);
    EXPECT_EQ(signal.count(), 0);
    EXPECT_EQ(listener.values, (std::vector<int>{1, 2, 3, 4}));
    // The four rounds add 1 + 2 + 3 + 4.
    EXPECT_EQ(*total, 10);
}

TEST(Signal, ResubscribingAfterAnOffAllocatesNothingAndLetsGoOfTheOldHandler) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    // A component that subscribes when switched on and unsubscribes when switched off, on a
    // signal with no pool of its own (subscriptions on the heap).
    TheSignal<int> signal;
    Listener listener;
    listener.values.reserve(8);
    // Acts as a probe: its use count shows whether some kept subscription still owns a copy of the
    // closure.
    auto held = std::make_shared<int>(0);
    auto cycle = [&](int value) {
        signal.On(&listener, &Listener::Value);
        signal.Dispatch(value);
        signal.Off(&listener, &Listener::Value);
        // Dropped during a dispatch too: kept once the dispatch is over.
        signal.On([&signal, held](int) { signal.OffAll(); });
        // The listener was removed just above, so this dispatch reaches only the closure, and one
        // value is recorded per cycle.
        signal.Dispatch(value);
    };
    cycle(1);
    // The cycle lambda captures held by reference and adds no owner, so the local variable has to
    // be the last one.
    EXPECT_EQ(held.use_count(), 1) << "a dropped subscription kept for reuse still held its closure";
    test_alloc::AllocationCount count;
    cycle(2);
    cycle(3);
    EXPECT_EQ(count.Stop(), 0u);
    EXPECT_EQ(listener.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(signal.count(), 0);

    // A reused subscription starts afresh: no priority, countdown or condition of the old one.
    int runs = 0;
    // If these settings leaked into the next subscription, the false condition alone would keep it
    // from running, and the final count of 2 would be missed.
    signal.On([&](int) { ++runs; })->Priority(5).Countdown(1).When([] { return false; });
    signal.OffAll();
    auto fresh = signal.On([&](int) { ++runs; });
    EXPECT_EQ(fresh->priority(), 0);
    EXPECT_EQ(fresh->countdown(), -1);
    signal.Dispatch(0);
    signal.Dispatch(0);
    EXPECT_EQ(runs, 2);
}

// A reserved signal takes its first subscriptions without allocating; a subscription dropped by
// its holder lets go of its target even when the signal keeps it for the next one, which still
// runs only its own handler.
TEST(Signal, AReservedSignalSubscribesWithoutAllocatingAndADroppedSubscriptionLetsGo) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    TheSignal<int> signal;
    // Reserving replaces the warm-up rounds of the tests above: the very first subscription is the
    // one being measured.
    signal.Reserve(2, true);
    Listener listener;
    listener.values.reserve(4);
    std::shared_ptr<TheSignal<int>::Callback> first;
    {
        test_alloc::AllocationCount count;
        first = signal.On(&listener, &Listener::Value);
        EXPECT_EQ(count.Stop(), 0u);
    }
    signal.On([](int) {});
    signal.Dispatch(1);
    // The life token's use count reveals how many holders track the listener, which shows whether
    // dropping the subscription released its handler and not just its place in the list.
    const long tokens = listener.lifeToken().use_count();
    TheSignal<int>::Drop(first);
    // Drop also clears the caller's pointer, so the caller can't keep using a subscription that
    // may be handed out again.
    EXPECT_EQ(first, nullptr);
    EXPECT_LT(listener.lifeToken().use_count(), tokens) << "the kept subscription still holds its target";
    int runs = 0;
    signal.On([&runs](int) { ++runs; });
    signal.Dispatch(2);
    // The second dispatch must not reach the listener, even if the new subscription was built in
    // the dropped one's place.
    EXPECT_EQ(listener.values, (std::vector<int>{1}));
    EXPECT_EQ(runs, 1);
}

TEST(SignalConnection, ADroppedSubscriptionItWatchedIsNeverHandedToAnother) {
    TheSignal<> signal;
    int first = 0, second = 0;
    {
        // The connection still refers to its subscription after OffAll. If that object were reused
        // for the next On, the connection's destructor would cancel the second handler by mistake.
        SignalConnection connection = signal.On([&] { ++first; });
        signal.OffAll();  // dropped behind the connection's back
        signal.On([&] { ++second; });
        // Leaving cancels the connection's own subscription, already gone: not the new one.
    }
    signal.Dispatch();
    // The first handler was dropped before a dispatch could reach it, and the second outlived the
    // connection's scope.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(signal.count(), 1);
}

/*
 * Measures what it costs to deliver a value through a signal or a listener list, to subscribe and
 * unsubscribe, and to read a modified value. Each benchmark prepares its objects first and then
 * times a loop around that operation. The delivery cases create an allocation counter between the
 * two, so setup allocations are left out, and it reports when it goes out of scope at the end.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/ListenerList.h"

#include "allocation_counter.h"

namespace {

// Reports the allocations made since construction, per iteration, as "allocs".
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : _state(state) {}
    // Declared last in each benchmark, the counter is destroyed first, so tearing down the signal
    // or list is not counted. 600 allocations over 300 iterations show as 2.
    ~AllocationCounter() {
        _state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(_scope.Stop()), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    bench_alloc::AllocationScope _scope;
};

class Listener : public Platform::Object {
public:
    void Hear(int v) { sum += v; }
    long sum = 0;
};

void BM_SignalDispatch(benchmark::State& state) {
    Marvek::Core::Signals::TheSignal<int> signal;
    Listener listener;
    // Arg(0) leaves the signal empty, which gives the bare cost of a dispatch.
    for (int i = 0; i < state.range(0); ++i) signal.On(&listener, &Listener::Hear);
    AllocationCounter allocs(state);
    for (auto _ : state) signal.Dispatch(1);
    benchmark::DoNotOptimize(listener.sum);
}
BENCHMARK(BM_SignalDispatch)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Arg(300);

// Closures tied to owners, a one-shot subscribed and spent in every dispatch, and a handler that
// unsubscribes and resubscribes another: the shapes that make a dispatch change its own list.
void BM_SignalDispatchChangingItsList(benchmark::State& state) {
    using Signal = Marvek::Core::Signals::TheSignal<int>;
    Signal signal;
    Listener owner;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) signal.On(owner, [&sum](int v) { sum += v; });
    Signal::CallbackPtr toggled = signal.On([&sum](int v) { sum -= v; });
    // Runs inside Dispatch, so the list changes while it is being delivered to; ending with On()
    // leaves the same work for the next dispatch.
    signal.On([&toggled](int) {
        toggled->Off();
        toggled->On();
    });
    AllocationCounter allocs(state);
    for (auto _ : state) signal.Dispatch(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalDispatchChangingItsList)->Arg(16)->Arg(300);

void BM_ListenerListInvoke(benchmark::State& state) {
    // The second argument picks the error mode, 0 for Propagate and 1 for Log. The callbacks do
    // not throw, so the rows compare the modes on the normal path.
    Platform::ListenerList<int> list{state.range(1) ? Platform::ListenerErrors::Log
                                                    : Platform::ListenerErrors::Propagate};
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) list.Add([&sum](int v) { sum += v; });
    AllocationCounter allocs(state);
    for (auto _ : state) list.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ListenerListInvoke)->ArgsProduct({{1, 16, 300}, {0, 1}});

void BM_SubscribeUnsubscribe(benchmark::State& state) {
    Marvek::Core::Signals::TheSignal<int> signal;
    Listener listener;
    for (auto _ : state) {
        signal.On(&listener, &Listener::Hear);
        // Takes back the subscription just made, so the list does not grow with the iterations.
        signal.Off(&listener, &Listener::Hear);
    }
}
BENCHMARK(BM_SubscribeUnsubscribe);

void BM_ModifiedValueRead(benchmark::State& state) {
    ModifiedValue<float> value(10.f);
    // One sender per modifier; the modifiers stay unchanged during the loop, so it times repeated
    // reads alone.
    Listener senders[4];
    value.AddModifier(senders[0], FloatModifier(1.5f, NumericAction::Multiply));
    value.AddModifier(senders[1], FloatModifier(5.f, NumericAction::Add));
    value.AddModifier(senders[2], FloatModifier(2.f, NumericAction::Sub));
    value.AddModifier(senders[3], FloatModifier(1.25f, NumericAction::Divide));
    for (auto _ : state) benchmark::DoNotOptimize(value.Value());
}
BENCHMARK(BM_ModifiedValueRead);

}  // namespace

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/ListenerList.h"

// Every heap allocation of the process, so that a benchmark can report the ones its loop made.
// The replaced pair is malloc and free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Reports the allocations made since construction, per iteration, as "allocs".
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : _state(state), _start(g_allocations.load()) {}
    ~AllocationCounter() {
        _state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - _start),
                                                       benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    long _start;
};

class Listener : public Platform::Object {
public:
    void Hear(int v) { sum += v; }
    long sum = 0;
};

void BM_SignalDispatch(benchmark::State& state) {
    Marvek::Core::Signals::TheSignal<int> signal;
    Listener listener;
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
        signal.Off(&listener, &Listener::Hear);
    }
}
BENCHMARK(BM_SubscribeUnsubscribe);

void BM_ModifiedValueRead(benchmark::State& state) {
    ModifiedValue<float> value(10.f);
    Listener senders[4];
    value.AddModifier(senders[0], FloatModifier(1.5f, NumericAction::Multiply));
    value.AddModifier(senders[1], FloatModifier(5.f, NumericAction::Add));
    value.AddModifier(senders[2], FloatModifier(2.f, NumericAction::Sub));
    value.AddModifier(senders[3], FloatModifier(1.25f, NumericAction::Divide));
    for (auto _ : state) benchmark::DoNotOptimize(value.Value());
}
BENCHMARK(BM_ModifiedValueRead);

}  // namespace

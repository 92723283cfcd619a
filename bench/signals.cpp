#include <benchmark/benchmark.h>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"

namespace {

class Listener : public Platform::Object {
public:
    void Hear(int v) { sum += v; }
    long sum = 0;
};

void BM_SignalDispatch(benchmark::State& state) {
    Marvek::Core::Signals::TheSignal<int> signal;
    Listener listener;
    for (int i = 0; i < state.range(0); ++i) signal.On(&listener, &Listener::Hear);
    for (auto _ : state) signal.Dispatch(1);
    benchmark::DoNotOptimize(listener.sum);
}
BENCHMARK(BM_SignalDispatch)->Arg(0)->Arg(1)->Arg(4)->Arg(16);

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

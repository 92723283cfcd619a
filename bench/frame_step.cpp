#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Platform/Core/Engine.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/TouchGestures.h"
#include "Platform/UI/EventSystem.h"

#include "allocation_counter.h"

namespace {
class Spinner : public Platform::Component {
    PLATFORM_OBJECT(Spinner, Platform::Component)
    Spinner() { frameCalls(Platform::FrameCalls::Update); }
    void Update() override { transform().Rotate({0.f, 1.f, 0.f}); }
};

// A part that only holds data: it declares no frame calls.
class DataPart : public Platform::Component {
    PLATFORM_OBJECT(DataPart, Platform::Component)
    int value = 0;
};

// Counts the heap allocations of the timed loop, per iteration.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state) : _state(state) {}
    ~AllocationCount() {
        const double n = static_cast<double>(_scope.Stop());
        _state.counters["allocs/iter"] = n / static_cast<double>(_state.iterations());
    }

private:
    benchmark::State& _state;
    bench_alloc::AllocationScope _scope;
};
}  // namespace

static void BM_FrameStep1000Components(benchmark::State& state) {
    Platform::Engine engine;
    for (int i = 0; i < 1000; ++i) Platform::SceneObject::Create("o").AddComponent<Spinner>();
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameStep1000Components);

// 300 objects with `range(0)` data parts each and, with range(1), one Spinner: the data parts
// should cost nothing per frame, so both rows stay near the empty frame and the Spinners' own work.
static void BM_FrameStepDataParts(benchmark::State& state) {
    Platform::Engine engine;
    const int parts = static_cast<int>(state.range(0));
    const bool spinner = state.range(1) != 0;
    for (int i = 0; i < 300; ++i) {
        auto& o = Platform::SceneObject::Create("character");
        if (spinner) o.AddComponent<Spinner>();
        for (int p = 0; p < parts; ++p) o.AddComponent<DataPart>();
    }
    engine.Step();
    AllocationCount count(state);
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameStepDataParts)->Args({0, 0})->Args({7, 0})->Args({0, 1})->Args({7, 1});

// An idle frame of an engine with the input stages (UI events and touch gestures) in place.
static void BM_IdleFrameWithInput(benchmark::State& state) {
    Platform::Engine engine;
    Platform::InputSystem::current();
    Platform::EventSystem::current();
    Platform::TouchGestures::current();
    engine.StepFrames(3);
    AllocationCount count(state);
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_IdleFrameWithInput);

// Switches a six-object hierarchy (a root, two children, three leaves) off and on, as every pool
// get and return does.
static void BM_SwitchHierarchyOffAndOn(benchmark::State& state) {
    Platform::Engine engine;
    auto& root = Platform::SceneObject::Create("root");
    root.AddComponent<DataPart>();
    for (int i = 0; i < 2; ++i) {
        auto& child = Platform::SceneObject::CreateChild(root, "child");
        child.AddComponent<DataPart>();
        child.AddComponent<Spinner>();
        for (int j = 0; j < 2; ++j) {
            if (i == 1 && j == 1) break;  // six objects in all
            Platform::SceneObject::CreateChild(child, "leaf").AddComponent<DataPart>();
        }
    }
    engine.Step();
    root.SetActive(false);
    root.SetActive(true);
    AllocationCount count(state);
    for (auto _ : state) {
        root.SetActive(false);
        root.SetActive(true);
    }
}
BENCHMARK(BM_SwitchHierarchyOffAndOn);

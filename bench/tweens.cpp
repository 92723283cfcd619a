// Frame cost of the tweening library with 1000 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

namespace {

using namespace Platform;
using namespace Platform::Tweening;

constexpr int kTweens = 1000;

// 1000 float tweens through getter and setter, looping forever.
void BM_StepFloatTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.f, 0.5f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine.Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepFloatTweens);

// 1000 world moves of transforms (half of them children, so world placement is composed).
void BM_StepTransformMoves(benchmark::State& state) {
    Engine engine;
    SceneObject& root = SceneObject::Create("root");
    for (int i = 0; i < kTweens; ++i) {
        SceneObject& o = i % 2 ? SceneObject::CreateChild(root, "child") : SceneObject::Create("obj");
        Tweens::Move(o.transform(), glm::vec3(static_cast<float>(i), 1.f, 2.f), 1.f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepTransformMoves);

// 100 endless sequences of 10 members each (1000 running member tweens).
void BM_StepSequences(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(kTweens, 0.f);
    for (int s = 0; s < kTweens / 10; ++s) {
        Sequence seq = Tweens::Sequence();
        for (int m = 0; m < 10; ++m) {
            float* v = &values[static_cast<std::size_t>(s * 10 + m)];
            auto t = Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.f, 0.3f);
            m == 0 ? seq.Append(t) : seq.Join(t);
        }
        seq.SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StepSequences);

// Churn: 1000 short tweens created, run for a frame and killed, every frame.
void BM_CreateStepKill(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(kTweens, 0.f);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[static_cast<std::size_t>(i)];
            Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.f, 1.f).SetId(i % 7);
        }
        engine.Step();
        Tweens::KillAll();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_CreateStepKill);

}  // namespace

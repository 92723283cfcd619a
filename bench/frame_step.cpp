#include <benchmark/benchmark.h>

#include "Platform/Core/Engine.h"

namespace {
class Spinner : public Platform::Component {
    PLATFORM_OBJECT(Spinner, Platform::Component)
    void Update() override { transform().Rotate({0.f, 1.f, 0.f}); }
};
}  // namespace

static void BM_FrameStep1000Components(benchmark::State& state) {
    Platform::Engine engine;
    for (int i = 0; i < 1000; ++i) Platform::SceneObject::Create("o").AddComponent<Spinner>();
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameStep1000Components);

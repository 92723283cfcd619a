// The idle characters' pose, written every frame: `characters` roots, each with a model below it
// that bobs, tilts, sways and squashes (IdleAnimation); with walk:1 every root also steps on, its
// world position read and written as a walker's step does. BM_IdlePose steps the engine (frame
// calls included); BM_EulerYawRoll and BM_NormalizeNearUnit time the rotation math of the pose
// alone, over 1024 characters' rolls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "GameCore/Game/Scripts/Characters/Effects/IdleAnimation.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Rotation.h"

namespace {

class Stepper : public Platform::Component {
    PLATFORM_OBJECT(Stepper, Platform::Component)
    Stepper() { frameCalls(Platform::FrameCalls::Update); }
    void Update() override { transform().position(transform().position() + glm::vec3(0.f, 0.f, 0.001f)); }
};

void BM_IdlePose(benchmark::State& state) {
    Platform::Engine engine;
    const int characters = static_cast<int>(state.range(0));
    const bool walk = state.range(1) != 0;
    Platform::SceneObject& units = Platform::SceneObject::Create("Units");
    for (int i = 0; i < characters; ++i) {
        Platform::SceneObject& root = Platform::SceneObject::CreateChild(units, "character");
        root.transform().position({static_cast<float>(i % 40), 0.f, static_cast<float>(i / 40)});
        if (walk) root.AddComponent<Stepper>();
        Platform::SceneObject::CreateChild(root, "Model")
            .AddComponent<Game::Characters::Core::Fx::IdleAnimation>();
    }
    engine.StepFrames(10);
    for (auto _ : state) engine.Step();
    state.counters["ns_per_character"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * characters,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdlePose)
    ->ArgNames({"characters", "walk"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Unit(benchmark::kMicrosecond);

// The rolls of 1024 characters at one moment, as the pose clamps them, and the frame's sway.
std::vector<float> Rolls() {
    std::vector<float> rolls;
    for (int i = 0; i < 1024; ++i)
        rolls.push_back(-2.f * std::sin(0.37f + 6.1359e-3f * static_cast<float>(i)));
    return rolls;
}

void BM_EulerYawRoll(benchmark::State& state) {
    const std::vector<float> rolls = Rolls();
    const Platform::Math::YawTurn yaw = Platform::Math::YawFactor(3.21f);
    for (auto _ : state) {
        for (float roll : rolls) benchmark::DoNotOptimize(Platform::Math::EulerYawRoll(yaw, roll));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(rolls.size()));
}
BENCHMARK(BM_EulerYawRoll);

void BM_NormalizeNearUnit(benchmark::State& state) {
    std::vector<glm::quat> turns;
    const Platform::Math::YawTurn yaw = Platform::Math::YawFactor(3.21f);
    for (float roll : Rolls())
        turns.push_back(yaw.yawPitch * glm::angleAxis(glm::radians(roll), Platform::Math::Forward));
    for (auto _ : state) {
        for (const glm::quat& q : turns) benchmark::DoNotOptimize(Platform::Math::Normalize(q));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(turns.size()));
}
BENCHMARK(BM_NormalizeNearUnit);

}  // namespace

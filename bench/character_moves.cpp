// The shop's walkers, frame by frame: 300 characters walking long straight moves through the
// level's mover (speed easing, the step, the heading), and a controller ticking 300 character
// models every frame. The counters give the mean time of a frame in microseconds and the heap
// allocations per frame once the moves are under way (the moves themselves are started before).
//   BM_CharacterMoves        the mover's routines alone
//   BM_CharacterMovesTicked  the same with the controller's tick over 300 models
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterController.h"
#include "GameCore/Game/Scripts/Characters/CharacterModel.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "Platform/Core/Engine.h"
#include "allocation_counter.h"

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Chars = ::Game::Characters::Core;

constexpr int kCharacters = 300;
constexpr int kWarmupFrames = 30;
constexpr int kMeasuredFrames = 600;

// The update only counts, so the time the ticked variant adds is almost wholly the controller's
// pass over its models.
class TickModel : public Chars::CharacterModel {
    PLATFORM_OBJECT(TickModel, Chars::CharacterModel)
    using CharacterModel::CharacterModel;
    int ticks = 0;

protected:
    void OnUpdate() override { ++ticks; }
};

class TickController : public Chars::CharacterController<TickModel> {
    PLATFORM_OBJECT(TickController, Chars::CharacterController<TickModel>)
};

// Both variants build the same level, controller included; ticked only decides whether the
// controller is given models. The difference between their figures is therefore the cost of
// ticking those models.
void RunFrames(benchmark::State& state, bool ticked) {
    Platform::Engine engine(Platform::EngineSettings{1.0 / 60.0, 0.02, {}});
    CoreSdk::Core::Api::CallbackExecutor::Reset();
    SceneObject& root = engine.Build("level", [](SceneObject& r) {
        r.SetActive(false);
        auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
        c._autoRun = false;
        c._scope = {Ref<Platform::Transform>(&r.transform())};
        SceneObject::CreateChild(r, "mover")
            .AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
        SceneObject::CreateChild(r, "controller").AddComponent<TickController>();
        for (int i = 0; i < kCharacters; ++i) {
            SceneObject& o = SceneObject::CreateChild(r, "walker");
            // The walkers start on a grid of 20 columns, one unit apart: walker 45 stands at x =
            // 5, z = 2.
            o.transform().localPosition({static_cast<float>(i % 20), 0.f, static_cast<float>(i / 20)});
            o.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            o.AddComponent<Chars::Character>();
            auto& movement = o.AddComponent<Chars::CharacterMovement>();
            movement._moveTarget = Ref<Platform::Transform>(&o.transform());
            movement._speed.SetStartValue(3.f);
            o.AddComponent<GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule>();
            o.AddComponent<GameCore::Game::Scripts::Combat::Characters::Modules::DamageModule>();
        }
    });
    // Run needs the finished tree, and the root is switched on only after it. The moves below
    // start once the first frame and Initialize are done.
    root.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
    root.SetActive(true);
    engine.Step();
    CoreSdk::Core::Api::CallbackExecutor::Initialize();
    auto* controller = root.GetComponentInChildren<TickController>();
    // Holds a reference to each model for the whole measurement, so none can be destroyed midway,
    // whatever the controller keeps.
    std::vector<std::shared_ptr<TickModel>> models;
    for (Chars::Character* c : root.GetComponentsInChildren<Chars::Character>()) {
        // The goal lies about 5831 units from each start. At speed 3 and 60 frames a second, the
        // warm-up and the 600 measured frames cover about 32 units, so nobody arrives and the
        // walkers stay under way to the end.
        c->movement->Move(c->transform().position() + glm::vec3(5000.f, 0.f, 3000.f));
        if (ticked) {
            auto model = Chars::CharacterModel::Create<TickModel>(*c);
            controller->Add(model);
            models.push_back(model);
        }
    }
    // One-time costs of starting the moves fall into these frames and stay out of the figures.
    engine.StepFrames(kWarmupFrames);

    double seconds = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (int f = 0; f < kMeasuredFrames; ++f) {
            // Counting starts before the first clock reading and stops after the second, so
            // switching it on and off is not part of the timed span.
            bench_alloc::AllocationScope scope;
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocations += scope.Stop();
            ++frames;
        }
    }
    // For example, 0.3 seconds over 600 frames gives 500 microseconds.
    state.counters["mean_us"] = seconds / static_cast<double>(frames) * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_CharacterMoves(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_CharacterMovesTicked(benchmark::State& state) {
    RunFrames(state, true);
}

}  // namespace

// One iteration already holds all the measured frames, and fixing the count keeps the library from
// repeating the setup to find one. The library's own time, in milliseconds, is thus for 600
// frames, while mean_us is for one.
BENCHMARK(BM_CharacterMoves)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterMovesTicked)->Iterations(1)->Unit(benchmark::kMillisecond);

// The characters' feedback effects as the level templates carry them (a bobbing model with its
// gradient, idle and walking effects with the speed parameter, hit and death effects), frame by
// frame, at 50 and 300 characters, half of them walking. `allocs_per_frame` is expected to be 0.
// BM_DamageNumber lands one hit per frame and counts what a floating damage number costs once the
// panels' pool has grown to the numbers alive at once (a warm-up of kWarmHits hits first).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "GameCore/Game/Loading/Levels/CharacterFxBuilder.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Effects/CharacterMovementEffect.h"
#include "GameCore/Game/Scripts/Characters/Effects/DamageEffect.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/Engine.h"
#include "allocation_counter.h"

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Chars = ::Game::Characters::Core;
namespace Levels = GameCore::Game::Loading::Levels;
namespace Parts = GameCore::Game::Scripts::Combat::Characters::Modules;

constexpr int kWarmupFrames = 120;

class FxLevel {
public:
    explicit FxLevel(int characters) {
        config.id = "BenchFx";
        CoreSdk::Core::Api::CallbackExecutor::Reset();
        SceneObject& root = engine.Build("level", [this](SceneObject& r) {
            r.SetActive(false);
            auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            SceneObject& shop = SceneObject::CreateChild(r, "shop");
            Levels::BuildCharacterFx({r, config, data, nullptr, shop, shop});
        });
        root.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        root.SetActive(true);
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        for (int i = 0; i < characters; ++i) {
            SceneObject& o = engine.Build("character", [](SceneObject& a) {
                a.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
                a.AddComponent<Chars::Character>();
                a.AddComponent<Chars::CharacterMovement>()._moveTarget =
                    Ref<Platform::Transform>(&a.transform());
                a.AddComponent<Chars::InitModule>();
                a.AddComponent<Parts::HealthModule>()._maxHealth.SetStartValue(1e9f);
                a.AddComponent<Parts::DamageModule>();
                Levels::AddCharacterFx(a, Levels::CharacterFxKind::Customer, 4.f);
            });
            o.transform().position({static_cast<float>(i % 20), 0.f, static_cast<float>(i / 20)});
            // Half of them walk: their walking effect and the speed parameter run every frame.
            if (i % 2 == 0) o.GetComponent<Chars::Effects::CharacterMovementEffect>()->OnStartMove();
            this->characters.emplace_back(o.GetComponent<Chars::Character>());
        }
        engine.StepFrames(kWarmupFrames);
    }

    Platform::Engine engine;
    GameCore::Game::Scripts::Level::LevelConfig config;
    std::shared_ptr<const GameCore::Game::Loading::LevelData::ShopData> data =
        std::make_shared<const GameCore::Game::Loading::LevelData::ShopData>();
    std::vector<Ref<Chars::Character>> characters;
};

void BM_CharacterFxFrame(benchmark::State& state) {
    FxLevel level(static_cast<int>(state.range(0)));
    std::uint64_t allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        bench_alloc::AllocationScope scope;
        level.engine.Step();
        allocations += scope.Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_CharacterFxFrame)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DamageNumber(benchmark::State& state) {
    FxLevel level(8);
    for (auto& character : level.characters)
        character->GetComponent<Chars::Effects::DamageEffect>()->_messages = state.range(0) != 0;
    long long hits = 0;
    auto land = [&] {
        Chars::Character& target =
            *level.characters[static_cast<std::size_t>(hits) % level.characters.size()];
        GameCore::Game::Scripts::Combat::Damage hit(2.5f, nullptr, target);
        target.GetComponent<Parts::DamageModule>()->TryDamage(hit);
        level.engine.Step();
        ++hits;
    };
    // A number lives about 1.35 s (82 frames): 240 hits let its pool and lists reach their size.
    constexpr int kWarmHits = 240;
    for (int i = 0; i < kWarmHits; ++i) land();
    std::uint64_t allocations = 0;
    std::uint64_t maxAllocations = 0;
    long long measured = 0;
    for (auto _ : state) {
        bench_alloc::AllocationScope scope;
        land();
        const std::uint64_t n = scope.Stop();
        allocations += n;
        maxAllocations = std::max(maxAllocations, n);
        ++measured;
    }
    state.counters["allocs_per_hit"] = static_cast<double>(allocations) / static_cast<double>(measured);
    state.counters["max_allocs"] = static_cast<double>(maxAllocations);
}
// messages:0 is the hit alone (the damage record, the hit burst), messages:1 adds its number:
// the difference is what the number costs.
BENCHMARK(BM_DamageNumber)->ArgName("messages")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

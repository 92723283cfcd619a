// One tick of the allies' controller (the enemy grid's rebuild and every ally's update) with
// allies chasing enemies down the lanes, at 10, 50 and 200 allies against 4 enemies each. `allocs`
// counts heap allocations per tick (expected 0 in the steady chase).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyModel.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/SuicideModule.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/ProvocationModule.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"
#include "GameCore/Game/Scripts/Installers/SceneInstancesInstaller.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/Engine.h"
#include "allocation_counter.h"

namespace {

using namespace GameCore::Game::Scripts;
namespace Chars = ::Game::Characters::Core;
namespace Parts = GameCore::Game::Scripts::Combat::Characters::Modules;
using Platform::Ref;
using Platform::SceneObject;

// Everything up to the timed loop is setup: the level is built inactive and started by hand,
// enemies are placed before allies, and a few frames settle the fight. The loop then calls the
// controller directly, so rendering, physics or other components' frame calls stay out of the
// figure.
void BM_AllyTick(benchmark::State& state) {
    const int allyCount = static_cast<int>(state.range(0));
    Platform::Engine engine;
    auto config = std::make_shared<Level::LevelConfig>();
    config->id = "BenchBattle";
    auto shopData = std::make_shared<GameCore::Game::Loading::LevelData::ShopData>();
    // The timed loop calls OnUpdate back to back without stepping the engine, so a delay above
    // zero would have no frame time to run down in.
    shopData->battle.allyUpdateDelay = 0.f;
    // This state is static and the benchmark body runs at least once per argument in one process,
    // so each run starts by clearing what the previous one left.
    CoreSdk::Core::Api::CallbackExecutor::Reset();
    SceneObject& root = engine.Build("level", [&](SceneObject& r) {
        // Kept inactive while half built; it is switched on only after the container has run.
        r.SetActive(false);
        auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
        // Run() is called by hand below, once the whole hierarchy exists.
        c._autoRun = false;
        c._scope = {Ref<Platform::Transform>(&r.transform())};
        r.AddComponent<Installers::SceneInstancesInstaller>();
        r.AddComponent<Level::GameLevel>()._config = config;
        r.AddComponent<Items::ItemsController>();
        SceneObject::CreateChild(r, "mover")
            .AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
        SceneObject& field = SceneObject::CreateChild(r, "field");
        field.AddComponent<Combat::Field::CombatField>();
        // Four parallel lanes 3 units apart, at x = 0, 3, 6 and 9; enemies start at z = 40 and
        // head for z = 0.
        for (int lane = 0; lane < 4; ++lane) {
            SceneObject& rowObject = SceneObject::CreateChild(field, "row");
            auto& row = rowObject.AddComponent<Combat::Field::CombatRow>();
            SceneObject& start = SceneObject::CreateChild(rowObject, "start");
            start.transform().position({lane * 3.f, 0.f, 40.f});
            SceneObject& end = SceneObject::CreateChild(rowObject, "end");
            end.transform().position({lane * 3.f, 0.f, 0.f});
            row._enemyStartPoint = Ref<Platform::Transform>(&start.transform());
            row._enemyEndPoint = Ref<Platform::Transform>(&end.transform());
        }
        SceneObject& shop = SceneObject::CreateChild(r, "shop");
        // The typed data, as the boot reads it.
        const GameCore::Game::Loading::Levels::LevelBuildContext context{r,       *config, shopData,
                                                                         nullptr, shop,    field};
        // Comes after the lanes, since the context hands over the field with its rows already in
        // place.
        GameCore::Game::Loading::Levels::BuildBattle(context);
    });
    // The order matters: the modules are run first, then the objects wake and take one frame, then
    // the callbacks are initialised. The Modules::Get lookups below rely on all of it.
    root.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
    root.SetActive(true);
    engine.Step();
    CoreSdk::Core::Api::CallbackExecutor::Initialize();
    using CoreSdk::Core::Modules::Modules;
    auto* allies = Modules::Get<Chars::Ally::AllyController>();
    auto* field = Modules::Get<Combat::Field::CombatField>();

    auto kind = std::make_shared<Chars::Enemies::EnemyCharacterConfig>();
    kind->_id = "Goblin";
    // A fixed seed gives the same placement each time, so runs can be compared.
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> spread(0.f, 30.f);
    auto rows = field->enemyRows();
    // Four enemies per ally, dealt to the rows in turn: 10 allies make 40 enemies, 10 on each of
    // the four lanes.
    for (int i = 0; i < allyCount * 4; ++i) {
        SceneObject& o = engine.Build("enemy", [kind](SceneObject& e) {
            e.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            e.AddComponent<Chars::Enemies::EnemyCharacter>()._config = kind;
            auto& m = e.AddComponent<Chars::Enemies::EnemyMovement>();
            m._moveTarget = Ref<Platform::Transform>(&e.transform());
            // Speed 0 keeps the enemies where they are placed, so the distances do not change as
            // the iterations add up.
            m._speed.SetStartValue(0.f);
            e.AddComponent<Chars::InitModule>();
            e.AddComponent<Parts::HealthModule>();
            e.AddComponent<Parts::DamageModule>();
            e.AddComponent<Parts::ProvocationModule>();
            e.AddComponent<Chars::Enemies::SuicideModule>();
        });
        Combat::Field::RowTeam& row = *rows[static_cast<std::size_t>(i) % rows.size()];
        // On the lane's own x, with z between 10 and 40: a draw of 12 gives z = 22.
        o.transform().position({row.startPoint()->position().x, 0.f, 10.f + spread(rng)});
        Chars::CharacterModel::Create<Chars::Enemies::EnemyModel>(
            *o.GetComponent<Chars::Enemies::EnemyCharacter>(), row);
    }
    // One weapon config shared by all allies. Its range of 0.1 is far below the gap of at least 4
    // between the allies (z up to 6) and the nearest enemies (z from 10), so the chase never turns
    // into attacks.
    auto item = std::make_shared<Items::ItemConfig>();
    item->id = "Weapon";
    item->damage = 1;
    item->useAmount = 100;
    item->attackRange = 0.1f;
    for (int i = 0; i < allyCount; ++i) {
        SceneObject& o = engine.Build("ally", [](SceneObject& a) {
            a.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            a.AddComponent<Chars::Character>();
            auto& m = a.AddComponent<Chars::CharacterMovement>();
            m._moveTarget = Ref<Platform::Transform>(&a.transform());
            m._speed.SetStartValue(0.f);
            a.AddComponent<Chars::AttackModule>();
            a.AddComponent<Chars::InitModule>();
            a.AddComponent<Parts::HealthModule>();
            a.AddComponent<Parts::DamageModule>();
            GameCore::Game::Loading::Levels::AddAllyAttack(a,
                                                           GameCore::Game::Loading::LevelData::AttackData{});
        });
        // Scales the 0 to 30 draw to x from 0 to 9, the width of the four lanes, and z from 0 to
        // 6, short of the enemies.
        o.transform().position({spread(rng) * 0.3f, 0.f, spread(rng) * 0.2f});
        Chars::Character& ally = *o.GetComponent<Chars::Character>();
        // Armed before the controller takes the ally into the fight.
        ally.attackModule->AddWeapon(item);
        allies->StartFight(&ally);
    }
    engine.StepFrames(3);  // every ally has picked its target and walks (at speed 0) toward it

    long long ticks = 0;
    // Opened after the setup, so the allocations of building the level and the characters are not
    // counted.
    bench_alloc::AllocationScope scope;
    for (auto _ : state) {
        allies->OnUpdate();
        ++ticks;
    }
    // The right side of the assignment is evaluated first, so counting has stopped before the
    // counter's map entry is created. The result is a mean: 5 allocations in 1000 ticks show as
    // 0.005, so even a rare one keeps it from being 0.
    state.counters["allocs"] = static_cast<double>(scope.Stop()) / static_cast<double>(ticks);
}
// The argument is the number of allies; the enemies follow as 40, 200 and 800.
BENCHMARK(BM_AllyTick)->Arg(10)->Arg(50)->Arg(200);

}  // namespace

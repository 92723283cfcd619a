#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "CoreSdk/AutoBattlers/Projectiles/ProjectileMover.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesDieIncome.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyModel.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/SuicideModule.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Characters/Remover/AllyRemover.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/ProvocationModule.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Installers/SceneInstancesInstaller.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Random.h"

namespace BattleTesting {

namespace Chars = ::Game::Characters::Core;
namespace Modules = GameCore::Game::Scripts::Combat::Characters::Modules;
using namespace GameCore::Game::Scripts;
using Chars::Character;
using Platform::Ref;
using Platform::SceneObject;

// A battlefield built as the game builds it: one lane from z = 20 to the tower at z = 0, the
// battle's modules through their level builder part, and fighters made on demand. Frames are
// 1/64 s so that authored delays are whole numbers of frames.
class BattleFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    BattleFixture() : engine(Platform::EngineSettings{kFrame, 0.02, data.path()}) {}

    nlohmann::json levelData = nlohmann::json::parse(R"({
        "battle": {"allyUpdateDelay": 0, "enemyUpdateDelay": 0,
                   "allyRemover": {"removeDelay": 0.25, "deActivateTime": 0.25, "damageRange": 3},
                   "enemyRemover": {"removeDelay": 0.25, "deActivateTime": 0.25},
                   "projectiles": {"speed": 12, "yOffset": 0}}
    })");
    float towerHealth = 100.f;

    void SetUp() override { Platform::Math::Random::InitState(11); }

    void Build() {
        auto config = std::make_shared<Level::LevelConfig>();
        config->id = "BattleTest";
        levelConfig = config;
        CoreSdk::Core::Api::CallbackExecutor::Reset();
        SceneObject& root = engine.Build("level", [this](SceneObject& r) {
            r.SetActive(false);
            auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            r.AddComponent<Installers::SceneInstancesInstaller>();
            r.AddComponent<Level::GameLevel>()._config = levelConfig;
            r.AddComponent<CoreSdk::Core::Pool::SceneFabrics>();
            r.AddComponent<Items::ItemsController>();
            r.AddComponent<Chars::Enemies::EnemiesDieIncome>();
            SceneObject::CreateChild(r, "mover")
                .AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
            SceneObject& field = SceneObject::CreateChild(r, "field");
            SceneObject& enter = SceneObject::CreateChild(field, "enter");
            enter.transform().position({-4.f, 0.f, 0.f});
            field.AddComponent<Combat::Field::CombatField>()._enterPoint =
                Ref<Platform::Transform>(&enter.transform());
            SceneObject& rowObject = SceneObject::CreateChild(field, "row");
            auto& row = rowObject.AddComponent<Combat::Field::CombatRow>();
            SceneObject& start = SceneObject::CreateChild(rowObject, "start");
            start.transform().position({0.f, 0.f, 20.f});
            SceneObject& end = SceneObject::CreateChild(rowObject, "end");
            row._enemyStartPoint = Ref<Platform::Transform>(&start.transform());
            row._enemyEndPoint = Ref<Platform::Transform>(&end.transform());
            SceneObject& tower = SceneObject::CreateChild(field, "tower");
            tower.transform().position({0.f, 0.f, -1.f});
            tower.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            tower.AddComponent<Combat::Tower::PlayerTower>();
            tower.AddComponent<Chars::InitModule>();
            tower.AddComponent<Modules::HealthModule>()._maxHealth.SetStartValue(towerHealth);
            tower.AddComponent<Modules::DamageModule>();
            SceneObject& shop = SceneObject::CreateChild(r, "shop");
            GameCore::Game::Loading::Levels::LevelBuildContext context{r,       *levelConfig, levelData,
                                                                       nullptr, shop,         field};
            GameCore::Game::Loading::Levels::BuildBattle(context);
        });
        root.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        root.SetActive(true);
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        level = &root;
        using CoreSdk::Core::Modules::Modules;
        allies = Modules::Get<Chars::Ally::AllyController>();
        enemies = Modules::Get<Chars::Enemies::EnemiesController>();
        field = Modules::Get<Combat::Field::CombatField>();
        tower = Modules::Get<Combat::Tower::PlayerTower>();
        wallet = Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
        killIncome = Modules::Get<Chars::Enemies::EnemiesDieIncome>();
        pause = Modules::Get<CoreSdk::Core::Pause::PauseManager>();
        ASSERT_TRUE(allies && enemies && field && tower && wallet && killIncome && pause);
        row = field->enemyRows().at(0);
    }

    // An enemy kind with its damage at the lane's end.
    std::shared_ptr<Chars::Enemies::EnemyCharacterConfig> EnemyKind(const std::string& id,
                                                                    float destinationDamage = 5.f) {
        auto config = std::make_shared<Chars::Enemies::EnemyCharacterConfig>();
        config->_id = id;
        config->destinationDamage = destinationDamage;
        return config;
    }

    // An enemy standing at `at` on the lane, walking to its end at `speed`.
    Chars::Enemies::EnemyCharacter& Enemy(
        const glm::vec3& at, float health = 10.f, float speed = 0.f,
        std::shared_ptr<Chars::Enemies::EnemyCharacterConfig> kind = nullptr) {
        if (!kind) kind = EnemyKind("Goblin");
        SceneObject& o = engine.Build("enemy", [kind, health, speed](SceneObject& e) {
            e.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            e.AddComponent<Chars::Enemies::EnemyCharacter>()._config = kind;
            auto& m = e.AddComponent<Chars::Enemies::EnemyMovement>();
            m._moveTarget = Ref<Platform::Transform>(&e.transform());
            m._speed.SetStartValue(speed);
            m._stopDistance = 0.05f;
            e.AddComponent<Chars::InitModule>();
            e.AddComponent<Modules::HealthModule>()._maxHealth.SetStartValue(health);
            e.AddComponent<Modules::DamageModule>();
            e.AddComponent<Modules::ProvocationModule>();
            e.AddComponent<Chars::Enemies::SuicideModule>();
        });
        o.transform().position(at);
        auto& enemy = *o.GetComponent<Chars::Enemies::EnemyCharacter>();
        Chars::CharacterModel::Create<Chars::Enemies::EnemyModel>(enemy, *row);
        return enemy;
    }

    std::shared_ptr<Items::ItemConfig> Item(int damage, int uses, float range) {
        auto item = std::make_shared<Items::ItemConfig>();
        item->id = "Weapon";
        item->damage = damage;
        item->useAmount = uses;
        item->attackRange = range;
        return item;
    }

    // A fighter at `at` carrying `item`, armed as the attack data says; not yet an ally.
    Character& Fighter(const glm::vec3& at, const std::shared_ptr<Items::ItemConfig>& item,
                       const nlohmann::json& attack =
                           nlohmann::json::parse(R"({"applyDelay": 0.25, "completeDelay": 0.5})")) {
        SceneObject& o = engine.Build("ally", [attack](SceneObject& a) {
            a.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            a.AddComponent<Character>();
            auto& m = a.AddComponent<Chars::CharacterMovement>();
            m._moveTarget = Ref<Platform::Transform>(&a.transform());
            m._speed.SetStartValue(8.f);
            m._stopDistance = 0.5f;
            a.AddComponent<Chars::AttackModule>();
            a.AddComponent<Chars::InitModule>();
            a.AddComponent<Modules::HealthModule>()._maxHealth.SetStartValue(10.f);
            a.AddComponent<Modules::DamageModule>();
            GameCore::Game::Loading::Levels::AddAllyAttack(a, attack);
        });
        o.transform().position(at);
        Character& c = *o.GetComponent<Character>();
        if (item) c.attackModule->AddWeapon(item);
        return c;
    }
    Character& Ally(const glm::vec3& at, const std::shared_ptr<Items::ItemConfig>& item,
                    const nlohmann::json& attack =
                        nlohmann::json::parse(R"({"applyDelay": 0.25, "completeDelay": 0.5})")) {
        Character& c = Fighter(at, item, attack);
        allies->StartFight(&c);
        return c;
    }
    std::shared_ptr<Chars::Ally::AllyModel> ModelOf(const Character& c) const {
        for (const auto& m : allies->models()) {
            if (m->character() == &c) return m;
        }
        return nullptr;
    }
    static float Health(Character& c) { return c.healthModule->amount(); }

    TestSupport::TempDataFolder data;
    Platform::Engine engine;
    std::shared_ptr<const Level::LevelConfig> levelConfig;
    SceneObject* level = nullptr;
    Chars::Ally::AllyController* allies = nullptr;
    Chars::Enemies::EnemiesController* enemies = nullptr;
    Combat::Field::CombatField* field = nullptr;
    Combat::Field::RowTeam* row = nullptr;
    Combat::Tower::PlayerTower* tower = nullptr;
    CoreSdk::Core::Currencies::SoftCurrencyModel* wallet = nullptr;
    Chars::Enemies::EnemiesDieIncome* killIncome = nullptr;
    CoreSdk::Core::Pause::PauseManager* pause = nullptr;
};

}  // namespace BattleTesting

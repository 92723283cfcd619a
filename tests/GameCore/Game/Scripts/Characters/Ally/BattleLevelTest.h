/*
 * Builds a small battle level and puts enemies, armed fighters and allies into it for the battle
 * tests. Build turns the JSON data into a started level and looks up its controllers, so it has to
 * run before Enemy or Ally, which use row and allies. Both kinds of character are assembled from
 * components first, then placed, and last handed to the fight: an enemy through a model on the
 * lane, an ally through StartFight. Fighter stops before that last step, for tests that time it
 * themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "CoreSdk/AutoBattlers/Projectiles/ProjectileMover.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"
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
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Support/LevelHarness.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Random.h"

namespace BattleTesting {

namespace Chars = ::Game::Characters::Core;
namespace Modules = GameCore::Game::Scripts::Combat::Characters::Modules;
using namespace GameCore::Game::Scripts;
using Chars::Character;
using Platform::Ref;
using Platform::SceneObject;

// A battle level started as the game starts one: one lane from z = 20 to its end at z = 0, the
// tower just behind it, and fighters made on demand. Frames are 1/64 s so that authored delays
// are whole numbers of frames.
class BattleLevelTest : public ::testing::Test {
protected:
    // A power of two is exact in binary floating point, so steps add up without drift: 0.25 s is
    // 16 frames and 0.5 s is 32.
    static constexpr double kFrame = 1.0 / 64.0;

    BattleLevelTest() : engine(harness.engine) {}

    // The level's shop data; tests edit it before Build.
    nlohmann::json levelData = nlohmann::json::parse(R"({
        "combat": {"enterPoint": [-4, 0, 0], "towerPosition": [0, 0, -1],
                   "rows": [{"start": [0, 0, 20], "end": [0, 0, 0]}]},
        "battle": {"allyUpdateDelay": 0, "enemyUpdateDelay": 0,
                   "allyRemover": {"removeDelay": 0.25, "deActivateTime": 0.25, "damageRange": 3},
                   "enemyRemover": {"removeDelay": 0.25, "deActivateTime": 0.25},
                   "projectiles": {"speed": 12, "yOffset": 0}}
    })");
    // Kept outside levelData and written over its combat.towerHealth by Build, so a value put into
    // the JSON itself would be lost.
    float towerHealth = 100.f;

    // A fixed seed repeats the same random rolls on each run.
    void SetUp() override { Platform::Math::Random::InitState(11); }

    // Call it at the start of a test, after changes to levelData or towerHealth. The return type
    // has to be void because the ASSERT macros return from the function they stand in.
    void Build() {
        nlohmann::json shop = levelData;
        shop["combat"]["towerHealth"] = towerHealth;
        harness.CompleteTutorials();
        level = &harness.Start({{"id", "BattleTest"}}, shop);
        using CoreSdk::Core::Modules::Modules;
        // The lookups come after Start, since the level's modules are there only once it is up. A
        // module that is missing fails the assertion below.
        allies = Modules::Get<Chars::Ally::AllyController>();
        enemies = Modules::Get<Chars::Enemies::EnemiesController>();
        field = Modules::Get<Combat::Field::CombatField>();
        tower = Modules::Get<Combat::Tower::PlayerTower>();
        wallet = Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
        killIncome = Modules::Get<Chars::Enemies::EnemiesDieIncome>();
        pause = Modules::Get<CoreSdk::Core::Pause::PauseManager>();
        ASSERT_TRUE(allies && enemies && field && tower && wallet && killIncome && pause);
        row = field->enemyRows().at(0);
        // The fights are the tests' own: no wave comes.
        auto* waves = Modules::Get<Combat::Waves::WaveStarter>();
        ASSERT_TRUE(waves);
        waves->sceneObject().SetActive(false);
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
        // Each enemy without a kind gets a config object of its own, so changing one does not
        // touch another. The default kind deals 5 at the lane's end.
        if (!kind) kind = EnemyKind("Goblin");
        SceneObject& o = engine.Build("enemy", [kind, health, speed](SceneObject& e) {
            e.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            e.AddComponent<Chars::Enemies::EnemyCharacter>()._config = kind;
            auto& m = e.AddComponent<Chars::Enemies::EnemyMovement>();
            // The movement moves the enemy's own transform. With the default speed of 0 it stays
            // where it was put.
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
        // The model comes last, once the enemy has its components and its position, and it joins
        // the enemy to the lane in row; before Build that pointer is null.
        Chars::CharacterModel::Create<Chars::Enemies::EnemyModel>(enemy, *row);
        return enemy;
    }

    std::shared_ptr<Items::ItemConfig> Item(int damage, int uses, float range) {
        auto item = std::make_shared<Items::ItemConfig>();
        item->id = "Weapon";
        item->damage = damage;
        // Counts attacks: an ally with 3 here strikes three times before it dies, unless a use
        // modifier adds more.
        item->useAmount = uses;
        item->attackRange = range;
        return item;
    }

    // A fighter at `at` carrying `item`, armed as the attack data says; not yet an ally.
    Character& Fighter(const glm::vec3& at, const std::shared_ptr<Items::ItemConfig>& item,
                       const nlohmann::json& attack =
                           nlohmann::json::parse(R"({"applyDelay": 0.25, "completeDelay": 0.5})")) {
        // The attack is added by the game's own level builder from the data type that it takes, so
        // a test can vary the delays through the JSON argument.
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
            GameCore::Game::Loading::Levels::AddAllyAttack(
                a, attack.get<GameCore::Game::Loading::LevelData::AttackData>());
        });
        o.transform().position(at);
        Character& c = *o.GetComponent<Character>();
        if (item) c.attackModule->AddWeapon(item);
        return c;
    }
    Character& Ally(const glm::vec3& at, const std::shared_ptr<Items::ItemConfig>& item,
                    const nlohmann::json& attack =
                        nlohmann::json::parse(R"({"applyDelay": 0.25, "completeDelay": 0.5})")) {
        // The fight starts inside this call, so with a null item the returned character is already
        // dead and ModelOf finds nothing for it.
        Character& c = Fighter(at, item, attack);
        allies->StartFight(&c);
        return c;
    }
    std::shared_ptr<Chars::Ally::AllyModel> ModelOf(const Character& c) const {
        // The controller lets a model go when its ally dies, so the result is null then, and also
        // for a fighter not yet started. The caller shares ownership of what it gets; keeping it
        // holds the model back from reuse.
        for (const auto& m : allies->models()) {
            if (m->character() == &c) return m;
        }
        return nullptr;
    }
    static float Health(Character& c) { return c.healthModule->amount(); }

    // Declared before engine, which is a reference into it: members are initialised in this order.
    LevelTesting::LevelHarness harness;
    Platform::Engine& engine;
    // This and the pointers below are null until Build fills them, and the fixture does not own
    // what they point to.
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

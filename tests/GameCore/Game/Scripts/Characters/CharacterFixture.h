/*
 * Provides a minimal level in which pooled characters can carry items and move. Kind and Item
 * create configs and register matching templates with the engine; Build then puts those configs
 * into collections, assembles the root with fabrics, mover, items pool and character fabric, and
 * starts it. After that Spawn draws ready characters by id. The order is fixed: configs first,
 * Build next, Spawn last, because the pointers Spawn uses are null until Build has finished.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterConfig.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/CharacterFabric.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "Platform/Core/Engine.h"

namespace CharacterTesting {

namespace Chars = ::Game::Characters::Core;
namespace Modules = GameCore::Game::Scripts::Combat::Characters::Modules;
namespace Items = GameCore::Game::Scripts::Items;
using Platform::Ref;
using Platform::SceneObject;

// Fixes the generic fabric to the plain character and adds the scene module interface, so that
// Build can find it through the module registry by this type.
class TestFabric : public GameCore::Game::Scripts::Combat::CharacterFabric<Chars::Character>,
                   public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(TestFabric, GameCore::Game::Scripts::Combat::CharacterFabric<Chars::Character>,
                    CoreSdk::Core::Modules::ISceneModule)
};

// Supplies the id from a plain field, which lets a test name a kind freely or give two kinds the
// same id.
class TestConfig : public Chars::CharacterConfig<Chars::Character> {
    PLATFORM_OBJECT(TestConfig, Chars::CharacterConfig<Chars::Character>)

    std::string _id;
    const std::string& id() const override { return _id; }
};

// A level-like root with the scene modules characters reach (fabrics, items pool, mover), and
// character templates registered by kind. Frames of 1/64 s.
class CharacterFixture : public ::testing::Test {
protected:
    // The frame length is a parameter so that a derived fixture can run with another step.
    explicit CharacterFixture(double frame = 1.0 / 64.0)
        : engine(Platform::EngineSettings{frame, 0.02, {}}) {}

    // A template: container first (it binds the hub and the parts), then every part.
    static void BuildCharacter(SceneObject& root, float maxHealth) {
        root.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
        root.AddComponent<Chars::Character>();
        root.AddComponent<Chars::InitModule>();
        root.AddComponent<Modules::HealthModule>()._maxHealth.SetStartValue(maxHealth);
        root.AddComponent<Modules::DamageModule>();
        auto& movement = root.AddComponent<Chars::CharacterMovement>();
        // The root itself is moved, so tests can read the character's position from its own
        // transform.
        movement._moveTarget = Ref<Platform::Transform>(&root.transform());
        movement._speed.SetStartValue(4.f);
        SceneObject& hand = SceneObject::CreateChild(root, "Hand");
        auto& container = root.AddComponent<Chars::CharacterContainer>();
        // The hand is both the parent of the stack and the reference point for items, so an item
        // at the bottom of the stack has local position zero.
        container._container = Ref<Platform::Transform>(&hand.transform());
        container._itemReferencePoint = Ref<Platform::Transform>(&hand.transform());
        root.AddComponent<Chars::AttackModule>();
    }

    // Only registers the template and returns the config; no character exists until Build pools
    // it. The health is captured by value, so kinds with different maximums can share
    // BuildCharacter.
    std::shared_ptr<TestConfig> Kind(const std::string& id, float maxHealth = 10.f) {
        auto config = std::make_shared<TestConfig>();
        config->_id = id;
        config->_template = Platform::TemplateRef(id);  // a plain character's id is its object's name
        engine.templates().Register(config->_template.name(),
                                    [maxHealth](SceneObject& root) { BuildCharacter(root, maxHealth); });
        return config;
    }

    // The view template is named after the id, so "Burger" registers "BurgerView", while the views
    // are still requested from the fabrics as "Burger".
    std::shared_ptr<Items::ItemConfig> Item(const std::string& id, float range, int uses, int damage = 2) {
        auto item = std::make_shared<Items::ItemConfig>();
        item->id = id;
        item->attackRange = range;
        item->useAmount = uses;
        item->damage = damage;
        item->view = Platform::TemplateRef(id + "View");
        // The builder shares ownership of the item, so each view made from the template carries
        // this same config and tests can compare it by pointer.
        engine.templates().Register(
            item->view.name(), [item](SceneObject& v) { v.AddComponent<Items::ItemView>()._config = item; });
        return item;
    }

    // The root with its modules, run and switched on; `kinds` are pooled by the fabric.
    void Build(std::vector<std::shared_ptr<TestConfig>> kinds,
               std::vector<std::shared_ptr<Items::ItemConfig>> itemList = {}, int poolSize = 3) {
        auto collection = std::make_shared<
            GameCore::Game::Scripts::Combat::Characters::Configs::CharacterCollectionConfig>();
        // Repeated ids are passed on unchanged, because refusing them is the fabric's task and one
        // of the things tested.
        for (auto& k : kinds) collection->_configs.push_back(k);
        auto itemsCollection = std::make_shared<Items::ItemsCollection>();
        for (auto& i : itemList) itemsCollection->items.push_back(i);
        // Clears the shared callback state left by an earlier test before any object of this level
        // is made.
        CoreSdk::Core::Api::CallbackExecutor::Reset();
        // Captures by reference, which works because the builder has done its work by the time
        // engine.Build returns.
        root = &engine.Build("level", [&](SceneObject& r) {
            // Kept off until everything below is assigned, so no component starts without its
            // collection or references.
            r.SetActive(false);
            auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            r.AddComponent<CoreSdk::Core::Pool::SceneFabrics>();
            SceneObject::CreateChild(r, "mover")
                .AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
            SceneObject::CreateChild(r, "items").AddComponent<Items::ItemsPool>()._itemsCollection =
                itemsCollection;
            auto& fabric = SceneObject::CreateChild(r, "fabric").AddComponent<TestFabric>();
            // The collection and pool size must be set before the container runs below, since they
            // tell the fabric what to pool and how many of each kind.
            fabric._collection = collection;
            fabric._poolSize = poolSize;
        });
        // Run comes before switching on, so the modules are in place when the scene's components
        // wake; one frame then passes before callbacks are initialized.
        root->GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        root->SetActive(true);
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        fabrics = CoreSdk::Core::Modules::Modules::Get<CoreSdk::Core::Pool::SceneFabrics>();
        fabric = CoreSdk::Core::Modules::Modules::Get<TestFabric>();
        // Stops Build on a missing module. The test body still goes on afterwards, as a fatal
        // assertion leaves only the function it is in.
        ASSERT_TRUE(fabrics && fabric);
    }

    // Uses EXPECT because ASSERT needs a function returning void. The pointer is dereferenced
    // next, so pass only ids given to Build; to test an unknown id, ask fabrics directly.
    Chars::Character& Spawn(const std::string& id) {
        Chars::Character* c = fabrics->Get<Chars::Character>(id);
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // The engine is held by value and the pointers below are borrowed from its scene, so they must
    // not be used once the fixture is gone.
    Platform::Engine engine;
    SceneObject* root = nullptr;
    CoreSdk::Core::Pool::SceneFabrics* fabrics = nullptr;
    TestFabric* fabric = nullptr;
};

}  // namespace CharacterTesting

/*
 * Builds a small running shop out of JSON and gives tests direct access to its modules. A test
 * edits levelData and producers first, then calls Build, which registers the item assets, starts
 * the level through the harness and looks up the modules. Later edits do not reach the level,
 * because Build works on a copy. After that the test steps the engine and reads the results
 * through the pointers and accessors, which are usable only once Build has succeeded.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "CoreSdk/Core/UI/Elements/IconLabelDataPanel.h"
#include "CoreSdk/Core/UI/MessagePresenter.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Installers/SceneInstancesInstaller.h"
#include "GameCore/Game/Scripts/Interactions/ProducerInteractionPlace.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"
#include "GameCore/Game/Scripts/Orders/OrdersManager.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "GameCore/Game/Scripts/Workers/Worker.h"
#include "GameCore/Game/Scripts/Workers/WorkersFabric.h"
#include "GameCore/Game/Support/LevelHarness.h"
#include "Platform/Core/Engine.h"
#include "Platform/Math/Random.h"

namespace ShopTesting {

using namespace GameCore::Game::Scripts;
using Platform::Ref;
using Platform::SceneObject;

// A small shop started as the game starts a level: the order loop as the level data says, the
// items "Burger" and "Soda", and producer groups (one producer place each) as `producers` says.
// The level's waves are switched off. Frames are 1/64 s so that every authored pause is a whole
// number of frames.
class ShopLevelTest : public ::testing::Test {
protected:
    // A power of two is exact in binary floating point, so a time such as 2.0 - kFrame carries no
    // rounding error: 0.5 s is exactly 32 frames.
    static constexpr double kFrame = 1.0 / 64.0;

    ShopLevelTest() : engine(harness.engine) {}

    // The level data of the order loop; tests edit it before Build.
    nlohmann::json levelData = nlohmann::json::parse(R"({
        "customers": {"maxCustomers": 1, "newCustomerDelay": 0.5, "speed": 8, "stopDistance": 0.05,
                      "spawnPoints": [[0, 0, 12], [20, 0, 12]]},
        "orders": {"points": [{"position": [0, 0, 0], "handOverDuration": 0.5, "completeEffectsDuration": 0.25}]},
        "workers": {"speed": 8, "stopDistance": 0.05, "workersLimit": 3, "spawnPoints": [[0, 0, -4]]},
        "combat": {"enterPoint": [-10, 0, 0], "towerHealth": 100}
    })");

    // Tests fill this by position, so the order of the fields matters. Values left out keep their
    // defaults: {"Soda", {8, 0, -4}} still produces in 1 s and is switched on.
    struct ProducerSetup {
        std::string item = "Burger";
        glm::vec3 position{4.f, 0.f, -4.f};
        float duration = 1.f;
        float completeEffectsDuration = 1.f;
        float addDelay = 1.f;
        bool active = true;
    };
    std::vector<ProducerSetup> producers{ProducerSetup{}};

    // A fixed seed makes random draws, such as the order sizes, the same on each run. A derived
    // fixture that overrides SetUp has to call this one to keep that.
    void SetUp() override { Platform::Math::Random::InitState(7); }

    // Needs the collection that Build loads. An unknown id gives null, so dereference the result
    // only for an id that Build registers.
    std::shared_ptr<const Items::ItemConfig> Item(const std::string& id) {
        for (const auto& i : items->items) {
            if (i->id == id) return i;
        }
        return nullptr;
    }

    // The ASSERT checks in here leave only Build when they fail; the calling test goes on after
    // it.
    void Build() {
        for (const char* id : {"Burger", "Soda"}) {
            harness.Asset(std::string("Items/") + id, {{"id", id}, {"view", std::string(id) + "View"}});
        }
        harness.Asset("Items/ShopTestItems", {{"items", {"Items/Burger", "Items/Soda"}}});
        // The copy keeps levelData as the test wrote it. The items and producers keys are replaced
        // here, so a test sets its producers through the vector and not through the JSON.
        nlohmann::json shop = levelData;
        shop["items"] = {{"collection", "Items/ShopTestItems"}};
        shop["producers"] = nlohmann::json::array();
        // Each setup becomes a group with exactly one place; the extra braces around the place
        // make "places" an array of one object. That is what lets places[i] stand for
        // producers[i].
        for (const ProducerSetup& p : producers) {
            shop["producers"].push_back({{"item", p.item},
                                         {"position", {p.position.x, p.position.y, p.position.z}},
                                         {"places",
                                          {{{"position", {0, 0, 0}},
                                            {"startDuration", p.duration},
                                            {"completeEffectsDuration", p.completeEffectsDuration},
                                            {"addDelay", p.addDelay}}}}});
        }
        harness.CompleteTutorials();
        // The callback gets the level built but not yet running, so what is switched off here has
        // not registered itself or started anything. The search includes inactive objects.
        level = &harness.Start({{"id", "ShopTest"}, {"startAmount", 0}}, shop, [this](SceneObject& built) {
            if (SceneObject* waves = built.FindChild("WaveStarter")) waves->SetActive(false);
            places = built.GetComponentsInChildren<Interactions::ProducerInteractionPlace>(true);
            // Both sizes bound the loop, so a mismatch is reported by the assertion after the
            // start instead of reading past the end.
            for (std::size_t i = 0; i < producers.size() && i < places.size(); ++i) {
                if (!producers[i].active) places[i]->sceneObject().SetActive(false);
            }
        });
        ASSERT_EQ(places.size(), producers.size());
        using CoreSdk::Core::Modules::Modules;
        auto* waves = Modules::Get<Combat::Waves::WaveStarter>();
        ASSERT_TRUE(waves && !waves->sceneObject().activeInHierarchy()) << "the shop's tests play no waves";
        // Without a pool the collection stays null, and the last assertion of Build reports it
        // together with any module that was not found.
        auto* pool = level->GetComponentInChildren<Items::ItemsPool>(true);
        items = pool ? pool->_itemsCollection : nullptr;
        world = Modules::Get<Containers::World>();
        customers = Modules::Get<Orders::CustomersManager>();
        orders = Modules::Get<Orders::OrdersManager>();
        workersFabric = Modules::Get<Workers::WorkersFabric>();
        income = Modules::Get<Income::IncomeManager>();
        field = Modules::Get<Combat::Field::CombatField>();
        wallet = Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
        ASSERT_TRUE(items && world && customers && orders && workersFabric && income && field && wallet);
    }

    // Switched-off points are counted too, in the order of the level data, so a test can reach a
    // locked point by its index. This differs from the customers' view, which takes only active
    // ones.
    Orders::OrderPoint& Point(std::size_t i) { return *world->orderPlaces().at(i); }
    // Uses the list taken while the level was built, so a place that is switched off, and
    // therefore not registered in the world, can still be reached.
    Interactions::ProducerInteractionPlace& ProducerPlace(std::size_t i) { return *places.at(i); }
    // The texts of the floating messages on screen now.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        auto* presenter = level->GetComponentInChildren<Marvek::Core::UI::UiMessagePresenter>(true);
        if (!presenter) return out;
        // The false leaves out inactive panels, so only messages that are showing are returned.
        // The presenter itself is found even when inactive, and without one the list is empty.
        for (auto* panel :
             presenter->sceneObject().GetComponentsInChildren<Marvek::Core::UI::Elements::IconLabelDataPanel>(
                 false)) {
            if (panel->_txtLabel) out.push_back(panel->_txtLabel->text());
        }
        return out;
    }
    Workers::Worker& WorkerAt(std::size_t i) { return *world->workers().at(i); }
    // Sets what one item earns from now on; the wallet is not touched.
    void Pay(const std::string& item, float amount) { income->GetModel(item).income.SetStartValue(amount); }
    // The time is turned into a number of steps, 30 s being 1920, so a condition that never comes
    // true ends in false instead of an endless loop.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0) {
        return engine.StepUntil(done, static_cast<int>(seconds / kFrame));
    }

    // Has to stay declared before engine: members are initialised in this order, and engine is
    // bound to the harness's own engine.
    LevelTesting::LevelHarness harness;
    Platform::Engine& engine;
    std::shared_ptr<const Items::ItemsCollection> items;
    // This and the raw pointers below only refer to objects of the running level. They are null
    // until Build sets them and must not be used after the level is gone.
    SceneObject* level = nullptr;
    std::vector<Interactions::ProducerInteractionPlace*> places;
    Containers::World* world = nullptr;
    Orders::CustomersManager* customers = nullptr;
    Orders::OrdersManager* orders = nullptr;
    Workers::WorkersFabric* workersFabric = nullptr;
    Income::IncomeManager* income = nullptr;
    Combat::Field::CombatField* field = nullptr;
    CoreSdk::Core::Currencies::SoftCurrencyModel* wallet = nullptr;
};

}  // namespace ShopTesting

/*
 * Builds a small running shop for order tests and gives them typed access to it. A test edits
 * levelData and producers, then calls Build, which registers the templates, puts the level
 * together under a switched-off root, runs its module container, switches the root on and steps
 * one frame. After that Build fetches the managers from the module registry into plain pointers,
 * so Point, WorkerAt and Pay need Build to have run. RunUntil then drives the engine until a
 * condition holds or the time is used up.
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
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Loading/Levels/ShopOrdersBuilder.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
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
#include "Platform/Core/Engine.h"
#include "Platform/Math/Random.h"

namespace ShopTesting {

using namespace GameCore::Game::Scripts;
using Platform::Ref;
using Platform::SceneObject;

// A small shop built as the game builds it: the level's modules by hand, the order loop through
// its level builder part, and producer groups (a point with one producer place each) on demand.
// Frames are 1/64 s so that every authored pause is a whole number of frames.
class ShopFixture : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so sums of frames carry no rounding error: 0.5 s is 32 frames and
    // 0.25 s is 16.
    static constexpr double kFrame = 1.0 / 64.0;

    ShopFixture() : engine(Platform::EngineSettings{kFrame, 0.02, data.path()}) {}

    // The level data of the order loop; tests edit it before Build.
    nlohmann::json levelData = nlohmann::json::parse(R"({
        "customers": {"maxCustomers": 1, "newCustomerDelay": 0.5, "speed": 8, "stopDistance": 0.05,
                      "spawnPoints": [[0, 0, 12], [20, 0, 12]]},
        "orders": {"points": [{"position": [0, 0, 0], "handOverDuration": 0.5, "completeEffectsDuration": 0.25}]},
        "workers": {"speed": 8, "stopDistance": 0.05, "workersLimit": 3, "spawnPoints": [[0, 0, -4]]}
    })");

    // The tests fill this with positional braces, so the order of the fields matters.
    // ProducerSetup{"Soda", {8.f, 0.f, -4.f}} sets item and position and leaves the rest at the
    // defaults.
    struct ProducerSetup {
        std::string item = "Burger";
        glm::vec3 position{4.f, 0.f, -4.f};
        float duration = 1.f;
        float completeEffectsDuration = 1.f;
        float addDelay = 1.f;
        // Applies to the Place child and not to the group, so a test can switch the place on
        // later.
        bool active = true;
    };
    // One default entry: a Burger place at (4, 0, -4), unless a test replaces the list.
    std::vector<ProducerSetup> producers{ProducerSetup{}};

    // A fixed seed makes the draws from this generator repeat from run to run.
    void SetUp() override { Platform::Math::Random::InitState(7); }

    // Searches the collection that Build fills, so Build has to get that far first. An id that is
    // not in it gives null.
    std::shared_ptr<const Items::ItemConfig> Item(const std::string& id) {
        for (const auto& i : items->items) {
            if (i->id == id) return i;
        }
        return nullptr;
    }

    // Meant to run once in a test, after the edits to levelData and producers. The ASSERT at its
    // end leaves only Build when it fails; the calling test goes on.
    void Build() {
        auto collection = std::make_shared<Items::ItemsCollection>();
        for (const char* id : {"Burger", "Soda"}) {
            auto item = std::make_shared<Items::ItemConfig>();
            item->id = id;
            item->view = Platform::TemplateRef(std::string(id) + "View");
            collection->items.push_back(item);
            // The lambda holds its own shared pointer to the item, so the config lives as long as
            // the template. The name, such as BurgerView, is the one the item's view refers to.
            engine.templates().Register(item->view.name(), [item](SceneObject& v) {
                v.AddComponent<Items::ItemView>()._config = item;
            });
        }
        // Set before the scene is built, since ItemsPool, the build context and BuildProducer read
        // it.
        items = collection;
        auto config = std::make_shared<Level::LevelConfig>();
        config->id = "ShopTest";
        config->startAmount = 0;
        levelConfig = config;

        // Registered before the scene because the message presenter looks the panel up by this
        // name while the root is being built.
        engine.templates().Register("ShopTestPanel", [](SceneObject& p) {
            p.AddComponent<Platform::CanvasGroup>();
            p.AddComponent<Marvek::Idle::Scripts::Utils::CanvasWorldPositionLinker>();
            auto& panel = p.AddComponent<Marvek::Core::UI::Elements::IconLabelDataPanel>();
            panel._icon = &SceneObject::CreateChild(p, "icon", true).AddComponent<Platform::Image>();
            panel._txtLabel = &SceneObject::CreateChild(p, "label", true).AddComponent<Platform::Label>();
        });
        // The executor's state is static and could carry over from an earlier test. It is reset
        // before the scene exists and initialised after the first frame.
        CoreSdk::Core::Api::CallbackExecutor::Reset();
        SceneObject& root = engine.Build("level", [this](SceneObject& r) {
            // The root stays off while components are added, so that none of them wakes before its
            // fields are set.
            r.SetActive(false);
            auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            r.AddComponent<Installers::SceneInstancesInstaller>();
            r.AddComponent<Level::GameLevel>()._config = levelConfig;
            r.AddComponent<CoreSdk::Core::Pool::SceneFabrics>();
            SceneObject::CreateChild(r, "mover")
                .AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
            SceneObject::CreateChild(r, "items").AddComponent<Items::ItemsPool>()._itemsCollection = items;
            SceneObject::CreateChild(r, "income").AddComponent<Income::IncomeManager>();
            SceneObject& messages = SceneObject::CreateChild(r, "messages", true);
            auto& presenter = messages.AddComponent<Marvek::Core::UI::UiMessagePresenter>();
            presenter._panelsPool._itemTemplate =
                engine.templates()
                    .Get("ShopTestPanel")
                    ->GetComponent<Marvek::Core::UI::Elements::IconLabelDataPanel>();
            presenter._panelsPool._parent = &messages.transform();
            presenter._panelsPool._startSize = 1;
            SceneObject& field = SceneObject::CreateChild(r, "field");
            SceneObject& enter = SceneObject::CreateChild(field, "enter");
            enter.transform().position({-10.f, 0.f, 0.f});
            field.AddComponent<Combat::Field::CombatField>()._enterPoint =
                Ref<Platform::Transform>(&enter.transform());
            SceneObject& shop = SceneObject::CreateChild(r, "shop");
            GameCore::Game::Loading::Levels::LevelBuildContext context{r,     *levelConfig, levelData,
                                                                       items, shop,         field};
            GameCore::Game::Loading::Levels::BuildShopOrders(context);
            int i = 0;
            // The index becomes part of the name, Producer0, Producer1 and so on, by which
            // ProducerPlace finds the group again.
            for (const ProducerSetup& setup : producers) BuildProducer(shop, i++, setup);
        });
        // The modules are set up while the root is still off, and the components wake after that.
        // The step lets awakes that are deferred to a frame run before the managers are used.
        root.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        root.SetActive(true);
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        level = &root;
        world = CoreSdk::Core::Modules::Modules::Get<Containers::World>();
        customers = CoreSdk::Core::Modules::Modules::Get<Orders::CustomersManager>();
        orders = CoreSdk::Core::Modules::Modules::Get<Orders::OrdersManager>();
        workersFabric = CoreSdk::Core::Modules::Modules::Get<Workers::WorkersFabric>();
        income = CoreSdk::Core::Modules::Modules::Get<Income::IncomeManager>();
        field = CoreSdk::Core::Modules::Modules::Get<Combat::Field::CombatField>();
        wallet = CoreSdk::Core::Modules::Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
        ASSERT_TRUE(world && customers && orders && workersFabric && income && field && wallet);
    }

    // Makes a group with an upgrade point and one Place child that does the producing. The item
    // must be one that Build created, or Item returns null and the group gets no config.
    void BuildProducer(SceneObject& shop, int index, const ProducerSetup& setup) {
        auto item = Item(setup.item);
        SceneObject& group =
            SceneObject::BuildChild(shop, "Producer" + std::to_string(index), [item, setup](SceneObject& g) {
                g.AddComponent<CoreSdk::Core::Modules::GroupModulesContainer>();
                g.AddComponent<Producers::ProducersUpgradePoint>()._itemConfig = item;
                SceneObject& p = SceneObject::CreateChild(g, "Place");
                p.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
                auto& place = p.AddComponent<Interactions::ProducerInteractionPlace>();
                place._startDuration = setup.duration;
                place._completeEffectsDuration = setup.completeEffectsDuration;
                auto& produce = p.AddComponent<Producers::WorkersProduceInteraction>();
                produce._produceConfig = item;
                produce._addDelay = setup.addDelay;
            });
        group.transform().position(setup.position);
        if (!setup.active) group.GetChild(0).SetActive(false);
    }

    // Counts points as the level data lists them, switched-off ones included.
    Orders::OrderPoint& Point(std::size_t i) { return *world->orderPlaces().at(i); }
    // Goes by name through the scene and not through world, so it also finds a place that is
    // switched off.
    Interactions::ProducerInteractionPlace& ProducerPlace(std::size_t i) {
        return *level->FindChild("shop")
                    ->FindChild("Producer" + std::to_string(i))
                    ->GetChild(0)
                    .GetComponent<Interactions::ProducerInteractionPlace>();
    }
    // The texts of the floating messages on screen now.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (auto* panel :
             level->FindChild("messages")
                 ->GetComponentsInChildren<Marvek::Core::UI::Elements::IconLabelDataPanel>(false)) {
            if (panel->_txtLabel) out.push_back(panel->_txtLabel->text());
        }
        return out;
    }
    Workers::Worker& WorkerAt(std::size_t i) { return *world->workers().at(i); }
    void Pay(const std::string& item, float amount) { income->GetModel(item).income.SetStartValue(amount); }
    // Counts game time and not real time: the default of 30 s is at most 1920 frames. The tests
    // check the result, because running out of frames is not an error here.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0) {
        return engine.StepUntil(done, static_cast<int>(seconds / kFrame));
    }

    // Must stay above engine: members are initialised in this order, and the constructor passes
    // data.path() to the engine. It is also destroyed after the engine.
    TestSupport::TempDataFolder data;
    Platform::Engine engine;
    std::shared_ptr<const Items::ItemsCollection> items;
    std::shared_ptr<const Level::LevelConfig> levelConfig;
    SceneObject* level = nullptr;
    Containers::World* world = nullptr;
    Orders::CustomersManager* customers = nullptr;
    Orders::OrdersManager* orders = nullptr;
    Workers::WorkersFabric* workersFabric = nullptr;
    Income::IncomeManager* income = nullptr;
    Combat::Field::CombatField* field = nullptr;
    CoreSdk::Core::Currencies::SoftCurrencyModel* wallet = nullptr;
};

}  // namespace ShopTesting

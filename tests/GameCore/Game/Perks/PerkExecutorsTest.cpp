/*
 * Builds perk executors from the JSON form used in data files, runs them on a shop level and reads
 * the effect back from the level's modules. Executor turns the JSON into an object, CanExecute
 * tells whether the level can take it, and Execute files a modifier under a sender in a value that
 * some module owns, or acts directly, as with workers and producer points. The tests share no
 * level, but inside one test effects pile up unless they are cleared. The last test needs no
 * level: it loads the shipped catalogue, drop chances and talents and checks their content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../Scripts/Orders/ShopLevelTest.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "GameCore/Game/Perks/PerkExecutors.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesDieIncome.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Characters/Remover/AllyRemover.h"
#include "GameCore/Game/Scripts/Characters/Remover/DamageOnRemoveModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveHeal.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "GameCore/Game/Scripts/Income/IncomeModel.h"
#include "GameCore/Game/Scripts/Items/ItemModel.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "Platform/Assets/Assets.h"

namespace {

using namespace ShopTesting;
namespace SU = CoreSdk::AutoBattlers::SelectUpgrade;
namespace Modules = CoreSdk::Core::Modules;
using Health = GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule;

// Builds the JSON of one modifier. The expected numbers below show how two of the actions work: 3
// multiplies (10 with 1.5 gives 15) and 1 adds (a tower maximum of 100 with 50 gives 150). The
// value is written as a float even for whole-number perks, so Mod(1, 2) holds 2.0.
nlohmann::json Mod(int action, float value) {
    return {{"_numericAction", action}, {"_valueModifier", value}};
}

// Lists the ids of the modifiers that `sender` added, in the order the value holds them. Entries
// of other senders, such as the allies' own critical bonus, are left out. Repeats are kept, so a
// perk that filed two entries in one run would show up as two ids.
template <class T>
std::vector<std::string> IdsOf(const ModifiedValue<T>& value, const Platform::Object& sender) {
    std::vector<std::string> ids;
    for (const auto& e : value.modifiers()) {
        if (e.Value1.sender.id() == sender.instanceId()) ids.push_back(e.Value1.id);
    }
    return ids;
}

// The shop's level, whose battle modules every perk finds its target in.
class PerkExecutorsTest : public ShopLevelTest {
protected:
    void SetUp() override {
        ShopLevelTest::SetUp();
        // The shipped assets are set up before Build because the tests name real ones, such as
        // "Items/Burger" and "Items/ShopItems".
        harness.ShippedAssets();
        Build();
        // A fatal assertion inside Build ends only Build itself, so SetUp has to stop here on its
        // own rather than look up modules in a level that was not built.
        if (HasFatalFailure()) return;
        items = Modules::Modules::Get<Items::ItemsController>();
        tower = Modules::Modules::Get<Combat::Tower::PlayerTower>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(items);
        ASSERT_TRUE(tower);
        ASSERT_TRUE(tower->healthModule);
    }

    // The "type" entry picks the executor's kind; the remaining entries are that kind's own
    // fields.
    static SU::ExecutorPtr Executor(const nlohmann::json& j) { return SU::UpgradeExecutorKinds::Create(j); }

    // Both pointers are borrowed from the level's modules and are set anew by SetUp for each test.
    Items::ItemsController* items = nullptr;
    Combat::Tower::PlayerTower* tower = nullptr;
    // The identity that modifiers are filed under. IdsOf matches on its instance id, so Execute
    // and IdsOf must be given the same object.
    Platform::Object sender;
};

// Runs the perks of the table one after another on a single level without undoing any. This works
// because each row reads a number that the other rows leave alone; a new row that touches a number
// already used must count the earlier effect in its expected value.
TEST_F(PerkExecutorsTest, EveryExecutorChangesItsNumberUnderItsSenderAndId) {
    auto* allies = Modules::Modules::Get<::Game::Characters::Core::Ally::AllyController>();
    auto* dieIncome = Modules::Modules::Get<::Game::Characters::Core::Enemies::EnemiesDieIncome>();
    auto* waves = Modules::Modules::Get<Combat::Waves::WavesIncome>();
    auto* waveHeal = Modules::Modules::Get<Combat::Waves::WaveHeal>();
    auto* remover = Modules::Modules::Get<::Game::Characters::Core::Remover::AllyRemover>();
    auto* mover = Modules::Modules::Get<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
    // Checked together up front, since the lambdas of the table dereference these pointers without
    // a check.
    ASSERT_TRUE(allies && dieIncome && waves && waveHeal && remover && mover);
    auto burger = Item("Burger");
    // The 8 is the base for the ItemsIncomePerk row: 8 x 1.5 = 12.
    Pay("Burger", 8.f);
    auto& point = *world->points().at(0);
    Health& health = *tower->healthModule;

    // `number` and `ids` are functions so that they are read after Execute, while `expected` is a
    // plain value fixed when the table is built.
    struct Row {
        const char* name;
        nlohmann::json executor;
        std::function<float()> number;
        float expected;
        std::function<std::vector<std::string>()> ids;  // of the test's sender
        std::vector<std::string> expectedIds;
    };
    // Rows whose base comes from the level, like ProducerMaxLevelPerk and WorkersCountUpgrade,
    // compute `expected` here, before any perk has run, as the current value plus the gain.
    // WorkersCountUpgrade has no modifier to look up, so its id list is empty on both sides. The
    // lambdas hold this test's locals by reference and must not outlive it.
    const std::vector<Row> rows{
        {"AllyDamagePerk",
         {{"type", "AllyDamagePerk"}, {"_damage", Mod(3, 1.5f)}},
         [&] { return items->damageModifier.Calculate(10.f); },
         15.f,
         [&] { return IdsOf(items->damageModifier, sender); },
         {"Perks"}},
        {"AllyMovementPerk",
         {{"type", "AllyMovementPerk"}, {"_speedModifier", Mod(3, 1.5f)}},
         [&] { return mover->speed().Calculate(2.f); },
         3.f,
         [&] { return IdsOf(mover->speed(), sender); },
         {"Perks"}},
        {"DieIncomePerk",
         {{"type", "DieIncomePerk"}, {"_income", 3}},
         [&] { return dieIncome->income.Value(); },
         3.f,
         [&] { return IdsOf(dieIncome->income, sender); },
         {"Perks"}},
        {"NewWarriorPerk",
         {{"type", "NewWarriorPerk"}, {"_warriors", 2}},
         [&] { return static_cast<float>(customers->maxCustomers().Value()); },
         3.f,
         [&] { return IdsOf(customers->maxCustomers(), sender); },
         {"Perks"}},
        {"WaveIncomePerk",
         {{"type", "WaveIncomePerk"}, {"_reward", 7}},
         [&] { return waves->income.Value(); },
         7.f,
         [&] { return IdsOf(waves->income, sender); },
         {"Perks"}},
        {"WaveHealPerk",
         {{"type", "WaveHealPerk"}, {"_reward", 12}},
         [&] { return waveHeal->heal.Value(); },
         12.f,
         [&] { return IdsOf(waveHeal->heal, sender); },
         {"Perks"}},
        {"CollectionDamagePerk",
         {{"type", "CollectionDamagePerk"},
          {"_collection", "Items/ShopItems"},
          {"_damageModifier", Mod(3, 2.f)}},
         [&] { return items->Get(burger).damage.Calculate(5.f); },
         10.f,
         [&] { return IdsOf(items->Get(burger).damage, sender); },
         {"Perks"}},
        {"CritChancePerk",
         {{"type", "CritChancePerk"}, {"_modifier", Mod(1, 10)}},
         [&] { return static_cast<float>(allies->criticalChance.Value()); },
         10.f,
         [&] { return IdsOf(allies->criticalChance, sender); },
         {"Perks"}},
        {"CritDamagePerk",
         {{"type", "CritDamagePerk"}, {"_modifier", Mod(3, 2.f)}},
         [&] { return allies->criticalValue.Calculate(10.f); },
         35.f,  // the allies' own x1.75 first
         [&] { return IdsOf(allies->criticalValue, sender); },
         {"Perks"}},
        {"DamageOnDiePerk",
         {{"type", "DamageOnDiePerk"}, {"_modifier", Mod(1, 4.f)}},
         [&] { return remover->damageOnRemoveModule()->damageOnRemove.Value(); },
         4.f,
         [&] { return IdsOf(remover->damageOnRemoveModule()->damageOnRemove, sender); },
         {"Perks"}},
        {"ItemsIncomePerk",
         {{"type", "ItemsIncomePerk"}, {"_modifier", Mod(3, 1.5f)}},
         [&] { return income->GetModel("Burger").income.Value(); },
         12.f,
         [&] { return IdsOf(income->GetModel("Burger").income, sender); },
         {""}},
        {"PlayerTowerHealthPerk",
         {{"type", "PlayerTowerHealthPerk"}, {"_modifier", Mod(1, 50.f)}},
         [&] { return health.maxHealthModifier().Value(); },
         150.f,
         [&] { return IdsOf(health.maxHealthModifier(), sender); },
         {"Perks"}},
        {"ProducerMaxLevelPerk",
         {{"type", "ProducerMaxLevelPerk"}, {"_modifier", Mod(1, 2)}},
         [&] { return static_cast<float>(point.maxLevel().Value()); },
         static_cast<float>(point.maxLevel().Value() + 2),
         [&] { return IdsOf(point.maxLevel(), sender); },
         {"Perks"}},
        {"WarriorUseAmountPerk",
         {{"type", "WarriorUseAmountPerk"}, {"_intModifier", Mod(1, 1)}},
         [&] { return static_cast<float>(items->useAmountModifier.Calculate(1)); },
         2.f,
         [&] { return IdsOf(items->useAmountModifier, sender); },
         {"Perks"}},
        {"WorkersCountUpgrade",
         {{"type", "WorkersCountUpgrade"}},
         [&] { return static_cast<float>(workersFabric->workersCount()); },
         static_cast<float>(workersFabric->workersCount() + 1),
         [] { return std::vector<std::string>{}; },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SU::ExecutorPtr executor = Executor(row.executor);
        // A refusal ends the whole test, not just this row, as the rows after it would run on a
        // level in an unexpected state.
        ASSERT_TRUE(executor->CanExecute());
        executor->Execute(sender);
        EXPECT_FLOAT_EQ(row.number(), row.expected);
        EXPECT_EQ(row.ids(), row.expectedIds);
    }

    // Production speed: the executor is the sender and replaces itself under "null".
    SU::ExecutorPtr speed = Executor({{"type", "ProductionSpeedPerk"}, {"_modifier", Mod(4, 2.f)}});
    // Run twice on purpose: a duration of 4 becomes 2 with the value 2, and stays 2 after the
    // repeat. Stacked modifiers would bring it down to 1.
    speed->Execute(sender);
    speed->Execute(sender);
    EXPECT_FLOAT_EQ(world->producersContainer.GetDuration(*burger, 4.f), 2.f);
}

TEST_F(PerkExecutorsTest, RepeatsStackExceptProductionSpeedAndTheTowerHealsByTheBareValue) {
    SU::ExecutorPtr damage = Executor({{"type", "AllyDamagePerk"}, {"_damage", Mod(3, 1.1f)}});
    damage->Execute(sender);
    damage->Execute(sender);
    // Two runs multiply: 100 x 1.1 x 1.1 = 121. The comparison has a tolerance because 1.1 has no
    // exact float form.
    EXPECT_NEAR(items->damageModifier.Calculate(100.f), 121.f, 1e-3f);

    struct Case {
        nlohmann::json modifier;
        float max, health;
    };
    // Both cases start at 80 health of 100. Adding 50 lifts the maximum to 150 and heals 50,
    // giving 130. Multiplying by 1.2 lifts the maximum to 120 but heals only the bare 1.2, giving
    // 81.2, not the 20 by which the maximum grew.
    for (const Case& c : {Case{Mod(1, 50.f), 150.f, 130.f}, Case{Mod(3, 1.2f), 120.f, 81.2f}}) {
        Health& h = *tower->healthModule;
        // Takes the previous case's modifier away, so the maximum is back at 100; otherwise the
        // second case would multiply 150.
        h.maxHealthModifier().ClearModifiers();
        h.Heal(1000.f);
        // Set after the heal, which would otherwise raise it again. At 80 the perk's own heal
        // stays below the new maximum in both cases, so no cap hides its size.
        h.amount(80.f);
        Platform::Object owner;
        Executor({{"type", "PlayerTowerHealthPerk"}, {"_modifier", c.modifier}})->Execute(owner);
        EXPECT_FLOAT_EQ(h.maxHealthModifier().Value(), c.max);
        EXPECT_NEAR(h.amount(), c.health, 1e-3f);
    }
}

TEST_F(PerkExecutorsTest, LimitedPerksRefuseWhatTheLevelCannotTake) {
    // With 4 customers and a limit of 5, two more would make 6 and are refused, while one more
    // makes exactly 5 and is allowed: the limit itself can be reached.
    customers->maxCustomers().SetStartValue(4);
    customers->_customersLimit = 5;
    EXPECT_FALSE(Executor({{"type", "NewWarriorPerk"}, {"_warriors", 2}})->CanExecute());
    EXPECT_TRUE(Executor({{"type", "NewWarriorPerk"}, {"_warriors", 1}})->CanExecute());

    // A producer point that is switched on cannot be opened again; a switched-off one is.
    SU::ExecutorPtr open = Executor({{"type", "ActiveProducerPointPerk"}, {"_config", "Items/Burger"}});
    EXPECT_FALSE(open->CanExecute());
    SceneObject& pointObject = world->points().at(0)->sceneObject();
    pointObject.SetActive(false);  // a registered point that something switched off
    // Switching the object off must leave the point in the list, or the next check would be about
    // a missing point instead of a closed one.
    ASSERT_FALSE(world->points().empty());
    EXPECT_TRUE(open->CanExecute());
    open->Execute(sender);
    EXPECT_TRUE(pointObject.activeSelf());
    // Opening the point uses the perk up: once it is on, the same executor refuses again.
    EXPECT_FALSE(open->CanExecute());
    // The first part can run and the second cannot, because the Burger point was just opened. One
    // refusing part is enough to refuse the whole, even when it isn't the first.
    const nlohmann::json composite = {
        {"type", "CompositeUpgradeExecutor"},
        {"_executors",
         {{{"type", "AllyDamagePerk"}}, {{"type", "ActiveProducerPointPerk"}, {"_config", "Items/Burger"}}}}};
    EXPECT_FALSE(Executor(composite)->CanExecute());
}

TEST_F(PerkExecutorsTest, AMissingModuleMakesAPerkDoNothing) {
    // No level activator in this level: the perk neither runs nor throws.
    SU::ExecutorPtr unlock =
        Executor({{"type", "LevelActivatorPerk"}, {"_config", {{"id", "Producer_Soda"}}}});
    EXPECT_FALSE(unlock->CanExecute());
    // Execute is called although CanExecute has refused, so the perk has to cope with the absent
    // module by itself and not count on its caller having asked.
    EXPECT_NO_THROW(unlock->Execute(sender));
}

// The shipped catalogue, drop chances and talents load and hold what the game relies on.
TEST(ShippedPerkDataTest, TheCatalogueChancesAndTalentsAreSound) {
    // No fixture prepares this test, so the asset root and the executor kinds are set here. Both
    // must come before the settings are loaded, since the catalogue's entries name their executors
    // by kind.
    Platform::Assets::root(SHOPLANES_ASSETS_DIR);
    GameCore::Game::Perks::RegisterPerkExecutors();
    const auto settings = SU::Settings::SelectUpgradeSettings::data();
    ASSERT_TRUE(settings && settings->selectableUpgradeConfigsGroup);
    std::set<std::string> kinds;
    for (const auto& c : settings->selectableUpgradeConfigsGroup->items) {
        // Collects the kinds in use; several upgrades of one kind count once. A composite is
        // entered under its own name, and the kinds of its parts are not added.
        kinds.insert(c->executor->GetType().name());
        EXPECT_FALSE(c->upgradeName.empty()) << c->id;
        // A "{value}" left in the finished description means that the upgrade's number was not
        // filled in and the player would read the placeholder.
        EXPECT_EQ(c->GetDescription().find("{value}"), std::string::npos) << c->id;
    }
    // Each listed kind needs at least one upgrade in the catalogue. The check goes one way only: a
    // kind that is in the catalogue but not in this list passes unnoticed, so a new perk has to be
    // added here by hand.
    for (const char* kind : {"ActiveProducerPointPerk", "AllyDamagePerk",          "AllyMovementPerk",
                             "DieIncomePerk",           "NewWarriorPerk",          "ProductionSpeedPerk",
                             "WaveIncomePerk",          "CollectionDamagePerk",    "CritChancePerk",
                             "CritDamagePerk",          "DamageOnDiePerk",         "ItemsIncomePerk",
                             "LevelActivatorPerk",      "PlayerTowerHealthPerk",   "ProducerMaxLevelPerk",
                             "RollAtStartPerk",         "WarriorUseAmountPerk",    "WaveHealPerk",
                             "WorkersCountUpgrade",     "CompositeUpgradeExecutor"})
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    for (auto r : {SU::Settings::Rarity::Fine, SU::Settings::Rarity::Rare, SU::Settings::Rarity::Epic})
        EXPECT_FALSE(settings->GetRarityVisualData(r).title.empty());

    for (const char* path : {"Perks/RewardDropChances", "Talents/TalentDropChances"}) {
        const auto chances = Platform::Assets::Load<SU::Settings::UpgradeDropChances>(path);
        ASSERT_TRUE(chances) << path;
        // The perk and talent tables must both give Epic 0.1, so rebalancing either one means
        // changing this number too.
        EXPECT_FLOAT_EQ(chances->GetChange(SU::Settings::Rarity::Epic), 0.1f);
    }

    const auto talents =
        Platform::Assets::Load<SU::Configs::SelectableUpgradeConfigsGroup>("Talents/TalentsCollection");
    ASSERT_TRUE(talents);
    // The talent table gives Epic a chance, so the collection has to hold at least one Epic talent
    // to match it.
    bool epic = false;
    // Talents repeat at every level start, so they hold lasting effects only; a production
    // speed talent would replace, not add to, its perk twin.
    const std::set<std::string> oneShot{"NewWarriorPerk",          "WorkersCountUpgrade",
                                        "ActiveProducerPointPerk", "LevelActivatorPerk",
                                        "ProductionSpeedPerk",     "CompositeUpgradeExecutor"};
    for (const auto& t : talents->items) {
        epic = epic || t->rarity == SU::Settings::Rarity::Epic;
        // Only the outer executor is looked at. That is enough because the composite kind is
        // itself in the set, so a one-shot effect cannot get in wrapped inside one.
        EXPECT_FALSE(oneShot.contains(t->executor->GetType().name())) << t->id;
    }
    EXPECT_TRUE(epic);
}

}  // namespace

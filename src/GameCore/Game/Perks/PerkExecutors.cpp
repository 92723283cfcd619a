/*
 * Applies perk picks to the running level: each executor looks up the live module it affects and
 * adds a modifier there, or switches something on. Read fills an executor from its JSON first,
 * CanExecute tells whether a pick would have an effect where that can be refused, and Execute
 * makes the change. No module is kept between calls; each one is fetched anew, and Execute quietly
 * does nothing when it is absent. Problems in the JSON are added to a shared list, so one bad
 * field does not stop the rest from being read. RegisterPerkExecutors at the end makes the kinds
 * known to the upgrade system.
 */
#include "GameCore/Game/Perks/PerkExecutors.h"

#include <string>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Perks/Scripts/PerkScriptExecutors.h"
#include "GameCore/Game/Perks/Scripts/RollAtStartPerk.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesDieIncome.h"
#include "GameCore/Game/Scripts/Characters/Remover/AllyRemover.h"
#include "GameCore/Game/Scripts/Characters/Remover/DamageOnRemoveModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveHeal.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemModel.h"
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Level/LevelActivator.h"
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Upgrades/WorkersCountUpgrade.h"
#include "GameCore/Game/Scripts/Workers/WorkersFabric.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Json/ObjectFields.h"

namespace GameCore::Game::Perks {

namespace Modules = CoreSdk::Core::Modules;
namespace Json = Platform::Json;
namespace Items = GameCore::Game::Scripts::Items;
using GameCore::Game::Scripts::Containers::World;
using GameCore::Game::Scripts::Orders::CustomersManager;

namespace {
constexpr const char* kPerksId = "Perks";

using CoreSdk::AutoBattlers::SelectUpgrade::ExecutorFields;
using Json::Bound;
// Each bound holds the lowest value, the highest value and a text saying what the number means.
// The zero here keeps an income perk from taking coins away.
constexpr Bound kCoins{0, 1.0e6, "coins added per event, summed as an int"};
constexpr Bound kHeal{0, 1.0e6, "health the tower regains per wave"};
// Starts at 1, so a perk read from an asset asks for room for at least one more customer.
constexpr Bound kWarriors{1, 100, "customers at a time a perk adds, each one pooled"};

// An asset named by its resource path; a missing one is an error at load, not a silent no-op later.
template <class T>
std::shared_ptr<const T> AssetField(Json::ObjectFields& f, const char* name) {
    const nlohmann::json* v = f.Member(name, true);
    if (!v) return nullptr;
    if (!v->is_string()) {
        // The problem is noted and null returned, so a member filled from here can be null and its
        // users have to check it.
        Json::ReadProblems::Add(*v, std::string("must be a string, but is ") + v->type_name());
        return nullptr;
    }
    const std::string path = v->get<std::string>();
    auto asset = Platform::Assets::Load<T>(path);
    // Assets are named without their extension: for the path "Items/Bow" the message names
    // "Items/Bow.json".
    if (!asset) Json::ReadProblems::Add(*v, "names no asset: \"" + path + ".json\" is missing");
    return asset;
}

// A template because the modified values and their modifiers come in float and int kinds. The
// closing false keeps what the sender added before under the same id: two picks of +2 stay as two
// modifiers and give +4 together.
template <class M, class V>
void Stack(V& value, const Platform::Object& sender, const M& modifier) {
    value.AddModifier(sender, modifier, kPerksId, false);
}

// The first registered point of the item whose object is switched off itself.
GameCore::Game::Scripts::Producers::ProducersUpgradePoint* FindSwitchedOffPoint(
    const Items::ItemConfig* config) {
    auto* world = Modules::Get<World>();
    if (!world || !config) return nullptr;
    // The search ends at the first point with the item's id, whatever its state. If that point is
    // on, the answer is null and later points of the same item are not looked at. Items are
    // matched by id, so two config objects with equal ids count as the same item.
    for (const auto& ref : world->points()) {
        auto* point = ref.get();
        if (point && point->itemConfig() && point->itemConfig()->id == config->id) {
            // Looks at the object's own switch, not its parents': a point that is on under a
            // switched-off parent counts as on.
            return point->sceneObject().activeSelf() ? nullptr : point;
        }
    }
    return nullptr;
}
}  // namespace

bool ActiveProducerPointPerk::CanExecute() const {
    // Uses the same search as Execute, so the two agree as long as no point changes in between. A
    // config that failed to load gives false.
    return FindSwitchedOffPoint(_config.get()) != nullptr;
}

void ActiveProducerPointPerk::Execute(const Platform::Object&) {
    // Searches again instead of relying on an earlier CanExecute; if the point has been switched
    // on meanwhile, nothing happens.
    if (auto* point = FindSwitchedOffPoint(_config.get())) point->sceneObject().SetActive(true);
}

void ActiveProducerPointPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    _config = AssetField<Items::ItemConfig>(f, "_config");
    f.End();
}

void AllyDamagePerk::Execute(const Platform::Object& sender) {
    // One modifier on the controller covers all items, unlike CollectionDamagePerk, which goes
    // through the items one by one.
    if (auto* items = Modules::Get<Items::ItemsController>()) Stack(items->damageModifier, sender, _damage);
}

void AllyDamagePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_damage", _damage);
    f.End();
}

void AllyMovementPerk::Execute(const Platform::Object& sender) {
    if (auto* mover = Modules::Get<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>())
        Stack(mover->speed(), sender, _speedModifier);
}

void AllyMovementPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_speedModifier", _speedModifier);
    f.End();
}

void DieIncomePerk::Execute(const Platform::Object& sender) {
    // The asset gives a bare number and the action is fixed to Add here, so this perk cannot
    // multiply the income.
    if (auto* income = Modules::Get<::Game::Characters::Core::Enemies::EnemiesDieIncome>())
        Stack(income->income, sender, FloatModifier(_income, NumericAction::Add));
}

void DieIncomePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_income", _income, kCoins);
    f.End();
}

bool NewWarriorPerk::CanExecute() const {
    auto* customers = Modules::Get<CustomersManager>();
    // Compares with the current value, modifiers included, so earlier picks use up room. With a
    // limit of 10 and 2 warriors, a maximum of 8 passes (10 >= 10) and one of 9 does not (10 >=
    // 11).
    return customers && customers->customersLimit() >= customers->maxCustomers().Value() + _warriors;
}

void NewWarriorPerk::Execute(const Platform::Object& sender) {
    // The limit is not checked again here, so CanExecute has to be asked first to stay within it.
    if (auto* customers = Modules::Get<CustomersManager>())
        Stack(customers->maxCustomers(), sender, IntModifier(_warriors, NumericAction::Add));
}

void NewWarriorPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_warriors", _warriors, kWarriors);
    f.End();
}

void ProductionSpeedPerk::Execute(const Platform::Object&) {
    // Goes through the container rather than Stack, because the sender is this executor and not
    // the one passed in.
    if (auto* world = Modules::Get<World>()) world->producersContainer.Add(*this, _modifier);
}

void ProductionSpeedPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_modifier", _modifier);
    f.End();
}

void WaveIncomePerk::Execute(const Platform::Object& sender) {
    if (auto* income = Modules::Get<GameCore::Game::Scripts::Combat::Waves::WavesIncome>())
        Stack(income->income, sender, FloatModifier(_reward, NumericAction::Add));
}

void WaveIncomePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_reward", _reward, kCoins);
    f.End();
}

namespace Scripts {

void CollectionDamagePerk::Execute(const Platform::Object& sender) {
    auto* items = Modules::Get<Items::ItemsController>();
    // The collection is null when its asset could not be loaded; the perk then changes nothing.
    if (!items || !_collection) return;
    for (const auto& item : _collection->items) {
        // Hands over the shared pointer itself, not a copy of the modifier. Empty entries in the
        // collection are skipped.
        if (item) items->Get(item).damage.AddModifier(sender, _damageModifier, kPerksId, false);
    }
}

void CollectionDamagePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    _collection = AssetField<Items::ItemsCollection>(f, "_collection");
    FloatModifier modifier;
    f.Optional("_damageModifier", modifier);
    // Makes a new object instead of writing into the old one, so whoever still holds the earlier
    // pointer does not see its value change.
    _damageModifier = std::make_shared<FloatModifier>(modifier);
    f.End();
}

void CritChancePerk::Execute(const Platform::Object& sender) {
    if (auto* allies = Modules::Get<::Game::Characters::Core::Ally::AllyController>())
        Stack(allies->criticalChance, sender, _modifier);
}

void CritChancePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_modifier", _modifier);
    f.End();
}

void CritDamagePerk::Execute(const Platform::Object& sender) {
    if (auto* allies = Modules::Get<::Game::Characters::Core::Ally::AllyController>())
        Stack(allies->criticalValue, sender, _modifier);
}

void CritDamagePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_modifier", _modifier);
    f.End();
}

void DamageOnDiePerk::Execute(const Platform::Object& sender) {
    // Either the remover or its damage module may be absent; both cases end in a null module and
    // no change.
    auto* remover = Modules::Get<::Game::Characters::Core::Remover::AllyRemover>();
    if (auto* module = remover ? remover->damageOnRemoveModule() : nullptr)
        Stack(module->damageOnRemove, sender, _modifier);
}

void DamageOnDiePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_modifier", _modifier);
    f.End();
}

void ItemsIncomePerk::Execute(const Platform::Object& sender) {
    if (auto* income = Modules::Get<GameCore::Game::Scripts::Income::IncomeManager>())
        income->ApplyModifier(sender, _modifier);
}

void ItemsIncomePerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_modifier", _modifier);
    f.End();
}

bool LevelActivatorPerk::CanExecute() const {
    auto* activator = Modules::Get<GameCore::Game::Scripts::Level::LevelActivator>();
    // False once the group is active, so the same unlock is not carried out twice by a caller that
    // asks first.
    return activator && !activator->IsActive(_config);
}

void LevelActivatorPerk::Execute(const Platform::Object&) {
    if (auto* activator = Modules::Get<GameCore::Game::Scripts::Level::LevelActivator>())
        activator->Activate(_config);
}

void LevelActivatorPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    // The config's id, written alone or as {"id": ...}.
    if (const nlohmann::json* v = f.Member("_config", true)) {
        // "Yard" and {"id": "Yard"} both end up as the id Yard.
        if (v->is_string()) {
            _config.id = v->get<std::string>();
        } else {
            Json::ObjectFields config(*v);
            config.Required("id", _config.id);
            config.End();
        }
        // Reports an id that was written but came out empty, as in "" or {"id": ""}. An object
        // with no id at all is left to Required above, so it is not reported a second time here.
        if (_config.id.empty() && (v->is_string() || (v->is_object() && v->contains("id"))))
            Json::ReadProblems::Add(*v, "a level activator perk needs an id");
    }
    f.End();
}

void PlayerTowerHealthPerk::Execute(const Platform::Object& sender) {
    auto* tower = Modules::Get<GameCore::Game::Scripts::Combat::Tower::PlayerTower>();
    auto* health = tower ? tower->healthModule.get() : nullptr;
    if (!health) return;
    // The maximum is raised before the heal so that the new room is there to fill: at 100 of 100
    // with Add 20, the maximum is already 120 when the 20 health is given.
    Stack(health->maxHealthModifier(), sender, _modifier);
    health->Heal(_modifier.value());
}

void PlayerTowerHealthPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_modifier", _modifier);
    f.End();
}

void ProducerMaxLevelPerk::Execute(const Platform::Object& sender) {
    auto* world = Modules::Get<World>();
    if (!world) return;
    const auto points = world->producersPoints.items();  // a level-up handler may register more
    for (const auto& ref : points) {
        // A reference in the copied list may have lost its point by the time its turn comes, hence
        // the check.
        if (auto* point = ref.get()) Stack(point->maxLevel(), sender, _modifier);
    }
}

void ProducerMaxLevelPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_modifier", _modifier);
    f.End();
}

void WaveHealPerk::Execute(const Platform::Object& sender) {
    if (auto* heal = Modules::Get<GameCore::Game::Scripts::Combat::Waves::WaveHeal>())
        Stack(heal->heal, sender, FloatModifier(_reward, NumericAction::Add));
}

void WaveHealPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_reward", _reward, kHeal);
    f.End();
}

void WarriorUseAmountPerk::Execute(const Platform::Object& sender) {
    if (auto* items = Modules::Get<Items::ItemsController>())
        Stack(items->useAmountModifier, sender, _intModifier);
}

void WarriorUseAmountPerk::Read(const nlohmann::json& j) {
    auto f = ExecutorFields(j);
    f.Optional("_intModifier", _intModifier);
    f.End();
}

}  // namespace Scripts

// A new executor class needs its own line here, whichever namespace or source file it lives in.
void RegisterPerkExecutors() {
    using Kinds = CoreSdk::AutoBattlers::SelectUpgrade::UpgradeExecutorKinds;
    Kinds::Register<ActiveProducerPointPerk>();
    Kinds::Register<AllyDamagePerk>();
    Kinds::Register<AllyMovementPerk>();
    Kinds::Register<DieIncomePerk>();
    Kinds::Register<NewWarriorPerk>();
    Kinds::Register<ProductionSpeedPerk>();
    Kinds::Register<WaveIncomePerk>();
    Kinds::Register<Scripts::CollectionDamagePerk>();
    Kinds::Register<Scripts::CritChancePerk>();
    Kinds::Register<Scripts::CritDamagePerk>();
    Kinds::Register<Scripts::DamageOnDiePerk>();
    Kinds::Register<Scripts::ItemsIncomePerk>();
    Kinds::Register<Scripts::LevelActivatorPerk>();
    Kinds::Register<Scripts::PlayerTowerHealthPerk>();
    Kinds::Register<Scripts::ProducerMaxLevelPerk>();
    Kinds::Register<Scripts::RollAtStartPerk>();
    Kinds::Register<Scripts::WaveHealPerk>();
    Kinds::Register<Scripts::WarriorUseAmountPerk>();
    Kinds::Register<::Game::Upgrades::Executors::WorkersCountUpgrade>();
}

}  // namespace GameCore::Game::Perks

namespace Game::Upgrades::Executors {

bool WorkersCountUpgrade::CanExecute() const {
    auto* customers =
        CoreSdk::Core::Modules::Modules::Get<GameCore::Game::Scripts::Orders::CustomersManager>();
    auto* workers = CoreSdk::Core::Modules::Modules::Get<GameCore::Game::Scripts::Workers::WorkersFabric>();
    if (!customers || !workers) return false;
    // Checks the count as it would be after the hire. With 3 workers, both the customers' maximum
    // and the workers' limit must be at least 4, so workers never outnumber customers through a
    // permitted pick.
    const int next = workers->workersCount() + 1;
    return customers->maxCustomers().Value() >= next && workers->workersLimit() >= next;
}

void WorkersCountUpgrade::Read(const nlohmann::json& j) {
    // This upgrade has no settings of its own, so the fields are opened and closed without asking
    // for any.
    CoreSdk::AutoBattlers::SelectUpgrade::ExecutorFields(j).End();
}

void WorkersCountUpgrade::Execute(const Platform::Object&) {
    // Adds one worker directly rather than through a modifier, so the sender plays no part.
    // Neither limit is checked again here.
    if (auto* workers =
            CoreSdk::Core::Modules::Modules::Get<GameCore::Game::Scripts::Workers::WorkersFabric>())
        workers->Add();
}

}  // namespace Game::Upgrades::Executors

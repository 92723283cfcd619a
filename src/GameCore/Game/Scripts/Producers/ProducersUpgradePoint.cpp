/*
 * Turns one station's saved level into price, income and attack figures through the curves of its
 * upgrade config. Waking and upgrading push the rounded income and attack outward, as modifiers on
 * the income manager and on the item's damage. In return, onChange reports upgrades, changes of
 * the maximum level and income changes of the same item, the last two only while the point is
 * switched on. The saved level and the maximum are created on first use, so the item, the running
 * level and the start maximum must be set before anything asks for them.
 */
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"

#include <cmath>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Income/IncomeModel.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemModel.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Producers {

ProducersUpgradePoint::ProducersUpgradePoint() {
    frameCalls(Platform::FrameCalls::None);
}
ProducersUpgradePoint::~ProducersUpgradePoint() = default;

void ProducersUpgradePoint::DeclareBinds(Platform::BindTable<ProducersUpgradePoint>& t) {
    t.Add(&ProducersUpgradePoint::world, "world");
    t.Add(&ProducersUpgradePoint::level, "level");
    t.Add(&ProducersUpgradePoint::incomeManager, "incomeManager");
    t.Add(&ProducersUpgradePoint::itemsController, "itemsController");
    t.Add(&ProducersUpgradePoint::popup, "popup");
}

std::string ProducersUpgradePoint::itemId() const {
    return _itemConfig ? _itemConfig->id : std::string();
}

std::string ProducersUpgradePoint::id() const {
    return _upgradeConfig ? _upgradeConfig->id : std::string();
}

// The key and file are fixed by the first call and kept for the object's life; a later change of
// item or level does not move the value to another save entry.
Marvek::Core::Saves::TheSaveProperty<int>& ProducersUpgradePoint::levelProperty() {
    if (!_level) {
        // Without a running level the value lives in memory only.
        std::string file;
        if (level && !level->id().empty())
            file = Marvek::Core::Utilities::SavePaths::GetLevelFile(level->id(), kSaveFile);
        _level =
            std::make_unique<Marvek::Core::Saves::TheSaveProperty<int>>(itemId() + kLevelKeySuffix, file, 0);
    }
    return *_level;
}

int ProducersUpgradePoint::upgradeLevel() {
    return levelProperty().value();
}

// _startMaxLevel is read once, here. After that the limit changes through modifiers on the
// returned value.
ModifiedValue<int>& ProducersUpgradePoint::maxLevel() {
    if (!_maxLevel) _maxLevel = std::make_unique<ModifiedValue<int>>(_startMaxLevel);
    return *_maxLevel;
}

WorkersProduceInteraction* ProducersUpgradePoint::firstProducer() const {
    return sceneObject().GetComponentInChildren<WorkersProduceInteraction>(true);
}

float ProducersUpgradePoint::startProduceDuration() const {
    WorkersProduceInteraction* producer = firstProducer();
    if (!producer) return 0.f;
    Interactions::TimeInteractionPlace* place = producer->place();
    return place ? place->startDuration() : 0.f;
}

float ProducersUpgradePoint::GetIncome() {
    return _upgradeConfig ? _upgradeConfig->reward.Calculate(upgradeLevel()) : 0.f;
}

float ProducersUpgradePoint::GetAttackBonus() {
    return _upgradeConfig ? _upgradeConfig->attackBonus.Calculate(upgradeLevel()) : 0.f;
}

float ProducersUpgradePoint::GetPrice() {
    return _upgradeConfig ? _upgradeConfig->price.Calculate(upgradeLevel()) : 0.f;
}

// Uses >= because a saved level may lie above the maximum: with a limit of 10, a stored 12 still
// counts as full.
bool ProducersUpgradePoint::IsFullUpgraded() {
    return upgradeLevel() >= maxLevel().Value();
}

void ProducersUpgradePoint::OnAwake() {
    if (world) world->producersPoints.Add(*this);
    UpdateModifier();
}

void ProducersUpgradePoint::OnActivate() {
    _active = true;
    // The check keeps a repeated activation from adding a second listener, which would dispatch
    // onChange twice for one change.
    if (!maxLevel().onChange.Has(this, &ProducersUpgradePoint::DispatchChange))
        maxLevel().onChange.On(this, &ProducersUpgradePoint::DispatchChange);
    SubscribeIncome();
}

void ProducersUpgradePoint::OnDeactivate() {
    _active = false;
    maxLevel().onChange.Off(this, &ProducersUpgradePoint::DispatchChange);
    UnsubscribeIncome();
}

void ProducersUpgradePoint::SubscribeIncome() {
    if (_incomeSubscribed || !incomeManager) return;
    incomeManager->onChange.On(this, &ProducersUpgradePoint::OnChange);
    // Remembers the manager actually listened to, so that the removal reaches that one even if
    // incomeManager is rebound in between.
    _incomeSubscribed = incomeManager;
}

void ProducersUpgradePoint::UnsubscribeIncome() {
    if (Income::IncomeManager* m = _incomeSubscribed.get())
        m->onChange.Off(this, &ProducersUpgradePoint::OnChange);
    _incomeSubscribed = nullptr;
}

// The income manager reports changes for its models in general; only the one with this point's
// item id is passed on.
void ProducersUpgradePoint::OnChange(Income::IncomeModel* model) {
    if (model && _itemConfig && model->id == _itemConfig->id) onChange.Dispatch();
}

void ProducersUpgradePoint::UpdateModifier() {
    if (!_itemConfig) return;
    // Rounded up only for the modifiers: a curve value of 2.1 is applied as 3, while GetIncome()
    // still returns 2.1. Without an upgrade config both amounts are 0.
    const float reward = std::ceil(GetIncome());
    const float attack = std::ceil(GetAttackBonus());
    if (incomeManager)
        incomeManager->ApplyModifier(*this, FloatModifier(reward, NumericAction::Add), _itemConfig->id);
    if (itemsController) {
        itemsController->Get(_itemConfig)
            .damage.AddModifier(*this, FloatModifier(attack, NumericAction::Add), _itemConfig->id, true);
    }
}

void ProducersUpgradePoint::Upgrade() {
    const int next = upgradeLevel() + 1;
    // Stored before UpdateModifier, whose curves read the saved level; the other way round the
    // modifiers would lag one level behind.
    levelProperty().value(next);
    // Detached while the modifiers change, so an income change raised by UpdateModifier does not
    // come back through OnChange. Listeners get onLevelUp first and then the single onChange sent
    // below, when level and modifiers already agree.
    UnsubscribeIncome();
    UpdateModifier();
    onLevelUp.Dispatch(next);
    onChange.Dispatch();
    // Only a point that is switched on listens again, so a later switch-on cannot add a second
    // subscription.
    if (_active) SubscribeIncome();
}

// Works on the same value IsFullUpgraded compares with: a start maximum of 10 with no other
// modifier becomes 15. This class does not save the raise.
void ProducersUpgradePoint::AddExtra5Lvl() {
    maxLevel().AddModifier(*this, IntModifier(5, NumericAction::Add), "Perks", false);
}

}  // namespace GameCore::Game::Scripts::Producers

/*
 * Turns the authored upgrades into shop rows and applies what the player buys. A row pays in
 * TryUpgrade, then Upgrade runs the upgrade's executor, records the purchase and hides the row.
 * Only a bought flag is kept in the save, so Initialize runs the executor again for a row bought
 * earlier. The executors find their targets through the scene's modules and add a modifier there,
 * or do nothing when the target is missing.
 */
#include <algorithm>

#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Income/IncomeModel.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"
#include "GameCore/Game/Scripts/Upgrades/LevelUpgradeExecutors.h"
#include "GameCore/Game/Scripts/Upgrades/LevelUpgradeView.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Game::Upgrades {

namespace Modules = CoreSdk::Core::Modules;
using GameCore::Game::Scripts::Level::GameLevel;

std::vector<std::shared_ptr<const LevelUpgrade>> LevelUpgradesCollection::upgrades() const {
    std::vector<std::shared_ptr<const LevelUpgrade>> out;
    std::vector<const LevelUpgradesCollection*> path;
    Collect(out, path);
    return out;
}

void LevelUpgradesCollection::Collect(std::vector<std::shared_ptr<const LevelUpgrade>>& out,
                                      std::vector<const LevelUpgradesCollection*>& path) const {
    // The path holds only the collections being walked right now, so it stops loops but not
    // repeats. If A nests B and C and both nest D, D's upgrades are listed twice; if D nests A,
    // the walk turns back there.
    if (std::find(path.begin(), path.end(), this) != path.end()) return;
    path.push_back(this);
    out.insert(out.end(), _upgrades.begin(), _upgrades.end());
    for (const auto& nested : _collections) {
        if (nested) nested->Collect(out, path);
    }
    path.pop_back();
}

LevelUpgradeView::LevelUpgradeView() {
    frameCalls(Platform::FrameCalls::None);
}
LevelUpgradeView::~LevelUpgradeView() = default;

void LevelUpgradeView::Initialize(std::shared_ptr<const LevelUpgrade> upgrade) {
    if (!upgrade) return;
    _initialized = true;
    std::string file;
    if (auto* level = Modules::Get<GameLevel>(); level && !level->id().empty())
        file = Marvek::Core::Utilities::SavePaths::GetLevelFile(level->id(), kSaveFile);
    // Must come before the move below, which leaves `upgrade` null.
    _bought = std::make_unique<Marvek::Core::Saves::TheSaveProperty<bool>>(upgrade->id, file, false);
    _upgrade = std::move(upgrade);
    if (_bought->value()) {
        // Executors stack, so initializing a bought row a second time would add its effect twice.
        if (auto* executor = _upgrade->executor.get()) executor->Execute(true);
        sceneObject().SetActive(false);
        return;
    }
    if (auto* label = _nameLabel.get()) label->text(_upgrade->name);
    if (auto* label = _descriptionLabel.get()) label->text(_upgrade->description);
    if (auto* label = _costLabel.get())
        label->text(Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(_upgrade->price));
}

void LevelUpgradeView::OnEnable() {
    if (auto* b = _upgradeButton.get(); b && !_listened) {
        b->onClick.On(this, &LevelUpgradeView::TryUpgrade);
        // Remembers the button actually subscribed to: a repeated enable adds no second handler,
        // and OnDisable unsubscribes from this one even if `_upgradeButton` has changed since.
        _listened = _upgradeButton;
    }
}

void LevelUpgradeView::OnDisable() {
    if (auto* b = _listened.get()) b->onClick.Off(this, &LevelUpgradeView::TryUpgrade);
    _listened = nullptr;
}

void LevelUpgradeView::TryUpgrade() {
    // Nothing is spent on a row that cannot be upgraded.
    if (!_initialized || !_upgrade || isBought()) return;
    auto* currency = Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
    // The spending comes last, after every check that could refuse the row. At a price of 50
    // TryUse must succeed for 50; at 0 the currency is not asked, so a free upgrade works even
    // without a currency model.
    if (_upgrade->price > 0 && !(currency && currency->TryUse(static_cast<float>(_upgrade->price)))) return;
    Upgrade();
}

// Takes no payment itself, and repeats the row checks because it does not rely on having been
// reached through TryUpgrade.
void LevelUpgradeView::Upgrade() {
    if (!_initialized || !_upgrade || isBought()) return;
    if (auto* executor = _upgrade->executor.get()) executor->Execute(false);
    // Recorded before the hide begins, so the purchase stands even if the row is gone before the
    // hide ends.
    _bought->value(true);
    // The callback may run after the row has been destroyed; it then finds the reference null and
    // leaves.
    Platform::Ref<LevelUpgradeView> self(this);
    auto done = [self] {
        LevelUpgradeView* row = self.get();
        if (!row) return;
        row->sceneObject().SetActive(false);
        if (auto* parent = row->sceneObject().parent()) {
            // Rebuilt only after the row is inactive, so that the parent lays out the remaining
            // rows without it.
            if (auto* rect = dynamic_cast<Platform::RectTransform*>(&parent->transform()))
                Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    };
    if (auto* view = _view.get())
        view->Hide(*this, done);
    else
        done();
    // Does not wait for `done`, so with a view the row may still be showing when listeners hear of
    // the purchase.
    onUpgrade.Dispatch(this);
}

namespace Executors {

void CustomersCountExecutor::Execute(bool /*init*/) {
    // Raises the limit by one for each run: a limit of 3 becomes 4, and 5 after a second run.
    if (auto* customers = Modules::Get<GameCore::Game::Scripts::Orders::CustomersManager>())
        customers->maxCustomers().AddModifier(*this, IntModifier(1, NumericAction::Add), "", false);
}

void ItemIncomeExecutor::Execute(bool /*init*/) {
    auto* income = Modules::Get<GameCore::Game::Scripts::Income::IncomeManager>();
    if (!income || !_item) return;
    income->GetModel(_item->id).income.AddModifier(*this, _modifier, "", false);
}

void ProducerSpeedExecutor::Execute(bool /*init*/) {
    auto* world = Modules::Get<GameCore::Game::Scripts::Containers::World>();
    // The modifier acts on a duration, so a smaller result means faster production.
    if (world && _targetItemConfig) world->producersContainer.Add(*this, _modifier, *_targetItemConfig);
}

void WorkersSpeedExecutor::Execute(bool /*init*/) {
    // No item is passed here, so the modifier is not narrowed to one kind as the producers' is.
    if (auto* world = Modules::Get<GameCore::Game::Scripts::Containers::World>())
        world->workersContainer.Add(*this, _modifier);
}

}  // namespace Executors

}  // namespace Game::Upgrades

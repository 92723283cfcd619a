/*
 * Turns perk picks into effects in two stages: a selection is recorded and queued while the popup
 * is open, and the queue is executed when it closes. Only perk ids are saved, not their effects,
 * so the start of a level rebuilds the effects by looking each id up in the manager and executing
 * it again. Every execution passes this object as the sender, which makes it the owner of the
 * modifiers added.
 */
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradesApplier.h"

#include <stdexcept>
#include <utility>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeManager.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Saves/SavePaths.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

using Configs::SelectableUpgradeConfigPtr;
using Strings = std::vector<std::string>;

SelectableUpgradesApplier::SelectableUpgradesApplier() = default;
SelectableUpgradesApplier::~SelectableUpgradesApplier() = default;

void SelectableUpgradesApplier::DeclareBinds(Platform::BindTable<SelectableUpgradesApplier>& t) {
    t.Add(&SelectableUpgradesApplier::popUp, "popUp");
    t.Add(&SelectableUpgradesApplier::upgradeManager, "upgradeManager");
    t.Add(&SelectableUpgradesApplier::talentsManager, "talentsManager");
}

// The level id is read only on the first call; changing _levelId afterwards does not move the list
// to another file.
Marvek::Core::Saves::TheSaveProperty<Strings>& SelectableUpgradesApplier::usedUpgrades() {
    if (!_usedUpgrades) {
        // Without a valid level id the list lives in memory only: no file outside a level folder.
        std::string path;
        try {
            path = Marvek::Core::Utilities::SavePaths::GetLevelFile(_levelId, kFile);
        } catch (const std::invalid_argument&) {
        }
        _usedUpgrades =
            std::make_unique<Marvek::Core::Saves::TheSaveProperty<Strings>>(kKey, path, Strings{});
    }
    return *_usedUpgrades;
}

void SelectableUpgradesApplier::OnActivate() {
    Scripts::SelectUpgradePopUp* popup = popUp.get();
    // A second activation must not add the handlers again, or one pick would be saved and queued
    // twice.
    if (!popup || _subscribed) return;
    popup->onSelect.On(this, &SelectableUpgradesApplier::OnSelect);
    popup->onClosed.On(this, &SelectableUpgradesApplier::OnPopupClosed);
    _subscribed = popUp;
}

void SelectableUpgradesApplier::OnDeactivate() {
    // Detaches from the popup remembered at activation, so the handlers come off the right object
    // even if popUp has been rebound since.
    if (Scripts::SelectUpgradePopUp* popup = _subscribed.get()) {
        popup->onSelect.Off(this, &SelectableUpgradesApplier::OnSelect);
        popup->onClosed.Off(this, &SelectableUpgradesApplier::OnPopupClosed);
    }
    _subscribed = nullptr;
}

void SelectableUpgradesApplier::Initialize() {
    if (const SelectableUpgradeManager* manager = upgradeManager.get()) {
        // A copy: an executor may pick again (a roll-at-start perk only raises a count).
        const Strings ids = usedUpgrades().value();
        // Repeated ids are kept and count each time: a list of A, B, A executes A twice.
        for (const std::string& id : ids) {
            const SelectableUpgradeConfigPtr config = manager->Get(id);
            if (!config || !config->executor || !config->executor->CanExecute()) continue;
            config->executor->Execute(*this);
        }
    }
    // Talents are applied even when there is no upgrade manager.
    if (const Talents::TalentsManager* talents = talentsManager.get()) talents->ApplyAll();
}

void SelectableUpgradesApplier::OnSelect(const SelectableUpgradeConfigPtr& config) {
    if (!config) return;
    auto& saved = usedUpgrades();
    Strings ids = saved.value();
    ids.push_back(config->id);
    saved.value(std::move(ids));
    _pending.push_back(config);
}

void SelectableUpgradesApplier::OnPopupClosed() {
    // Taken first: an execution may lead to another pick.
    std::vector<SelectableUpgradeConfigPtr> picks = std::exchange(_pending, {});
    // Picks made during this loop land in the emptied _pending and wait for the next close;
    // looping over _pending itself would let a push_back invalidate the iteration.
    for (const auto& config : picks) {
        if (config->executor) config->executor->Execute(*this);
    }
}

// Runs at once, bypassing the saved list and the queue, so the next start does not repeat it.
void SelectableUpgradesApplier::ApplyDebugConfig() {
    if (_debugConfig && _debugConfig->executor) _debugConfig->executor->Execute(*this);
}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

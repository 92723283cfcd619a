/*
 * Builds the level's list of upgrades from the settings group and counts use points against each
 * upgrade id. Initialize must run first, since lookups and uses work only on what it collected.
 * Use and CanUse find the counter by the config's id and pass on its rarity, which sets the cost;
 * an id without a counter is ignored by Use and refused by CanUse.
 */
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeManager.h"

#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

using Settings::Rarity;

int SelectableUpgradeManager::UseModel::GetRarityCost(Rarity rarity) {
    switch (rarity) {
        case Rarity::Rare:
            return 2;
        case Rarity::Epic:
            return 4;
        case Rarity::Fine:
            break;
    }
    return 1;
}

// With maxUses 3 and uses 1, two points remain: Rare (2) fits, Epic (4) does not. The second
// clause lets a single-use upgrade be taken once even when its cost exceeds 1.
bool SelectableUpgradeManager::UseModel::CanUse(Rarity rarity) const {
    return usesLeft() >= GetRarityCost(rarity) || (maxUses() == 1 && uses <= 0);
}

// Does not consult CanUse, so uses may pass the limit: 2 plus an Epic gives 6. Listeners of onUse
// still see completed as false on the final use; onMax follows once it is set.
void SelectableUpgradeManager::UseModel::Use(Rarity rarity) {
    if (completed) return;
    uses += GetRarityCost(rarity);
    onUse.Dispatch(this);
    if (uses >= maxUses()) {
        completed = true;
        onMax.Dispatch(this);
    }
}

void SelectableUpgradeManager::Initialize() {
    // A group already assigned is kept, so the settings are consulted only while it is null.
    if (!_group) {
        const auto settings = Settings::SelectUpgradeSettings::data();
        if (settings) _group = settings->selectableUpgradeConfigsGroup;
    }
    allConfigs.clear();
    _upgradesModels.clear();
    if (!_group) return;
    for (const auto& config : _group->items) {
        if (!config) continue;
        allConfigs.push_back(config);
        // A repeated id stays in allConfigs but shares one counter.
        if (!Model(config->id)) _upgradesModels.push_back(std::make_unique<UseModel>(config));
    }
}

Configs::SelectableUpgradeConfigPtr SelectableUpgradeManager::Get(std::string_view id) const {
    for (const auto& config : allConfigs) {
        if (config->id == id) return config;
    }
    return nullptr;
}

// The pointer survives growth of the vector but dies at the next Initialize.
SelectableUpgradeManager::UseModel* SelectableUpgradeManager::Model(std::string_view id) const {
    for (const auto& model : _upgradesModels) {
        if (model->id() == id) return model.get();
    }
    return nullptr;
}

void SelectableUpgradeManager::Use(const Configs::SelectableUpgradeConfig& config) {
    if (UseModel* model = Model(config.id)) model->Use(config.rarity);
}

bool SelectableUpgradeManager::CanUse(const Configs::SelectableUpgradeConfig& config) const {
    const UseModel* model = Model(config.id);
    return model && model->CanUse(config.rarity);
}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

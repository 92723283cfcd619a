#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

// The rarity roll of a perk selection, with its pity bonus, and the perks put on its cards. The
// catalogue is the level's SelectableUpgradeManager, looked up at each use.
class RewardSelector : public Core::Api::CallbackMono, public Core::Api::IAwake {
    PLATFORM_OBJECT(RewardSelector, Core::Api::CallbackMono, Core::Api::IAwake)

    // The drop-chance asset the level uses.
    static constexpr const char* kDropChancesPath = "Perks/RewardDropChances";

    std::shared_ptr<const Settings::UpgradeDropChances> _dropChances;
    float _rotatingTimeBase = 0.75f;
    float _rotatingTimeVariation = 0.375f;
    // Percentage points taken off the next roll; run time only, so every level load starts at 0.
    int _rarityAdditionalChance = 0;

    void OnAwake() override { ResetRandom(); }

    // The pool becomes the catalogue; no perk is on a card yet.
    void ResetRandom();
    // A roll in [0, 100) through RollRarity.
    Settings::Rarity GetRandomRarity();
    // With m = max(roll - pity, 0), the first rarity from the rarest down whose chance x 100 (in
    // float) is at least m; pity then returns to 0. Nothing matched: Fine, and pity grows by 10.
    Settings::Rarity RollRarity(int roll);
    // A rolled rarity that has no perk to offer gives way to the more common rarities first,
    // then to the rarer ones; none when no perk of any rarity can execute.
    std::optional<Settings::Rarity> GetRarityToOffer();
    // Whether some perk of the catalogue can execute now.
    bool HasAnyReward() const;

    // The pool's executable perks of that rarity not yet on a card, each once, in pool order.
    std::vector<Configs::SelectableUpgradeConfigPtr> GetRarityUpgrades(Settings::Rarity rarity) const;
    // At most `count` distinct executable perks of that rarity, in random order.
    std::vector<Configs::SelectableUpgradeConfigPtr> GetRewards(int count, Settings::Rarity rarity) const;
    // One of GetRarityUpgrades, drawn uniformly and then counted as on a card; null when none.
    Configs::SelectableUpgradeConfigPtr GetReward(Settings::Rarity rarity);
    // The manager's use counter.
    void Select(const Configs::SelectableUpgradeConfig& config);
    // Base for Fine, plus the variation once for Rare and twice for Epic.
    float GetRotationTime(Settings::Rarity rarity) const;

private:
    bool HasReward(Settings::Rarity rarity,
                   const std::vector<Configs::SelectableUpgradeConfigPtr>& pool) const;

    std::vector<Configs::SelectableUpgradeConfigPtr> _configs;
    std::vector<Configs::SelectableUpgradeConfigPtr> _usedConfigs;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

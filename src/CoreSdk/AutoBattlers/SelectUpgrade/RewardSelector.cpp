/*
 * Rolls a rarity and draws perks of that rarity from a pool taken from the manager. ResetRandom
 * must come first: it fills the pool and forgets the perks already drawn. GetRarityToOffer then
 * finds a rarity with something to offer, and GetReward draws cards one by one, noting each in
 * `_usedConfigs` so that none repeats. The pity bonus is left alone by ResetRandom, so it carries
 * over from one roll to the next.
 */
#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"

#include <algorithm>
#include <utility>

#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeManager.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "Platform/Math/Random.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

using Configs::SelectableUpgradeConfigPtr;
using Settings::Rarity;

namespace {

constexpr int kPityStep = 10;

// Compares pointers, not ids: two config objects with the same id count as different.
bool Contains(const std::vector<SelectableUpgradeConfigPtr>& list, const SelectableUpgradeConfigPtr& config) {
    return std::find(list.begin(), list.end(), config) != list.end();
}

bool Executable(const SelectableUpgradeConfigPtr& config) {
    return config && config->executor && config->executor->CanExecute();
}

SelectableUpgradeManager* Manager() {
    return Core::Modules::Modules::Get<SelectableUpgradeManager>();
}

}  // namespace

void RewardSelector::ResetRandom() {
    SelectableUpgradeManager* manager = Manager();
    _configs = manager ? manager->GetAvailableUpgrade() : std::vector<SelectableUpgradeConfigPtr>{};
    _usedConfigs.clear();
}

Rarity RewardSelector::GetRandomRarity() {
    return RollRarity(Platform::Math::Random::Range(0, 100));
}

// Low rolls are the lucky ones, so pity is subtracted. A roll of 45 with a pity of 20 gives m =
// 25, which a chance of 0.25 still passes.
Rarity RewardSelector::RollRarity(int roll) {
    const int m = std::max(roll - _rarityAdditionalChance, 0);
    if (_dropChances) {
        for (Rarity rarity : _dropChances->rarityCheckOrder()) {
            if (_dropChances->Passes(rarity, static_cast<float>(m))) {
                _rarityAdditionalChance = 0;
                return rarity;
            }
        }
    }
    // Also reached without a drop-chance asset, so pity then grows on every roll.
    _rarityAdditionalChance += kPityStep;
    return Rarity::Fine;
}

bool RewardSelector::HasReward(Rarity rarity, const std::vector<SelectableUpgradeConfigPtr>& pool) const {
    return std::any_of(pool.begin(), pool.end(), [rarity](const SelectableUpgradeConfigPtr& c) {
        return c && c->rarity == rarity && Executable(c);
    });
}

// Reads the manager's whole list instead of the pool, so it can be asked before ResetRandom has
// run.
bool RewardSelector::HasAnyReward() const {
    SelectableUpgradeManager* manager = Manager();
    if (!manager) return false;
    const auto& pool = manager->allConfigs;
    return std::any_of(pool.begin(), pool.end(), Executable);
}

std::optional<Rarity> RewardSelector::GetRarityToOffer() {
    const Rarity rolled = GetRandomRarity();
    // More common first (Epic, Rare, Fine), then rarer.
    std::vector<Rarity> order{rolled};
    // Relies on the enum running from common to rare without gaps, from 0 up to Epic. A rolled
    // Rare is tried as Rare, Fine, Epic.
    for (int r = static_cast<int>(rolled) - 1; r >= 0; --r) order.push_back(static_cast<Rarity>(r));
    for (int r = static_cast<int>(rolled) + 1; r <= static_cast<int>(Rarity::Epic); ++r)
        order.push_back(static_cast<Rarity>(r));
    for (Rarity rarity : order) {
        // The roll has already changed the pity, and that change stands even when another rarity
        // is offered.
        if (HasReward(rarity, _configs)) return rarity;
    }
    return std::nullopt;
}

std::vector<SelectableUpgradeConfigPtr> RewardSelector::GetRarityUpgrades(Rarity rarity) const {
    std::vector<SelectableUpgradeConfigPtr> out;
    for (const auto& config : _configs) {
        if (config && config->rarity == rarity && Executable(config) && !Contains(_usedConfigs, config) &&
            !Contains(out, config)) {
            out.push_back(config);
        }
    }
    return out;
}

// Shuffles by giving each perk a random key and sorting on it. Unlike GetReward it neither reads
// nor changes `_usedConfigs`, so a caller can use it just to count what is on offer.
std::vector<SelectableUpgradeConfigPtr> RewardSelector::GetRewards(int count, Rarity rarity) const {
    std::vector<std::pair<int, SelectableUpgradeConfigPtr>> keyed;
    for (const auto& config : _configs) {
        if (!config || config->rarity != rarity || !Executable(config)) continue;
        const bool seen =
            std::any_of(keyed.begin(), keyed.end(), [&config](const auto& k) { return k.second == config; });
        if (!seen) keyed.emplace_back(Platform::Math::Random::Range(0, 100), config);
    }
    // Keys from so small a range can tie; the stable sort then keeps pool order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SelectableUpgradeConfigPtr> out;
    for (auto& k : keyed) {
        if (static_cast<int>(out.size()) >= count) break;
        out.push_back(std::move(k.second));
    }
    return out;
}

// Draws without replacement: once each candidate has been taken, the result is null until
// ResetRandom clears the used list.
SelectableUpgradeConfigPtr RewardSelector::GetReward(Rarity rarity) {
    const auto candidates = GetRarityUpgrades(rarity);
    if (candidates.empty()) return nullptr;
    SelectableUpgradeConfigPtr pick = candidates[Platform::Math::Random::Index(candidates.size())];
    _usedConfigs.push_back(pick);
    return pick;
}

void RewardSelector::Select(const Configs::SelectableUpgradeConfig& config) {
    if (SelectableUpgradeManager* manager = Manager()) manager->Use(config);
}

// With the default times, Fine gives 0.75, Rare 1.125 and Epic 1.5.
float RewardSelector::GetRotationTime(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Rare:
            return _rotatingTimeBase + _rotatingTimeVariation;
        case Rarity::Epic:
            return _rotatingTimeBase + 2.f * _rotatingTimeVariation;
        case Rarity::Fine:
            break;
    }
    return _rotatingTimeBase;
}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

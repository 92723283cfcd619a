/*
 * Gives producer widgets a null-tolerant way to read one producer's figures. Each getter asks its
 * bound source at call time and keeps no copy, so a widget sees a new level or price only when it
 * reads again. A missing source yields an empty string or 0, except for the progress fraction,
 * which then reads 1.
 */
#include "GameCore/Game/Scripts/Producers/ProductionUiComponent.h"

#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Producers/MilestoneCollection.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"

namespace GameCore::Game::Scripts::Producers {

void ProductionUiComponent::DeclareBinds(Platform::BindTable<ProductionUiComponent>& t) {
    t.Add(&ProductionUiComponent::upgradePoint, "upgradePoint");
    t.Add(&ProductionUiComponent::incomeManager, "incomeManager");
    t.Add(&ProductionUiComponent::milestones, "milestones");
}

std::string ProductionUiComponent::itemName() const {
    if (!upgradePoint || !upgradePoint->itemConfig()) return {};
    const auto& item = *upgradePoint->itemConfig();
    // An item without a display name shows its id instead.
    return item.name.empty() ? item.id : item.name;
}

int ProductionUiComponent::level() const {
    return upgradePoint ? upgradePoint->upgradeLevel() : 0;
}

float ProductionUiComponent::income() const {
    if (!upgradePoint || !incomeManager || !upgradePoint->itemConfig()) return 0.f;
    return static_cast<float>(incomeManager->GetIncome(*upgradePoint->itemConfig()));
}

float ProductionUiComponent::price() const {
    return upgradePoint ? upgradePoint->GetPrice() : 0.f;
}

int ProductionUiComponent::maxLevel() const {
    return upgradePoint ? upgradePoint->maxLevel().Value() : 0;
}

int ProductionUiComponent::milestonesCount() const {
    return milestones ? milestones->GetMilestoneCount() : 0;
}

int ProductionUiComponent::reachedMilestones() const {
    return milestones ? milestones->GetReachedMilestonesCount() : 0;
}

float ProductionUiComponent::milestoneProgress() const {
    const int max = maxLevel();
    // Guards the division below and also covers a missing upgrade point, whose maximum reads 0.
    // Otherwise level 3 of 12 gives 0.25; without the float casts, integer division would give 0
    // there.
    if (max <= 0) return 1.f;
    return static_cast<float>(level()) / static_cast<float>(max);
}

}  // namespace GameCore::Game::Scripts::Producers

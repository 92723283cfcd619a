#pragma once

#include <string>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Income {
class IncomeManager;
}

namespace GameCore::Game::Scripts::Producers {

class MilestoneCollection;
class ProducersUpgradePoint;

// The common base of the producer popup's widgets: the producer's numbers, read anew each time.
class ProductionUiComponent : public CoreSdk::Core::Api::CallbackMono {
    PLATFORM_OBJECT(ProductionUiComponent, CoreSdk::Core::Api::CallbackMono)

    ProductionUiComponent() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<ProducersUpgradePoint> upgradePoint;
    Platform::Ref<Income::IncomeManager> incomeManager;
    Platform::Ref<MilestoneCollection> milestones;
    static void DeclareBinds(Platform::BindTable<ProductionUiComponent>& t);

    std::string itemName() const;
    int level() const;
    float income() const;
    float price() const;
    int maxLevel() const;
    int milestonesCount() const;
    int reachedMilestones() const;
    // level / maxLevel; a maximum of 0 or less reads as full (1).
    float milestoneProgress() const;
};

}  // namespace GameCore::Game::Scripts::Producers

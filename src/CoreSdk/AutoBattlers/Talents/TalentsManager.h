#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::AutoBattlers::Talents {

// The talents of the game: one model per catalogue entry, in catalogue order, rebuilt at each
// level load before any deferred callback.
class TalentsManager : public Platform::Component,
                       public Core::Modules::ISceneModule,
                       public Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(TalentsManager, Platform::Component, Core::Modules::ISceneModule,
                    Core::Modules::ISceneInitializer)

    // The talents collection asset (a group of upgrade configs).
    static constexpr const char* kCollectionPath = "Talents/TalentsCollection";

    std::shared_ptr<const SelectUpgrade::Configs::SelectableUpgradeConfigsGroup> _collection;

    Core::Modules::InitializeOrder order() const override { return Core::Modules::InitializeOrder::Init; }
    void Initialize() override;

    const std::vector<std::shared_ptr<TalentModel>>& models() const { return _models; }
    TalentModel* GetModel(const SelectUpgrade::Configs::SelectableUpgradeConfig& config) const {
        return GetModel(config.id);
    }
    TalentModel* GetModel(std::string_view id) const;
    // Every model's Apply, in catalogue order.
    void ApplyAll() const;

private:
    std::vector<std::shared_ptr<TalentModel>> _models;
};

}  // namespace CoreSdk::AutoBattlers::Talents

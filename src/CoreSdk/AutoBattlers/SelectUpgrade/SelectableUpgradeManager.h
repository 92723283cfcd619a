#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

// The level's catalogue of selectable perks ("Settings/SelectUpgradeSettings", in the group's
// order) and a use counter per perk, rebuilt at every level load.
class SelectableUpgradeManager : public Platform::Component,
                                 public Core::Modules::ISceneModule,
                                 public Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(SelectableUpgradeManager, Platform::Component, Core::Modules::ISceneModule,
                    Core::Modules::ISceneInitializer)

    // Use points spent on one perk since the level was loaded. No perk is limited (maxUses is 0),
    // so a model completes at its first use and nothing consults it.
    class UseModel {
    public:
        explicit UseModel(Configs::SelectableUpgradeConfigPtr config) : config(std::move(config)) {}

        Configs::SelectableUpgradeConfigPtr config;
        int uses = 0;
        bool completed = false;
        Marvek::Core::Signals::TheSignal<UseModel*> onUse;
        Marvek::Core::Signals::TheSignal<UseModel*> onMax;

        const std::string& id() const { return config->id; }
        int maxUses() const { return config->maxUses(); }
        int usesLeft() const { return maxUses() - uses > 0 ? maxUses() - uses : 0; }
        static int GetRarityCost(Settings::Rarity rarity);
        bool CanUse(Settings::Rarity rarity) const;
        void Use(Settings::Rarity rarity);
    };

    // Null until the first Initialize: the catalogue is read from the settings then.
    std::shared_ptr<const Configs::SelectableUpgradeConfigsGroup> _group;

    std::vector<Configs::SelectableUpgradeConfigPtr> allConfigs;

    Core::Modules::InitializeOrder order() const override { return Core::Modules::InitializeOrder::Init; }
    void Initialize() override;

    std::vector<Configs::SelectableUpgradeConfigPtr> GetAvailableUpgrade() const { return allConfigs; }
    // The first config with that id, or null.
    Configs::SelectableUpgradeConfigPtr Get(std::string_view id) const;
    void Use(const Configs::SelectableUpgradeConfig& config);
    bool CanUse(const Configs::SelectableUpgradeConfig& config) const;

    const std::vector<std::unique_ptr<UseModel>>& upgradesModels() const { return _upgradesModels; }

private:
    UseModel* Model(std::string_view id) const;

    std::vector<std::unique_ptr<UseModel>> _upgradesModels;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"

namespace CoreSdk::AutoBattlers::Talents {
class TalentsManager;
}

namespace CoreSdk::AutoBattlers::SelectUpgrade {

class SelectableUpgradeManager;
namespace Scripts {
class SelectUpgradePopUp;
}

// Saves each perk chosen in the level ("Perks" in the level's "Perks.save", in choice order) and
// runs it once the popup has closed; at the level's start it runs the saved perks again, then
// the talents. A scene module of its level.
class SelectableUpgradesApplier : public Core::Api::CallbackMono,
                                  public Core::Modules::ISceneModule,
                                  public Core::Api::IOnEnable,
                                  public Core::Api::IOnDisable,
                                  public Core::Api::IAfterStart {
    PLATFORM_OBJECT(SelectableUpgradesApplier, Core::Api::CallbackMono, Core::Modules::ISceneModule,
                    Core::Api::IOnEnable, Core::Api::IOnDisable, Core::Api::IAfterStart)

    static constexpr const char* kKey = "Perks";
    static constexpr const char* kFile = "Perks.save";
    // Once every producer point, place and income model of the start has registered, before the
    // tower's saved damage and the roll-at-start selection.
    static constexpr int kApplyOrder = -10;

    SelectableUpgradesApplier();
    ~SelectableUpgradesApplier() override;

    // ---- authored
    // The running level's id: its folder holds the saved list.
    std::string _levelId;
    Configs::SelectableUpgradeConfigPtr _debugConfig;

    // ---- injected
    Platform::Ref<Scripts::SelectUpgradePopUp> popUp;
    Platform::Ref<SelectableUpgradeManager> upgradeManager;
    Platform::Ref<Talents::TalentsManager> talentsManager;
    static void DeclareBinds(Platform::BindTable<SelectableUpgradesApplier>& t);

    // The saved list, made on first use.
    Marvek::Core::Saves::TheSaveProperty<std::vector<std::string>>& usedUpgrades();

    void OnActivate() override;
    void OnDeactivate() override;
    int afterStartOrder() const override { return kApplyOrder; }
    void OnAfterStart() override { Initialize(); }

    // Saved perks in list order (unknown ids and perks that cannot execute now are passed over,
    // and stay in the list), then every copy of every talent.
    void Initialize();
    // Appends the id and saves; the perk runs when the popup closes.
    void OnSelect(const Configs::SelectableUpgradeConfigPtr& config);
    void ApplyDebugConfig();

    std::size_t pendingCount() const { return _pending.size(); }

private:
    void OnPopupClosed();

    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<std::vector<std::string>>> _usedUpgrades;
    std::vector<Configs::SelectableUpgradeConfigPtr> _pending;
    Platform::Ref<Scripts::SelectUpgradePopUp> _subscribed;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "GameCore/Game/Scripts/Producers/ProducerUpgradeConfig.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Items {
class ItemConfig;
class ItemsController;
}  // namespace GameCore::Game::Scripts::Items
namespace GameCore::Game::Scripts::Income {
class IncomeManager;
class IncomeModel;
}  // namespace GameCore::Game::Scripts::Income
namespace GameCore::Game::Scripts::Level {
class GameLevel;
}

namespace GameCore::Game::Scripts::Producers {

class UpgradePointPopup;
class WorkersProduceInteraction;

// The upgradable station of one item: a saved level ("<item id>_upgradeLevel" in the level's
// "ProducersUpgrade.save") from which the balance curves give the upgrade price, the income per
// delivery and the item's attack bonus, and a modifiable maximum level.
class ProducersUpgradePoint : public CoreSdk::Core::Api::CallbackMono,
                              public CoreSdk::Core::Api::IAwake,
                              public CoreSdk::Core::Api::IOnEnable,
                              public CoreSdk::Core::Api::IOnDisable,
                              public CoreSdk::Core::Modules::IGroupModule {
    PLATFORM_OBJECT(ProducersUpgradePoint, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IAwake,
                    CoreSdk::Core::Api::IOnEnable, CoreSdk::Core::Api::IOnDisable,
                    CoreSdk::Core::Modules::IGroupModule)

    static constexpr const char* kSaveFile = "ProducersUpgrade.save";
    static constexpr const char* kLevelKeySuffix = "_upgradeLevel";

    ProducersUpgradePoint();
    ~ProducersUpgradePoint() override;

    // Configured.
    int _startMaxLevel = 10;
    std::shared_ptr<const Items::ItemConfig> _itemConfig;
    std::shared_ptr<const ProducerUpgradeConfig> _upgradeConfig;

    Platform::Ref<Containers::World> world;
    Platform::Ref<Level::GameLevel> level;
    Platform::Ref<Income::IncomeManager> incomeManager;
    Platform::Ref<Items::ItemsController> itemsController;
    Platform::Ref<UpgradePointPopup> popup;
    static void DeclareBinds(Platform::BindTable<ProducersUpgradePoint>& t);

    const std::shared_ptr<const Items::ItemConfig>& itemConfig() const { return _itemConfig; }
    // The item's id; empty without an item.
    std::string itemId() const;
    // The analytics key (`_upgradeConfig.id`).
    std::string id() const;
    // The saved level (0 = the first).
    int upgradeLevel();
    ModifiedValue<int>& maxLevel();
    // The start duration of the first producer place below the point, switched-off ones included;
    // 0 without one (the level data requires one).
    float startProduceDuration() const;
    WorkersProduceInteraction* firstProducer() const;

    // The unrounded curve values at the saved level (0 without a config).
    float GetIncome();
    float GetAttackBonus();
    float GetPrice();
    bool IsFullUpgraded();

    // Saved level + 1 and the new modifiers; checks neither price nor maximum (callers do).
    void Upgrade();
    // Adds 5 to the maximum level (the perks' hook).
    void AddExtra5Lvl();

    void OnAwake() override;
    void OnActivate() override;
    void OnDeactivate() override;

    Marvek::Core::Signals::TheSignal<int> onLevelUp;
    Marvek::Core::Signals::TheSignal<> onChange;
    Marvek::Core::Signals::TheSignal<> onReachMilestone;

private:
    Marvek::Core::Saves::TheSaveProperty<int>& levelProperty();
    void UpdateModifier();
    void OnChange(Income::IncomeModel* model);
    void SubscribeIncome();
    void UnsubscribeIncome();
    void DispatchChange() { onChange.Dispatch(); }

    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<int>> _level;
    std::unique_ptr<ModifiedValue<int>> _maxLevel;
    Platform::Ref<Income::IncomeManager> _incomeSubscribed;
    Platform::Ref<ModifiedValue<int>> _maxSubscribed;
    bool _active = false;
};

}  // namespace GameCore::Game::Scripts::Producers

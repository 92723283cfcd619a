#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Api/Actualize/IActualize.h"
#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "GameCore/Game/Scripts/Producers/ProductionUiComponent.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Scripts::Items {
class ItemConfig;
class ItemsController;
class ItemModel;
}  // namespace GameCore::Game::Scripts::Items

namespace GameCore::Game::Scripts::Producers {

// A text of the producer popup, written by the actualizer.
class ProductionLabel : public ProductionUiComponent, public CoreSdk::Core::Api::Actualize::IActualize {
    PLATFORM_OBJECT(ProductionLabel, ProductionUiComponent, CoreSdk::Core::Api::Actualize::IActualize)

    // Configured.
    Platform::Ref<Platform::Label> _label;

    void Actualize() override;
    virtual std::string GetText() = 0;
};

// The item's name, written once when the object is created.
class ProductionNameLabel : public ProductionLabel {
    PLATFORM_OBJECT(ProductionNameLabel, ProductionLabel)
    std::string GetText() override { return itemName(); }

protected:
    void Awake() override { Actualize(); }
};

// The income per delivery.
class UpgradeIncomeLabel : public ProductionLabel {
    PLATFORM_OBJECT(UpgradeIncomeLabel, ProductionLabel)
    std::string GetText() override;
};

// "Level {0}" with the saved level + 1.
class UpgradeLevelLabel : public ProductionLabel {
    PLATFORM_OBJECT(UpgradeLevelLabel, ProductionLabel)
    std::string GetText() override;
};

// The upgrade price.
class UpgradePriceLabel : public ProductionLabel {
    PLATFORM_OBJECT(UpgradePriceLabel, ProductionLabel)
    std::string GetText() override;
};

// The item's damage; also refreshed at its start and on every change of the item's damage while
// switched on.
class UpgradeProduceDamageLabel : public ProductionLabel,
                                  public CoreSdk::Core::Api::IOnEnable,
                                  public CoreSdk::Core::Api::IOnDisable,
                                  public CoreSdk::Core::Api::IStart {
    PLATFORM_OBJECT(UpgradeProduceDamageLabel, ProductionLabel, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable, CoreSdk::Core::Api::IStart)

    Platform::Ref<Items::ItemsController> itemsController;
    static void DeclareBinds(Platform::BindTable<UpgradeProduceDamageLabel>& t);

    std::string GetText() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override { Actualize(); }
    void OnDurationChange(const Items::ItemConfig* item);

private:
    Items::ItemModel* model();
    std::shared_ptr<Items::ItemModel> _model;
    std::shared_ptr<Items::ItemModel> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Producers

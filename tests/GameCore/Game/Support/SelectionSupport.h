#pragma once

#include <memory>
#include <string>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeManager.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "Platform/Core/SceneObject.h"

namespace ShopTest {

// A perk that can always be taken and changes nothing.
class QuietPerk : public CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor {
    PLATFORM_OBJECT(QuietPerk, CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor)
    void Execute(const Platform::Object&) override {}
    void Read(const nlohmann::json&) override {}
};

// The level's perk catalogue with one such perk, placed on `modules` before its container runs.
inline void AddPerkCatalogue(Platform::SceneObject& modules) {
    namespace Sel = CoreSdk::AutoBattlers::SelectUpgrade;
    auto perk = std::make_shared<Sel::Configs::SelectableUpgradeConfig>();
    perk->id = "Quiet";
    perk->rarity = Sel::Settings::Rarity::Fine;
    perk->description = "Quiet";
    perk->executor = std::make_shared<QuietPerk>();
    auto group = std::make_shared<Sel::Configs::SelectableUpgradeConfigsGroup>();
    group->items = {perk};
    modules.AddComponent<Sel::SelectableUpgradeManager>()._group = group;
}

// A perk selection over the level's catalogue, registered in `storage`: it can open (and rolls,
// with no cards to show).
inline CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp& MakeSelection(
    Marvek::Core::UI::Popups::PopupStorage& storage, const std::string& name = "selection") {
    namespace Sel = CoreSdk::AutoBattlers::SelectUpgrade;
    Platform::SceneObject& o = Platform::SceneObject::Create(name);
    auto& selector = o.AddComponent<Sel::RewardSelector>();
    auto chances = std::make_shared<Sel::Settings::UpgradeDropChances>();
    chances->_chances = {{Sel::Settings::Rarity::Epic, 0.1f},
                         {Sel::Settings::Rarity::Rare, 0.3f},
                         {Sel::Settings::Rarity::Fine, 0.6f}};
    selector._dropChances = chances;
    auto& popup = o.AddComponent<Sel::Scripts::SelectUpgradePopUp>();
    popup._raritySelector = Platform::Ref(&selector);
    popup.popupStorage = Platform::Ref(&storage);
    popup.Initialize();
    return popup;
}

}  // namespace ShopTest

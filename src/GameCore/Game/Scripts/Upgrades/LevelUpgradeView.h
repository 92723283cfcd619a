/*
 * Declares a shop row that sells one upgrade and keeps the purchase in a save property. Initialize
 * has to come first: it supplies the upgrade and its bought flag, and until then price() is 0 and
 * buying does nothing. While enabled, the row listens to its button, whose click runs TryUpgrade,
 * and onUpgrade reports a purchase.
 */
#pragma once

#include <memory>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Upgrades/LevelUpgrade.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace Game::Upgrades {

// One row of the level-upgrade shop (nothing opens the shop yet). A row that was never
// initialised, or whose upgrade is bought, takes no money.
class LevelUpgradeView : public Platform::Component {
    PLATFORM_OBJECT(LevelUpgradeView, Platform::Component)

    static constexpr const char* kSaveFile = "upgrades.save";

    LevelUpgradeView();
    ~LevelUpgradeView() override;

    // Configured.
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Label> _nameLabel;
    Platform::Ref<Platform::Label> _descriptionLabel;
    Platform::Ref<Platform::Label> _costLabel;
    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _upgradeButton;

    bool initialized() const { return _initialized; }
    const std::shared_ptr<const LevelUpgrade>& upgrade() const { return _upgrade; }
    // False before Initialize as well, since the property does not exist yet; check initialized()
    // to tell the two cases apart.
    bool isBought() const { return _bought && _bought->value(); }
    int price() const { return _upgrade ? _upgrade->price : 0; }
    CoreSdk::Core::Utilities::UiButton* button() const { return _upgradeButton.get(); }

    void Initialize(std::shared_ptr<const LevelUpgrade> upgrade);
    void TryUpgrade();
    // Applies the upgrade without charging for it; TryUpgrade is the path that takes the price.
    void Upgrade();

    Marvek::Core::Signals::TheSignal<LevelUpgradeView*> onUpgrade;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<bool>> _bought;
    std::shared_ptr<const LevelUpgrade> _upgrade;
    bool _initialized = false;
    // The button actually subscribed to, so OnDisable detaches from that one even if
    // _upgradeButton has been changed since.
    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _listened;
};

}  // namespace Game::Upgrades

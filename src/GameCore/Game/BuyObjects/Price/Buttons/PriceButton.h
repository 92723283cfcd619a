#pragma once

#include "CoreSdk/Core/Api/IButton.h"
#include "GameCore/Game/BuyObjects/Price/PriceBlocker.h"

namespace Game::Upgrades {
class LevelUpgradeView;
}

namespace Game::BuyObjects::Price::Buttons {

// Its button is interactable only while the price is affordable.
class PriceButton : public PriceBlocker {
    PLATFORM_OBJECT(PriceButton, PriceBlocker)

    // The button on the same object, looked up once.
    CoreSdk::Core::Api::IButton* button();
    void OnEnough() override;
    void OnNotEnough() override;

private:
    Platform::Ref<CoreSdk::Core::Api::IButton> _button;
    bool _looked = false;
};

}  // namespace Game::BuyObjects::Price::Buttons

#pragma once

#include "GameCore/Game/BuyObjects/Price/Buttons/PriceButton.h"

namespace Game::BuyObjects {
class BuyZone;
}

namespace Game::BuyObjects::Price::Buttons {

// The zone popup's unlock button, enabled while the zone's price is affordable.
class BuyZonePriceButton : public PriceButton {
    PLATFORM_OBJECT(BuyZonePriceButton, PriceButton)

    Platform::Ref<::Game::BuyObjects::BuyZone> buyZone;
    static void DeclareBinds(Platform::BindTable<BuyZonePriceButton>& t);

    float GetPrice() override;
};

// A level-upgrade row's button; an uninitialised row is never affordable.
class LevelUpgradeButton : public PriceButton {
    PLATFORM_OBJECT(LevelUpgradeButton, PriceButton)

    ::Game::Upgrades::LevelUpgradeView* view();
    float GetPrice() override;

private:
    Platform::Ref<::Game::Upgrades::LevelUpgradeView> _view;
    bool _viewLooked = false;
};

}  // namespace Game::BuyObjects::Price::Buttons

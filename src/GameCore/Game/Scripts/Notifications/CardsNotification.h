#pragma once

#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "GameCore/Game/Scripts/Notifications/Notification.h"

namespace Game::Notifications {

// Marks an affordable talent draw: the hard balance against the next draw's price, evaluated
// again after each draw (the price rises after the payment's balance change).
class CardsNotification : public Notification {
    PLATFORM_OBJECT(CardsNotification, Notification)

    Platform::Ref<CoreSdk::Core::Currencies::HardCurrencyModel> hardCurrencyModel;
    Platform::Ref<CoreSdk::AutoBattlers::Talents::DrawTalentButton> talentButton;
    static void DeclareBinds(Platform::BindTable<CardsNotification>& t) {
        t.Add(&CardsNotification::hardCurrencyModel, "hardCurrencyModel");
        t.Add(&CardsNotification::talentButton, "talentButton");
    }

    CoreSdk::Core::Currencies::CurrencyModel* currencyModel() override { return hardCurrencyModel.get(); }
    // Without a draw button nothing is affordable.
    float GetPrice() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Platform::Ref<CoreSdk::AutoBattlers::Talents::DrawTalentButton> _listenedButton;
};

}  // namespace Game::Notifications

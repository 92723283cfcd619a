/*
 * Base for components that react to whether a price can be paid. Switching on subscribes to the
 * balance and checks at once, a balance change checks again, and switching off unsubscribes. A
 * check ends in OnEnough or OnNotEnough, followed by OnActualize.
 */
#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "Platform/Core/Ref.h"

namespace Game::BuyObjects::Price {

// Compares a balance with a price on switch-on and at every balance change. The price is read
// anew each time.
class PriceBlocker : public CoreSdk::Core::Api::CallbackMono,
                     public CoreSdk::Core::Api::IOnEnable,
                     public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(PriceBlocker, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    PriceBlocker() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> softCurrencyModel;
    static void DeclareBinds(Platform::BindTable<PriceBlocker>& t) {
        t.Add(&PriceBlocker::softCurrencyModel, "softCurrencyModel");
    }

    // Override to compare the price with another currency; null counts as a balance of 0.
    virtual CoreSdk::Core::Currencies::CurrencyModel* currencyModel() { return softCurrencyModel.get(); }
    virtual void OnActualize() {}
    virtual void OnEnough() = 0;
    virtual void OnNotEnough() = 0;
    virtual float GetPrice() = 0;
    void OnActivate() override;
    void OnDeactivate() override;

    // Call it by hand when the price itself changes, as the subscription reports the balance
    // alone. Equality is enough: a balance of 150 covers a price of 150.
    void Actualize();

private:
    void OnChange(float) { Actualize(); }
    Platform::Ref<CoreSdk::Core::Currencies::CurrencyModel> _subscribed;
};

}  // namespace Game::BuyObjects::Price

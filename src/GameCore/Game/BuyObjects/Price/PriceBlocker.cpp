/*
 * Follows a currency while active and tells the derived class at each check whether the balance
 * covers the price.
 */
#include "GameCore/Game/BuyObjects/Price/PriceBlocker.h"

namespace Game::BuyObjects::Price {

void PriceBlocker::OnActivate() {
    if (auto* currency = currencyModel(); currency && !_subscribed) {
        currency->onChange().On(this, &PriceBlocker::OnChange);
        // Remembered so that OnDeactivate unsubscribes from this same currency even if
        // currencyModel() returns another by then.
        _subscribed = Platform::Ref<CoreSdk::Core::Currencies::CurrencyModel>(currency);
    }
    Actualize();
}

void PriceBlocker::OnDeactivate() {
    if (auto* currency = _subscribed.get()) currency->onChange().Off(this, &PriceBlocker::OnChange);
    _subscribed = nullptr;
}

void PriceBlocker::Actualize() {
    auto* currency = currencyModel();
    // A missing currency counts as 0, so a price of 0 still passes.
    const float balance = currency ? currency->amount() : 0.f;
    if (balance >= GetPrice())
        OnEnough();
    else
        OnNotEnough();
    OnActualize();
}

}  // namespace Game::BuyObjects::Price

/*
 * Holds a tutorial step until the balance covers the price and CanUseStep agrees, then calls
 * OnEnoughMoney. OnStart tests at once and otherwise listens for balance changes, while Check runs
 * the same test for conditions that change without the balance moving.
 */
#include "GameCore/Game/Scripts/Tutorial/CurrencyStep.h"

#include "CoreSdk/Core/Currencies/CurrencyModel.h"

namespace GameCore::Game::Scripts::Tutorial {

void CurrencyStep::DeclareBinds(Platform::BindTable<CurrencyStep>& t) {
    t.Add(&CurrencyStep::currencyModel, "currencyModel");
}

bool CurrencyStep::IsEnoughMoney() {
    auto* currency = currencyModel.get();
    return currency && currency->amount() >= GetPrice() && CanUseStep();
}

void CurrencyStep::OnStart() {
    if (IsEnoughMoney()) {
        OnEnoughMoney();
        return;
    }
    if (auto* currency = currencyModel.get(); currency && !_listening) {
        currency->onChange().On(this, &CurrencyStep::OnBalance);
        _listening = true;
    }
    OnNotEnoughMoney();
}

void CurrencyStep::Check() {
    OnBalance(0.f);
}

void CurrencyStep::OnBalance(float) {
    if (!launched() || !IsEnoughMoney()) return;
    // Detached before the hand-over, so a balance change made inside OnEnoughMoney does not come
    // back through this listener.
    Unsubscribe();
    OnEnoughMoney();
}

void CurrencyStep::Unsubscribe() {
    if (!_listening) return;
    _listening = false;
    if (auto* currency = currencyModel.get()) currency->onChange().Off(this, &CurrencyStep::OnBalance);
}

}  // namespace GameCore::Game::Scripts::Tutorial

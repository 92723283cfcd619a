/*
 * Computes the amount in one place for both the label and the payment. A click computes it afresh,
 * so the sum paid can differ from the label if the income has changed since switch-on.
 */
#include "GameCore/Game/Scripts/CheatPanel/SoftCurrencyCheatButton.h"

#include "CoreSdk/Core/Extentions/TextFormatter.h"

namespace GameCore::Game::Scripts::CheatPanel {

float SoftCurrencyCheatButton::GetAmount() {
    if (_manualAmount) return _amount;
    auto* income = incomeManager.get();
    // An income of 120 with a multiplier of 2 gives 240.
    return income ? income->GetTimeIncome(_targetTime) * _multiplier : 0.f;
}

void SoftCurrencyCheatButton::OnActivate() {
    if (Platform::Label* label = _text.get())
        label->text(Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(GetAmount()));
}

void SoftCurrencyCheatButton::OnClick() {
    if (auto* currency = currencyModel.get()) currency->Earn(GetAmount(), true);
}

}  // namespace GameCore::Game::Scripts::CheatPanel

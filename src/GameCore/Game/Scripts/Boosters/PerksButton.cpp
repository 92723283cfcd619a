/*
 * Runs the offer of a perk selection as a cycle: Show prices the button and arms its click,
 * OnClick takes the payment and counts the use, ApplyBoost hides the button and opens the popup,
 * and the popup's hide signal leads through CompleteBooster back to Show. _isBoosted marks the
 * time the selection is open and blocks showing and clicking. _freeOffer keeps a zero-price offer
 * from being repriced until it is clicked.
 */
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"

#include <cmath>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"

namespace Game::Boosters {

using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
using Marvek::Core::Extentions::TextFormatter;
using Marvek::Core::Saves::TheSaveProperty;

PerksButton::PerksButton() = default;
PerksButton::~PerksButton() = default;

void PerksButton::DeclareBinds(Platform::BindTable<PerksButton>& t) {
    t.Add(&PerksButton::level, "level");
    t.Add(&PerksButton::levelStarter, "levelStarter");
    t.Add(&PerksButton::incomeManager, "incomeManager");
    t.Add(&PerksButton::popupStorage, "popupStorage");
}

TheSaveProperty<int>* PerksButton::useCountProperty() {
    if (!_useCount) {
        // Without a level the count lives in memory: it must not land in another folder.
        const std::string file =
            level ? Marvek::Core::Utilities::SavePaths::GetLevelDefaultFile(level->id()) : std::string();
        // Created on first use and kept, so `level` has to be bound before anything asks for the
        // count or the price; a later change of level does not move it.
        _useCount = std::make_unique<TheSaveProperty<int>>(kUseCountKey, file, 0);
    }
    return _useCount.get();
}

int PerksButton::useCount() {
    return useCountProperty()->value();
}

SelectUpgradePopUp* PerksButton::selection() const {
    return popupStorage ? popupStorage->Get<SelectUpgradePopUp>() : nullptr;
}

void PerksButton::OnStart() {
    auto* starter = levelStarter.get();
    if (starter && starter->started()) {
        Show();
        return;
    }
    // A free offer made before this first frame (the tutorial's) stays up.
    if (!_freeOffer) Hide();
    // If a free offer is still pending when the level starts, Show returns early and the offer
    // keeps its zero price.
    if (starter) starter->onStart.Once(*this, [this] { Show(); });
}

float PerksButton::CalculatePrice() {
    const float income = incomeManager ? incomeManager->GetTimeIncome(_nextBoosterTargetDelay) : 0.f;
    // With an estimated income of 100 and two earlier uses the price is 100 * 1.06 * 1.06 =
    // 112.36.
    return income * std::pow(kPriceGrowth, static_cast<float>(useCount()));
}

void PerksButton::Show() {
    // A pending free offer is not turned into a paid one.
    if (_freeOffer) return;
    ShowAt(CalculatePrice());
}

void PerksButton::ShowForFree() {
    if (_isBoosted) return;
    _freeOffer = true;
    ShowAt(0.f);
}

void PerksButton::ShowAt(float price) {
    // The selection bought here comes back through CompleteBooster; showing earlier would sell a
    // second one that cannot open.
    if (_isBoosted) return;
    _price = price;
    if (auto* label = _priceLabel.get()) label->text(TextFormatter::ResourceCountIdleFormat(_price));
    Arm(true);
    if (auto* view = _view.get()) view->Show(*this);
    Actualize();
}

void PerksButton::Hide() {
    if (auto* view = _view.get()) view->Hide(*this);
    Arm(false);
}

void PerksButton::Arm(bool on) {
    // Repeated Show or Hide calls must not subscribe the click twice, since one tap would then run
    // OnClick twice.
    if (on == _armed) return;
    if (on) {
        auto* b = button();
        if (!b) return;
        b->onClick.On(this, &PerksButton::OnClick);
        _armedButton = Platform::Ref<CoreSdk::Core::Api::IButton>(b);
        _armed = true;
        return;
    }
    // Unsubscribes from the button remembered when arming, not from whatever button() returns now.
    if (auto* b = _armedButton.get()) b->onClick.Off(this, &PerksButton::OnClick);
    _armedButton = nullptr;
    _armed = false;
}

void PerksButton::OnClick() {
    if (_isBoosted) return;
    SelectUpgradePopUp* popup = selection();
    if (!popup || !popup->CanShow()) return;
    // A price of zero, as in a free offer, goes through without touching the currency.
    if (_price > 0.f) {
        auto* currency = currencyModel();
        if (!currency || !currency->TryUse(_price)) return;
    }
    _freeOffer = false;
    useCountProperty()->value(useCount() + 1);
    ApplyBoost();
    // The use is already counted, so price() reports the next, higher price while the button is
    // hidden.
    _price = CalculatePrice();
    Hide();
    onApply.Dispatch();
}

void PerksButton::ApplyBoost() {
    if (_isBoosted) return;
    SelectUpgradePopUp* popup = selection();
    if (!popup) return;
    _isBoosted = true;
    // Subscribed before the popup opens and after _isBoosted is set, because CompleteBooster
    // ignores a hide that arrives without the flag.
    popup->hideStarted.Once(*this, [this] { CompleteBooster(); });
    Hide();
    popup->Show();
}

void PerksButton::CompleteBooster() {
    if (!_isBoosted) return;
    _isBoosted = false;
    Show();
}

}  // namespace Game::Boosters

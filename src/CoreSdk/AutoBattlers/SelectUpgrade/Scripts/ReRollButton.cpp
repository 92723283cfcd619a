/*
 * Sells a new roll inside the selection popup. The click listener lives from enable to disable,
 * and the balance sets whether the button is clickable at enable. The click then checks the popup
 * before it charges, so the roll starts only once it is paid for. The second class adds a price
 * label to the same enable step.
 */
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/ReRollButton.h"

#include <string>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/RollButton.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

void ReRollButton::DeclareBinds(Platform::BindTable<ReRollButton>& t) {
    t.Add(&ReRollButton::currencyModel, "currencyModel");
}

Platform::Button* ReRollButton::button() {
    // The flag is set even when nothing is found, so the component search runs once.
    if (!_buttonLooked) {
        _buttonLooked = true;
        _button = Platform::Ref<Platform::Button>(sceneObject().GetComponent<Platform::Button>());
    }
    return _button.get();
}

void ReRollButton::OnEnable() {
    Platform::Button* b = button();
    if (!b) return;
    const auto* currency = currencyModel.get();
    b->interactable(currency && currency->amount() >= _reRollCost);
    // The guard stops a repeated enable from adding a second listener.
    if (_listener < 0) _listener = b->onClick().Add(*this, [this] { Click(); });
}

void ReRollButton::OnDisable() {
    if (Platform::Button* b = _button.get(); b && _listener >= 0) b->onClick().Remove(_listener);
    _listener = -1;
}

void ReRollButton::Click() {
    auto* currency = currencyModel.get();
    SelectUpgradePopUp* popup = _popUp.get();
    // Nothing is charged for a roll that would offer nothing; the currency refuses a cost of 0
    // or less.
    if (!currency || !popup || !popup->CanRotate() || !currency->TryUse(_reRollCost)) return;
    popup->StartRotate();
}

void RollButton::OnEnable() {
    ReRollButton::OnEnable();
    // The cast drops the fraction digits: a cost of 120 reads "120", not "120.000000".
    if (Platform::Label* label = _textLabel.get())
        label->text(std::to_string(static_cast<long long>(_reRollCost)));
}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts

/*
 * Turns a price check into a button state: the base class switches the button on its own object,
 * and the derived classes take the price from a buy zone or an upgrade row. A source that cannot
 * give a price answers with the largest float, which an ordinary balance does not reach, so the
 * button stays off.
 */
#include <limits>

#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/Price/Buttons/BuyZonePriceButton.h"
#include "GameCore/Game/Scripts/Upgrades/LevelUpgradeView.h"
#include "Platform/Core/SceneObject.h"

namespace Game::BuyObjects::Price::Buttons {

CoreSdk::Core::Api::IButton* PriceButton::button() {
    if (!_looked) {
        // Set even if nothing is found, so a missing button is searched for once.
        _looked = true;
        _button = Platform::Ref<CoreSdk::Core::Api::IButton>(
            sceneObject().GetComponent<CoreSdk::Core::Api::IButton>());
    }
    return _button.get();
}

void PriceButton::OnEnough() {
    if (auto* b = button()) b->interactable(true);
}

void PriceButton::OnNotEnough() {
    if (auto* b = button()) b->interactable(false);
}

void BuyZonePriceButton::DeclareBinds(Platform::BindTable<BuyZonePriceButton>& t) {
    t.Add(&BuyZonePriceButton::buyZone, "buyZone");
}

float BuyZonePriceButton::GetPrice() {
    return buyZone ? static_cast<float>(buyZone->price()) : std::numeric_limits<float>::max();
}

::Game::Upgrades::LevelUpgradeView* LevelUpgradeButton::view() {
    if (!_viewLooked) {
        _viewLooked = true;
        _view = Platform::Ref<::Game::Upgrades::LevelUpgradeView>(
            sceneObject().GetComponentInParent<::Game::Upgrades::LevelUpgradeView>(true));
    }
    return _view.get();
}

float LevelUpgradeButton::GetPrice() {
    auto* row = view();
    // The null test comes first because the others dereference row; price() is read from a row
    // that is ready.
    if (!row || !row->initialized() || !row->upgrade()) return std::numeric_limits<float>::max();
    return static_cast<float>(row->price());
}

}  // namespace Game::BuyObjects::Price::Buttons

/*
 * Runs the scene's renovation steps and the button and popup that offer them. A click in the popup
 * starts a step, which counts as pending at once and raises the customers' order limit; after a
 * delay it is completed, saved through the renovate manager and reported. Prices and the fully
 * renovated check use saved plus pending steps, so a running step already counts. The button
 * follows the currency and the start of each step to decide whether it is visible.
 */
#include "GameCore/Game/Scripts/Renovate/SceneRenovation.h"

#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateButton.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovatePopup.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Renovate {

void SceneRenovation::DeclareBinds(Platform::BindTable<SceneRenovation>& t) {
    t.Add(&SceneRenovation::analytics, "analytics");
    t.Add(&SceneRenovation::renovateManager, "renovateManager");
    t.Add(&SceneRenovation::swipeController, "swipeController");
    t.Add(&SceneRenovation::currencyModel, "currencyModel");
    t.Add(&SceneRenovation::customersManager, "customersManager");
    t.Add(&SceneRenovation::hud, "hud");
}

int SceneRenovation::savedLevel() const {
    return renovateManager ? renovateManager->level() : 0;
}

// The order bonus is rebuilt from the saved level at start: a saved level of 3 adds 3. Steps made
// afterwards add their own 1 in Renovate.
void SceneRenovation::Initialize() {
    if (customersManager)
        customersManager->maxOrdersAmount().AddModifier(*this, IntModifier(savedLevel(), NumericAction::Add),
                                                        kModifierId, false);
}

float SceneRenovation::GetPrice() const {
    // Must come first: an empty list also counts as fully renovated, and back() on it would be
    // undefined.
    if (_prices.empty()) return 0.f;
    if (IsFullyRenoved()) return static_cast<float>(_prices.back());
    // In range because the full case has returned above and the manager never reports a level
    // below 0. With one saved and one pending step this reads the third price.
    return static_cast<float>(_prices[static_cast<std::size_t>(savedLevel() + _cashedLevel)]);
}

bool SceneRenovation::IsFullyRenoved() const {
    // The size is cast before subtracting, since an unsigned 0 - 1 would wrap to a huge number.
    // Four prices give three steps: sums 0 to 2 are open, 3 is full.
    return savedLevel() + _cashedLevel >= static_cast<int>(_prices.size()) - 1;
}

bool SceneRenovation::CanRenovate() const {
    if (IsFullyRenoved()) return false;
    const float balance = currencyModel ? currencyModel->amount() : 0.f;
    return balance >= GetPrice();
}

// Makes no check of its own, so callers ask CanRenovate first, as the popup does.
void SceneRenovation::Renovate() {
    if (swipeController) swipeController->blocker.Add(*this);
    if (hud) hud->Hide(*this);
    if (auto* player = _player.get()) player->Play();
    // Raised before onRenovate is dispatched, so listeners that ask IsFullyRenoved already see
    // this step counted.
    ++_cashedLevel;
    if (customersManager)
        customersManager->maxOrdersAmount().AddModifier(*this, IntModifier(1, NumericAction::Add),
                                                        kModifierId, false);
    // The callback resolves the reference only when it fires and does nothing if the object is
    // gone by then.
    Platform::Ref<SceneRenovation> self(this);
    Platform::Tweening::Tweens::DelayedCall(_renovateDelay, [self] {
        if (SceneRenovation* renovation = self.get()) renovation->CompleteStep();
    }).SetLink(sceneObject());
    onRenovate.Dispatch();
}

void SceneRenovation::CompleteStep() {
    // Lowered before LevelUp so that saved plus pending is unchanged when the manager's onLevelUp
    // listeners run; in the other order they would see one step too many. With two steps pending,
    // the first completion leaves 1 and returns early below, and the second releases the HUD.
    --_cashedLevel;
    if (renovateManager) renovateManager->LevelUp();
    // Sent only once the step is saved, so a step lost with its object sends nothing.
    if (analytics) analytics->SendCheckpoint("SceneRenovation_" + std::to_string(savedLevel()));
    // The HUD and the camera stay held while another step is still pending.
    if (_cashedLevel > 0) return;
    if (hud) hud->Show(*this);
    if (swipeController) swipeController->blocker.Remove(*this);
}

void SceneRenovateButton::DeclareBinds(Platform::BindTable<SceneRenovateButton>& t) {
    t.Add(&SceneRenovateButton::renovation, "renovation");
}

void SceneRenovateButton::OnActivate() {
    SceneRenovation* r = renovation.get();
    if (r && !_subscribed) {
        r->onRenovate.On(this, &SceneRenovateButton::OnRenovate);
        if (r->currencyModel) r->currencyModel->onChange().On(this, &SceneRenovateButton::OnSoftChange);
        _subscribed = renovation;
    }
    Actualize();
}

void SceneRenovateButton::OnDeactivate() {
    // Uses the renovation that was subscribed to, not the current binding, so the listeners are
    // removed where they were added.
    if (SceneRenovation* r = _subscribed.get()) {
        r->onRenovate.Off(this, &SceneRenovateButton::OnRenovate);
        if (r->currencyModel) r->currencyModel->onChange().Off(this, &SceneRenovateButton::OnSoftChange);
    }
    _subscribed = nullptr;
}

void SceneRenovateButton::Actualize() {
    SceneRenovation* r = renovation.get();
    CoreSdk::Core::Views::ViewPresenter* v = view();
    if (!r || !v) return;
    // The first step is offered only once it can be paid for; from saved level 1 on, a low balance
    // no longer hides the button.
    const bool show = r->savedLevel() == 0 ? r->CanRenovate() : !r->IsFullyRenoved();
    if (show)
        v->Show(*this);
    else
        v->Hide(*this);
}

void SceneRenovateButton::OnRenovate() {
    SceneRenovation* r = renovation.get();
    // Pending steps count here, so starting the last step hides the button without waiting for the
    // delay.
    if (r && r->IsFullyRenoved()) {
        if (auto* v = view()) v->Hide(*this);
    }
}

void SceneRenovatePopup::DeclareBinds(Platform::BindTable<SceneRenovatePopup>& t) {
    t.Add(&SceneRenovatePopup::sceneRenovation, "sceneRenovation");
    t.Add(&SceneRenovatePopup::customersManager, "customersManager");
}

void SceneRenovatePopup::OnShowStart() {
    if (auto* text = _text.get(); text && customersManager)
        text->text("Customers can pick \nup to " +
                   std::to_string(customersManager->maxOrdersAmount().Value()) + " items");
    // A repeated show without a hide in between must not add the click listener twice, or one
    // click would run OnClick twice.
    if (auto* b = _button.get(); b && !_listened) {
        b->onClick.On(this, &SceneRenovatePopup::OnClick);
        _listened = _button;
    }
}

void SceneRenovatePopup::OnHideStart() {
    if (auto* b = _listened.get()) b->onClick.Off(this, &SceneRenovatePopup::OnClick);
    _listened = nullptr;
}

void SceneRenovatePopup::OnClick() {
    SceneRenovation* r = sceneRenovation.get();
    // Checked again at the click, because the balance can change while the popup is open.
    if (!r || !r->CanRenovate()) return;
    r->Renovate();
    Hide();
}

}  // namespace GameCore::Game::Scripts::Renovate

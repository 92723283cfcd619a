/*
 * Draws a producer's upgrade state and lets the player buy the next level. The slider, the stars
 * and the button each rebuild their look in Actualize from the bound sources, so calling it again
 * is harmless. The button also listens to the currency and to clicks between OnActivate and
 * OnDeactivate; a click pays first and upgrades after.
 */
#include "GameCore/Game/Scripts/Producers/UpgradeWidgets.h"

#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Producers {

void UpgradesMilestonesSlider::Awake() {
    if (auto* slider = _slider.get()) slider->value(0.f);
}

void UpgradesMilestonesSlider::Actualize() {
    if (auto* slider = _slider.get()) slider->value(milestoneProgress());
}

void UpgradesMilestonesSlider::DoValue(float value) {
    auto* slider = _slider.get();
    if (!slider) return;
    // Two running tweens would both write the same slider, so the old one ends first.
    _valueTween.Kill();
    // The tween outlives this call, so its lambdas hold a reference and test it at each step
    // instead of keeping the raw pointer.
    Platform::Ref<Marvek::Core::UI::Sliders::MonoSlider> target(slider);
    _valueTween = Platform::Tweening::Tweens::To<float>([target] { return target ? target->value() : 0.f; },
                                                        [target](float v) {
                                                            if (auto* s = target.get()) s->value(v);
                                                        },
                                                        value, 0.35f)
                      .SetLink(sceneObject());
}

void UpgradesMilestonesStar::Awake() {
    Platform::Image* first = _star.get();
    if (!first) return;
    stars.clear();
    stars.emplace_back(first);
    Platform::SceneObject* parent = first->sceneObject().parent();
    // Starts at 1 because the template is already the first star: a count of 4 makes three copies,
    // and a count of 0 or 1 makes none.
    for (int i = 1; i < milestonesCount(); ++i) {
        Platform::SceneObject& copy = Platform::Instantiate(first->sceneObject(), parent);
        if (auto* image = copy.GetComponent<Platform::Image>()) stars.emplace_back(image);
    }
    // Every star starts hidden; the Actualize at the end switches on those already reached.
    for (const auto& star : stars) {
        if (auto* image = star.get()) {
            image->color(_inactiveColor);
            image->sceneObject().SetActive(false);
        }
    }
    Actualize();
}

void UpgradesMilestonesStar::Actualize() {
    // Counts down over the stars in order: with 2 reached out of 5, the first two light up and the
    // other three get the inactive color, their active state left as it was.
    int reached = reachedMilestones();
    for (const auto& star : stars) {
        Platform::Image* image = star.get();
        if (!image) continue;
        if (reached > 0) {
            image->color(_reachedColor);
            image->sceneObject().SetActive(true);
            --reached;
        } else {
            image->color(_inactiveColor);
        }
    }
}

void UpgradeButton::DeclareBinds(Platform::BindTable<UpgradeButton>& t) {
    t.Add(&UpgradeButton::currencyModel, "currencyModel");
}

CoreSdk::Core::Api::IButton* UpgradeButton::button() {
    // The flag, not the reference, marks the search as done, so an object without a button is
    // searched once. A button added after that is not picked up.
    if (!_looked) {
        _looked = true;
        _button = Platform::Ref<CoreSdk::Core::Api::IButton>(
            sceneObject().GetComponent<CoreSdk::Core::Api::IButton>());
    }
    return _button.get();
}

void UpgradeButton::OnActivate() {
    if (auto* currency = currencyModel.get(); currency && !_currencySubscribed) {
        currency->onChange().On(this, &UpgradeButton::OnChange);
        _currencySubscribed = currencyModel;
    }
    if (auto* b = button(); b && !_clickSubscribed) {
        b->onClick.On(this, &UpgradeButton::OnClick);
        _clickSubscribed = _button;
    }
    // The balance or level may have changed while the widget was off and not listening.
    Actualize();
}

void UpgradeButton::OnDeactivate() {
    if (auto* currency = _currencySubscribed.get()) currency->onChange().Off(this, &UpgradeButton::OnChange);
    if (auto* b = _clickSubscribed.get()) b->onClick.Off(this, &UpgradeButton::OnClick);
    _currencySubscribed = nullptr;
    _clickSubscribed = nullptr;
}

void UpgradeButton::Actualize() {
    ProducersUpgradePoint* point = upgradePoint.get();
    if (!point) return;
    const bool full = point->IsFullUpgraded();
    // A missing currency model counts as an empty wallet, which leaves the button usable just for
    // a price of 0 or less.
    const float balance = currencyModel ? currencyModel->amount() : 0.f;
    if (auto* b = button()) b->interactable(balance >= point->GetPrice() && !full);
    if (auto* max = _maxContainer.get()) max->SetActive(full);
    if (auto* interactive = _interactiveContainer.get()) interactive->SetActive(!full);
}

void UpgradeButton::OnClick() {
    ProducersUpgradePoint* point = upgradePoint.get();
    // Checks the maximum again at click time rather than relying on the button's last refreshed
    // state.
    if (!point || point->IsFullUpgraded()) return;
    const float price = point->GetPrice();
    // The wallet refuses to spend 0, so a free level is given without it.
    if (price <= 0.f) {
        point->Upgrade();
        return;
    }
    // The level rises only if the payment succeeds; with no currency model or a refused payment,
    // nothing changes.
    if (currencyModel && currencyModel->TryUse(price)) point->Upgrade();
}

}  // namespace GameCore::Game::Scripts::Producers

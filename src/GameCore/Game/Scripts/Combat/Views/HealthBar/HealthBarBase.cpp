/*
 * Drives a health bar from the signals of one health module and fades it in and out. Switching on
 * calls ChangeHealthModule, which sets the slider and subscribes; from then on health changes run
 * through Actualize, deaths through Hide and revivals through Show. Hiding by a sender also goes
 * through a blocker, so several senders can hold the bar down. The fades share one tween id per
 * bar.
 */
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarBase.h"

#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBar.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

using Platform::Tweening::TweenId;
using Platform::Tweening::Tweens;

HealthBarBase::HealthBarBase() {}

HealthBarBase::~HealthBarBase() = default;

void HealthBarBase::Awake() {
    if (HealthModule* h = health()) Actualize(h->amount());
}

void HealthBarBase::OnEnable() {
    HealthModule* h = health();
    if (!h) return;
    // Set before ChangeHealthModule, which fades from the current alpha when the module is dead;
    // it also undoes the fade of an earlier death.
    if (auto* group = _canvasGroup.get()) group->alpha(1.f);
    ChangeHealthModule(h);
}

void HealthBarBase::OnDisable() {
    Unsubscribe();
    showBlocker.ClearAll();
    // Leaves the bar full while it is off; the next switch-on with a living module sets the real
    // ratio.
    if (auto* slider = _slider.get()) slider->SetValue(1.f);
}

void HealthBarBase::OnDestroy() {
    Unsubscribe();
    showBlocker.Dispose();
}

void HealthBarBase::Unsubscribe() {
    // Switched off but not released, so that ChangeHealthModule can switch the same subscriptions
    // on again.
    if (_healthChangeSubscription) _healthChangeSubscription->Off();
    if (_reviveSubscription) _reviveSubscription->Off();
    if (_dieSubscription) _dieSubscription->Off();
    _subscribed = nullptr;
}

void HealthBarBase::ChangeHealthModule(HealthModule* module) {
    Unsubscribe();
    if (!module) return;
    // A dead module is not followed: the bar fades out and stays unsubscribed until the next call.
    if (module->amount() <= 0.f || module->isDead()) {
        Hide();
        return;
    }
    const float max = module->maxHealthAmount();
    if (auto* slider = _slider.get()) slider->SetValue(max > 0.f ? module->amount() / max : 0.f);
    // Instance ids decide whether this is the module followed last. For another module the
    // pointers are replaced, and the old subscriptions were already switched off by Unsubscribe
    // above.
    if (_followed.id() == module->instanceId() && _healthChangeSubscription && _reviveSubscription &&
        _dieSubscription) {
        _healthChangeSubscription->On();
        _reviveSubscription->On();
        _dieSubscription->On();
    } else {
        _followed = Platform::Ref<HealthModule>(module);
        _healthChangeSubscription = module->onHealthChange.On(this, &HealthBarBase::Actualize);
        _reviveSubscription = module->onRevive.On(this, &HealthBarBase::OnRevive);
        _dieSubscription = module->onDie.On(this, &HealthBarBase::OnDie);
    }
    _subscribed = Platform::Ref<HealthModule>(module);
}

void HealthBarBase::Actualize(float currentHealth) {
    HealthModule* h = health();
    if (!h) return;
    // The module's own amount decides whether the bar shows, while the fill uses the amount passed
    // in.
    if (h->amount() <= 0.f) {
        Hide(*this);
    } else {
        Show(*this);
    }
    const float max = h->maxHealthAmount();
    // 30 of 120 health gives 0.25; a maximum of 0 gives an empty bar instead of a division by
    // zero.
    const float ratio = max > 0.f ? currentHealth / max : 0.f;
    if (auto* slider = _slider.get()) slider->SetValue(ratio);
    if (_useGradient) {
        if (auto* fill = _fillImage.get()) fill->color(_gradient.Evaluate(ratio));
    }
    OnChange();
    onChange.Dispatch();
}

void HealthBarBase::Hide(const Platform::Object& sender) {
    if (_isHidden) return;
    _isHidden = true;
    showBlocker.Add(sender);
    Hide();
}

void HealthBarBase::Show(const Platform::Object& sender) {
    showBlocker.Remove(sender);
    // After Hide(a), a Show(b) leaves the bar hidden, because a is still in the blocker.
    if (!showBlocker.isBlocked()) Show();
}

void HealthBarBase::Hide() {
    Fade(0.f);
    OnHide();
}

void HealthBarBase::Show() {
    if (!_isHidden) return;
    _isHidden = false;
    Fade(1.f);
    OnShow();
}

void HealthBarBase::Fade(float to) {
    // The running fade is killed first, or two tweens would write the same alpha. The new one
    // starts from the alpha it finds, so a fade reversed halfway does not jump.
    Tweens::Kill(TweenId(instanceId()));
    Platform::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    Platform::Ref<Platform::CanvasGroup> target(group);
    Tweens::To<float>([target] { return target ? target->alpha() : 0.f; },
                      [target](float a) {
                          if (auto* g = target.get()) g->alpha(a);
                      },
                      to, kFadeDuration)
        .SetId(TweenId(instanceId()))
        .SetLink(group->sceneObject());
}

HealthBarBase::HealthModule* HealthBar::health() {
    if (!_healthModule) {
        // A search that finds nothing is not remembered, so the next call looks again.
        _healthModule = Platform::Ref<HealthModule>(sceneObject().GetComponentInParent<HealthModule>(true));
    }
    return _healthModule.get();
}

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar

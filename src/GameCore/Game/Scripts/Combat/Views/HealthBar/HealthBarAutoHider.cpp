/*
 * Drives a canvas group's alpha from the changes of a health bar. Each onChange reaches
 * OnBarChange, which fades out at once when the health is gone, or else fades in and schedules a
 * later fade-out. The fade and the scheduled hide are kept in separate handles, so either can be
 * cancelled without the other.
 */
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarAutoHider.h"

#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarBase.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/CanvasGroup.h"

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

using Platform::Ref;
using Platform::Tweening::Tweens;

HealthBarBase* HealthBarAutoHider::healthBar() {
    if (!_healthBar) _healthBar = Ref<HealthBarBase>(sceneObject().GetComponent<HealthBarBase>());
    return _healthBar.get();
}

void HealthBarAutoHider::OnEnable() {
    _fade.Kill();
    _pendingHide.Kill();
    // A repeated enable must not attach the handler twice, so an existing subscription is kept.
    if (HealthBarBase* bar = healthBar(); bar && !_subscribed) {
        bar->onChange.On(this, &HealthBarAutoHider::OnBarChange);
        _subscribed = Ref<HealthBarBase>(bar);
    }
    if (_hideAtStart) Hide();
}

void HealthBarAutoHider::OnDisable() {
    _fade.Kill();
    _pendingHide.Kill();
    if (HealthBarBase* bar = _subscribed.get()) bar->onChange.Off(this, &HealthBarAutoHider::OnBarChange);
    _subscribed = nullptr;
    // Set directly because the fade was just killed; the group would otherwise stay at a
    // half-faded alpha.
    if (auto* group = _hideGroup.get()) group->alpha(0.f);
}

void HealthBarAutoHider::OnBarChange() {
    HealthBarBase* bar = healthBar();
    auto* health = bar ? bar->health() : nullptr;
    if (!health || health->isDead() || health->amount() <= 0.f) {
        Hide();
        return;
    }
    // Each change restarts the wait: with a delay of 1.5 s, changes at 0 s and 1 s start the
    // fade-out at 2.5 s.
    _pendingHide.Kill();
    Show();
    if (_dontHideAfterShow) return;
    Ref<HealthBarAutoHider> self(this);
    _pendingHide = Tweens::DelayedCall(_hideDelay, [self] {
                       if (auto* s = self.get()) s->Hide();
                   }).SetLink(sceneObject());
}

void HealthBarAutoHider::Show() {
    Fade(1.f);
}

void HealthBarAutoHider::Hide() {
    Fade(0.f);
}

void HealthBarAutoHider::Fade(float to) {
    // Two running fades would both write the alpha, so the old one goes first. The new one starts
    // from the current alpha, for example from 0.4 when a fade-out is interrupted there.
    _fade.Kill();
    Platform::CanvasGroup* group = _hideGroup.get();
    if (!group) return;
    Ref<Platform::CanvasGroup> target(group);
    _fade = Tweens::To<float>([target] { return target ? target->alpha() : 0.f; },
                              [target](float a) {
                                  if (auto* g = target.get()) g->alpha(a);
                              },
                              to, kFadeDuration)
                .SetLink(group->sceneObject());
}

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar

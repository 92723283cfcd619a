// The small views: fade, zoom, rotation, particles, collider, sound and flash.
#include "CoreSdk/Core/Views/AlphaView.h"
#include "CoreSdk/Core/Views/ColliderView.h"
#include "CoreSdk/Core/Views/EventCameraView.h"
#include "CoreSdk/Core/Views/ParticleView.h"
#include "CoreSdk/Core/Views/RotateView.h"
#include "CoreSdk/Core/Views/SoundView.h"
#include "CoreSdk/Core/Views/ZoomView.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Core::Views {

using Platform::Ref;
using Platform::Tweening::Tween;
using Platform::Tweening::Tweens;

namespace {
// The delayed calls of the views ignore the time scale on their own; inside a presenter's
// sequence they follow the sequence's clock.
Tween ViewCall(Platform::Component& view, float seconds, Platform::Tweening::Callback callback) {
    return Tween(Tweens::DelayedCall(seconds, std::move(callback), true)).SetLink(view.sceneObject());
}
}  // namespace

// ---- AlphaView

Tween AlphaView::FadeTo(float alpha, bool interactableAtEnd) {
    Platform::CanvasGroup* group = _canvasGroup.get();
    // The presenter appends or joins the answer without a check, so a view with no group still
    // answers a tween, an empty call of 0 s.
    if (!group) return ViewCall(*this, 0.f, {});
    Ref<Platform::CanvasGroup> g(group);
    // Copied, so the completion needs nothing from the view; a change of the flag after this point
    // does not reach a fade already made.
    const bool change = _changeInteractable;
    // The accessors hold the weak handle because the tween is linked to the view's object, while
    // the group may sit on another one that goes first.
    return Tween(Tweens::Fade([g] { return g ? g->alpha() : 0.f; },
                              [g](const float& a) {
                                  if (auto* cg = g.get()) cg->alpha(a);
                              },
                              alpha, _duration)
                     .SetEase(Platform::Tweening::Ease::InOutSine)
                     .SetTarget(*group)
                     .SetLink(sceneObject())
                     .OnComplete([g, change, interactableAtEnd] {
                         // Runs on completion, so a fade killed half way leaves the interactable
                         // state as it was.
                         if (auto* cg = g.get(); cg && change) cg->interactable(interactableAtEnd);
                     }));
}

Tween AlphaView::Show() {
    // The interactable flag follows the alpha, not the call: when inverted, a show ends at alpha 0
    // and not interactable, a hide at 1 and interactable.
    return FadeTo(_inverted ? 0.f : 1.f, !_inverted);
}

Tween AlphaView::Hide() {
    return FadeTo(_inverted ? 1.f : 0.f, _inverted);
}

void AlphaView::ForceHide() {
    Platform::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    group->alpha(0.f);
    // No fade ends here to set this, so it is set by hand.
    if (_changeInteractable) group->interactable(false);
}

// ---- ZoomView

Platform::Transform* ZoomView::target() const {
    return _targetCurrentTransform ? &transform() : _target.get();
}

Tween ZoomView::Show() {
    Platform::Transform* t = target();
    if (!t) return ViewCall(*this, 0.f, {});
    // Without `_customAxis` nothing is reset, so a show that cuts a hide short at scale 0.4 grows
    // from 0.4 to 1.
    if (_customAxis) t->localScale(_startScale);
    auto tween = Tweens::Scale(*t, _customAxis ? _endScale : glm::vec3(1.f), _duration);
    tween.SetEase(_ease).SetLink(sceneObject());
    // For the first view of a presenter that waits 0.5 s, a delay of 0.2 s here starts the growth
    // at 0.7 s.
    if (_useDelay) tween.SetDelay(_showDelay);
    return tween;
}

Tween ZoomView::Hide() {
    Platform::Transform* t = target();
    if (!t) return ViewCall(*this, 0.f, {});
    auto tween = Tweens::Scale(*t, hiddenScale(), _duration);
    // `_hideEase` counts only with `_customHideEasing`; otherwise the hide uses the ease of the
    // show.
    tween.SetEase(_customHideEasing ? _hideEase : _ease).SetLink(sceneObject());
    if (_useDelay) tween.SetDelay(_hideDelay);
    return tween;
}

void ZoomView::ForceHide() {
    // Uses the same scale that Hide tweens to, so a played and a forced hide end alike.
    if (Platform::Transform* t = target()) t->localScale(hiddenScale());
}

// ---- RotateView

Platform::Transform* RotateView::target() const {
    return _targetCurrentTransform ? &transform() : _target.get();
}

Tween RotateView::Show() {
    Platform::Transform* t = target();
    if (!t) return ViewCall(*this, 0.f, {});
    // The transform takes a quaternion, so the Euler degrees are converted here, while LocalRotate
    // takes the degrees themselves.
    if (_customAxis) t->localRotation(Platform::Math::Euler(_startRotation));
    Tween tween = Tweens::LocalRotate(*t, _customAxis ? _endRotation : glm::vec3(0.f), _duration);
    tween.SetEase(_ease).SetLink(sceneObject());
    if (_useDelay) tween.SetDelay(_showDelay);
    return tween;
}

Tween RotateView::Hide() {
    Platform::Transform* t = target();
    if (!t) return ViewCall(*this, 0.f, {});
    Tween tween = Tweens::LocalRotate(*t, hiddenRotation(), _duration);
    tween.SetEase(_ease).SetLink(sceneObject());
    if (_useDelay) tween.SetDelay(_hideDelay);
    return tween;
}

void RotateView::ForceHide() {
    if (Platform::Transform* t = target()) t->localRotation(Platform::Math::Euler(hiddenRotation()));
}

// ---- ParticleView

Platform::ParticleSystem* ParticleView::particle() {
    if (!_getFromComponent) return _particle.get();
    if (!_particleLooked) {
        // Set before the lookup and whatever it finds, so an object without a particle system is
        // not searched again, and one added later is not noticed.
        _particleLooked = true;
        _particleCashed = Ref<Platform::ParticleSystem>(GetComponent<Platform::ParticleSystem>());
    }
    return _particleCashed.get();
}

Tween ParticleView::Show() {
    // The system is chosen when the tween is made, not when the call fires; the callback then
    // skips it if it has gone in between.
    Ref<Platform::ParticleSystem> p(particle());
    return ViewCall(*this, _useDelay ? _startDelay : 0.f, [p] {
        if (auto* system = p.get()) system->Play();
    });
}

Tween ParticleView::Hide() {
    Ref<Platform::ParticleSystem> p(particle());
    return ViewCall(*this, _useDelay ? _stopDelay : 0.f, [p] {
        if (auto* system = p.get()) system->Stop();
    });
}

void ParticleView::ForceHide() {
    // Hide calls Stop with its defaults; this asks for the living particles to be cleared as well,
    // so none lingers after a forced hide.
    if (auto* system = particle()) system->Stop(true, Platform::ParticleStopBehavior::StopEmittingAndClear);
}

// ---- ColliderView

Tween ColliderView::Show() {
    // The callback gets its own copy of the handle, so assigning another collider to the view does
    // not redirect a call already made.
    Ref<Platform::Collider> c = _collider;
    return ViewCall(*this, _showDelay, [c] {
        if (auto* collider = c.get()) collider->enabled(true);
    });
}

Tween ColliderView::Hide() {
    Ref<Platform::Collider> c = _collider;
    return ViewCall(*this, _disableDelay, [c] {
        if (auto* collider = c.get()) collider->enabled(false);
    });
}

void ColliderView::ForceHide() {
    if (auto* collider = _collider.get()) collider->enabled(false);
}

// ---- SoundView

Tween SoundView::Show() {
    if (auto* sound = _source.get()) sound->Play();
    // Answers 0 s whatever the sound's length, so the sound does not hold back the completion of
    // the presenter's sequence.
    return ViewCall(*this, 0.f, {});
}

Tween SoundView::Hide() {
    if (auto* sound = _source.get()) sound->Stop();
    return ViewCall(*this, 0.f, {});
}

void SoundView::ForceHide() {
    if (auto* sound = _source.get()) sound->Stop();
}

// ---- EventCameraView

Platform::SceneObject* EventCameraView::target() const {
    return _seftTarget ? &sceneObject() : _target.get();
}

Tween EventCameraView::Flash() {
    Ref<Platform::SceneObject> t(target());
    auto flash = Tweens::Sequence();
    // With `_showDelay` 0.5 and `_hideDelay` 1 the object goes on at 0.5 s and off at 1.5 s; the
    // whole 1.5 s counts towards the presenter's sequence.
    flash.AppendInterval(_showDelay)
        .AppendCallback([t] {
            if (auto* o = t.get()) o->SetActive(true);
        })
        .AppendInterval(_hideDelay)
        .AppendCallback([t] {
            if (auto* o = t.get()) o->SetActive(false);
        });
    // Linked to the view's object, not to the target, which may be another object; the callbacks
    // check the target themselves.
    flash.SetUnscaled(true).SetLink(sceneObject());
    return flash;
}

Tween EventCameraView::Show() {
    return _triggerOnShow ? Flash() : ViewCall(*this, 0.f, {});
}

Tween EventCameraView::Hide() {
    return _triggerOnHide ? Flash() : ViewCall(*this, 0.f, {});
}

void EventCameraView::ForceHide() {
    // Applies whichever triggers are set, even when neither Show nor Hide would flash.
    if (auto* o = target()) o->SetActive(false);
}

}  // namespace CoreSdk::Core::Views

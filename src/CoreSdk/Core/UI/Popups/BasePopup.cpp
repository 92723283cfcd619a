/*
 * Runs a popup's show and hide as tween sequences that share one id, the popup's instance id, so
 * starting either kills the other. `_isHidden` flips when a transition starts, not when it ends,
 * which is what lets an opposite call reverse it midway. Hooks run before the matching signals,
 * and both may call back into the popup, so Show and Hide compare `_transition` after each of
 * them. The closing steps hang on the sequence's completion.
 */
#include "CoreSdk/Core/UI/Popups/BasePopup.h"

#include <glm/glm.hpp>

#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Utilities/TweenShortcuts.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::UI::Popups {

using Marvek::Core::Utilities::TweenShortcuts;
using Platform::Ref;
using Platform::Tweening::Ease;
using Platform::Tweening::TweenId;
using Platform::Tweening::Tweens;

namespace {
// The parts of a transition run side by side, so the longest decides when it completes. With
// backdrop, body and punch a show takes 0.35 s, without the punch 0.2 s; a hide takes 0.2 s, set
// by the body.
constexpr float kOverlayShowDuration = 0.2f;
constexpr float kBodyShowDuration = 0.15f;
constexpr float kPunchDuration = 0.35f;
constexpr float kPunch = 0.25f;
constexpr int kPunchVibrato = 3;
constexpr float kPunchElasticity = 1.f;
constexpr float kOverlayHideDuration = 0.15f;
constexpr float kBodyHideDuration = 0.2f;
}  // namespace

BasePopup::~BasePopup() = default;

void BasePopup::DeclareBinds(Platform::BindTable<BasePopup>& t) {
    t.Add(&BasePopup::popupStorage, "popupStorage");
}

void BasePopup::Initialize() {
    if (PopupStorage* storage = popupStorage.get()) {
        if (_bind) _world ? storage->AddWorld(*this) : storage->Add(*this);
        // Outside the `_bind` check: an unregistered popup still closes when a storage wait
        // begins.
        storage->showBlocker.onBlock.On(this, &BasePopup::OnBlock);
        // OnDestroy unsubscribes from this storage, even if popupStorage has been pointed
        // elsewhere since.
        _subscribedStorage = Ref<PopupStorage>(storage);
    }
    // Runs OnHideComplete and the hide signals before OnInit, so a derived OnHideComplete must not
    // rely on what OnInit sets up.
    ForceHide();
    Init();
}

void BasePopup::Init() {
    SetContent(false);
    SetAlpha(_overlay, 0.f);
    SetAlpha(_graphic, 0.f);
    OnInit();
}

void BasePopup::OnBlock() {
    if (_keepOpenOnWait && !_isHidden) return;
    PopupStorage* storage = popupStorage.get();
    // The awaited popup passes CanShow as an exception, so it stays open if it was already shown.
    // Hide still respects hideBlocker.
    if (storage && !storage->CanShow(*this)) Hide();
}

bool BasePopup::StorageAllows() {
    // A popup without a storage is not held back by one.
    PopupStorage* storage = popupStorage.get();
    return !storage || storage->CanShow(*this);
}

void BasePopup::Show() {
    if (!StorageAllows() || !_isHidden || showBlocker.isBlocked()) return;
    const std::uint64_t transition = ++_transition;
    // Set before the hook so that a Hide called from inside it is accepted.
    _isHidden = false;
    OnShowStart();
    // Say this show is number 5 and OnShowStart calls Hide, which becomes 6 and starts its
    // fade-out. Back here 6 differs from 5, so the show stops before it dispatches showStarted or
    // kills the hide's tweens.
    if (_transition != transition) return;
    showStarted.Dispatch();
    if (_transition != transition) return;
    SetContent(true);

    const TweenId tweenId(instanceId());
    Tweens::Kill(tweenId);

    auto sequence = Tweens::Sequence();
    if (Platform::CanvasGroup* overlay = _overlay.get()) {
        sequence.Join(TweenShortcuts::FadeIn(*overlay, kOverlayShowDuration).SetEase(Ease::Linear));
    }
    Platform::CanvasGroup* body = _graphic.get();
    if (body) {
        if (_fadeContent) {
            sequence.Join(TweenShortcuts::FadeIn(*body, kBodyShowDuration).SetEase(Ease::Linear));
        } else {
            // Every hide leaves the body at 0: without the fade it must still be seen.
            body->alpha(1.f);
        }
        if (_punchZoom) {
            sequence.Join(Tweens::PunchScale(body->transform(), glm::vec3(kPunch), kPunchDuration,
                                             kPunchVibrato, kPunchElasticity));
        }
    }
    Ref<BasePopup> self(this);
    Ref<Platform::CanvasGroup> bodyRef(body);
    sequence.SetId(tweenId)
        .SetLink(sceneObject())
        .SetUnscaled(isIndependentTweensUpdate)
        .OnKill([bodyRef] {
            // A punch cut off by a hide would otherwise leave the body at whatever scale it had
            // reached.
            if (Platform::CanvasGroup* g = bodyRef.get()) g->transform().localScale(glm::vec3(1.f));
        })
        .OnComplete([self] {
            if (BasePopup* p = self.get()) p->CompleteShow();
        });
}

// Shared by the animated show and ShowInternal. The storage hears of it last, after the popup's
// own hook and subscribers, and only for a bound popup.
void BasePopup::CompleteShow() {
    OnShowComplete();
    showCompleted.Dispatch();
    if (PopupStorage* storage = popupStorage.get(); storage && _bind) storage->onShow.Dispatch(this);
}

void BasePopup::Hide() {
    // Unlike Show, this does not ask the storage: a wait restricts opening, not closing.
    if (_isHidden || hideBlocker.isBlocked()) return;
    const std::uint64_t transition = ++_transition;
    _isHidden = true;
    OnHideStart();
    if (_transition != transition) return;
    hideStarted.Dispatch();
    if (_transition != transition) return;

    const TweenId tweenId(instanceId());
    Tweens::Kill(tweenId);

    auto sequence = Tweens::Sequence();
    if (Platform::CanvasGroup* overlay = _overlay.get()) {
        // The backdrop keeps the library's default ease.
        sequence.Join(TweenShortcuts::FadeOut(*overlay, kOverlayHideDuration));
    }
    if (Platform::CanvasGroup* body = _graphic.get()) {
        sequence.Join(TweenShortcuts::FadeOut(*body, kBodyHideDuration).SetEase(Ease::Linear));
    }
    Ref<BasePopup> self(this);
    // Linked like the show: a popup destroyed mid-hide is never written to afterwards.
    sequence.SetId(tweenId).SetLink(sceneObject()).SetUnscaled(isIndependentTweensUpdate).OnComplete([self] {
        if (BasePopup* p = self.get()) p->CompleteHideAnimation();
    });
}

void BasePopup::CompleteHideAnimation() {
    OnHideComplete();
    hideCompleted.Dispatch();
    SetContent(false);
}

void BasePopup::ForceHide() {
    hideStarted.Dispatch();
    CompleteHide();
}

// No tween has lowered the alphas on this path, so they are set here, before hideCompleted
// subscribers run.
void BasePopup::CompleteHide() {
    OnHideComplete();
    SetContent(false);
    SetAlpha(_graphic, 0.f);
    SetAlpha(_overlay, 0.f);
    hideCompleted.Dispatch();
    if (PopupStorage* storage = popupStorage.get(); storage && _bind) storage->onHide.Dispatch(this);
}

// Asks neither the storage nor showBlocker, and skips OnShowStart and showStarted; listeners get
// only the completion signals.
void BasePopup::ShowInternal() {
    // A show like any other for the state: a running hide must not switch the content off later.
    ++_transition;
    _isHidden = false;
    const TweenId tweenId(instanceId());
    // A sequence still running would go on writing the alphas set below.
    Tweens::Kill(tweenId);
    SetContent(true);
    SetAlpha(_graphic, 1.f);
    SetAlpha(_overlay, 1.f);
    CompleteShow();
}

void BasePopup::SetContent(bool on) {
    if (Platform::SceneObject* content = _content.get()) content->SetActive(on);
}

void BasePopup::SetAlpha(const Ref<Platform::CanvasGroup>& group, float alpha) {
    if (Platform::CanvasGroup* g = group.get()) g->alpha(alpha);
}

void BasePopup::OnDestroy() {
    showBlocker.Dispose();
    hideBlocker.Dispose();
    if (PopupStorage* storage = _subscribedStorage.get())
        storage->showBlocker.onBlock.Off(this, &BasePopup::OnBlock);
    _subscribedStorage = nullptr;
}

}  // namespace Marvek::Core::UI::Popups

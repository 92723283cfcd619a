/*
 * Wraps a tween and turns its callbacks into signals. Follow wires the tween's completion, kill
 * and update to this object. The paths that end the effect set _finished before they kill the
 * tween, because that kill can come back into Kill through the tween's own callback, where the
 * flag turns it away.
 */
#include "CoreSdk/Core/Fx/Effects/TweenEffect.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Fx::Effects {

TweenEffect::TweenEffect(Platform::Tweening::Tween tween) : _tween(std::move(tween)) {
    Follow();
}

TweenEffect::TweenEffect(Platform::Tweening::Tween tween, Platform::Transform& target)
    : _target(&target), _tween(std::move(tween)) {
    _tween.SetLink(target.sceneObject());
    Follow();
}

void TweenEffect::Follow() {
    // The tween may outlive this effect: its callbacks hold the effect weakly.
    Platform::Ref<TweenEffect> self(this);
    _tween.SetUnscaled(false)
        .OnComplete([self] {
            if (TweenEffect* e = self.get()) e->OnComplete();
        })
        .OnKill([self] {
            if (TweenEffect* e = self.get()) e->Kill();
        })
        .OnUpdate([self] {
            TweenEffect* e = self.get();
            if (!e) return;
            const auto& t = e->_tween;
            e->onTimeProgress.Dispatch(Utilities::Datas::TimeProgressData(t.Elapsed(true), t.Duration(true)));
        });
}

std::shared_ptr<TweenEffect> TweenEffect::empty() {
    std::shared_ptr<TweenEffect> e(new TweenEffect());
    e->Empty();
    return e;
}

TweenEffect& TweenEffect::Empty() {
    // With both flags set, a later Kill or CompleteOnKill(true) dispatches nothing.
    _finished = true;
    _completed = true;
    _tween = {};
    return *this;
}

TweenEffect& TweenEffect::CompleteOnKill(bool value) {
    _completeOnKill = value;
    // Covers an effect that was killed or finished before this option was set: onComplete goes out
    // now, late but still once.
    if (value && _finished && !_completed) Complete();
    return *this;
}

void TweenEffect::OnComplete() {
    if (_completed) return;
    _finished = true;
    // The kill callback finds _finished set, so a normal completion raises no onKill.
    _tween.Kill();
    Complete();
}

void TweenEffect::Complete() {
    if (_completed) return;
    _completed = true;
    onComplete.Dispatch();
}

void TweenEffect::Kill() {
    if (_finished) return;
    // Finished before anything is dispatched, so a subscriber's own Kill finds it ended.
    _finished = true;
    if (_completeOnKill) Complete();
    _tween.Kill();
    onKill.Dispatch();
}

void TweenEffect::Finish() {
    _finished = true;
    _tween.Kill();
}

}  // namespace Marvek::Core::Fx::Effects

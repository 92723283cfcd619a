#pragma once

#include <memory>
#include <utility>

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/TweenCore.h"
#include "Platform/Tweening/ValueTween.h"

namespace Platform::Tweening {

// The settings, controls and queries every handle shares (Tween, Tweener<T>, Sequence).
// Settings chain and return the handle itself. A handle holds its tween by shared state: it
// is safe to query and to control at any time, also after the tween completed or was killed
// (controls then do nothing and queries answer for the finished tween). An empty handle
// (default-constructed) behaves like one whose tween is long gone.
//
// A member of a sequence is run by its sequence: its id, target, link, delay, loops and clock
// were fixed when it joined, and Kill, Complete, Pause, Play and Restart on it do nothing.
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // ---- settings
    Self& SetId(TweenId id) {
        if (_core) _core->ConfigureId(std::move(id));
        return self();
    }
    // The object the tween works on (kill-by-target finds it by this); the tween is killed once
    // that object is destroyed. Shortcuts on transforms set their transform.
    Self& SetTarget(const Object& target) {
        if (_core) _core->ConfigureTarget(&target);
        return self();
    }
    Self& SetTarget(const Object* target) {
        if (_core) _core->ConfigureTarget(target);
        return self();
    }
    // Killed (on-kill fires) when `object` is destroyed, before its memory is released and
    // while it can still be read; switching the object off does not touch the tween.
    Self& SetLink(SceneObject& object) {
        if (_core) _core->ConfigureLink(object);
        return self();
    }
    // Seconds before the first loop starts (once, not per loop).
    Self& SetDelay(float seconds) {
        if (_core) _core->ConfigureDelay(seconds);
        return self();
    }
    // `count` loops (-1: forever) of the given kind.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (_core) _core->ConfigureLoops(count, type);
        return self();
    }
    Self& SetEase(Ease ease) {
        if (_core && !_core->killed)
            _core->ease = detail::EaseSetting{ease, std::numeric_limits<float>::quiet_NaN(), 0.f, {}};
        return self();
    }
    // `overshoot`: the back eases' overshoot or the elastic eases' amplitude; `period`: the
    // elastic eases' period.
    Self& SetEase(Ease ease, float overshoot, float period = 0.f) {
        if (_core && !_core->killed) _core->ease = detail::EaseSetting{ease, overshoot, period, {}};
        return self();
    }
    // An authored curve as the ease (normalised time in, fraction of the change out).
    Self& SetEase(EaseFunction curve) {
        if (_core && !_core->killed) {
            if (curve) {
                _core->ease.curve = std::make_shared<const EaseFunction>(std::move(curve));
            } else {
                _core->ease.curve.reset();
            }
        }
        return self();
    }
    // Runs on unscaled frame time (ignores the time scale).
    Self& SetUnscaled(bool unscaled = true) {
        if (_core) _core->ConfigureUnscaled(unscaled);
        return self();
    }

    // ---- callbacks (each replaces the one set before)
    // When the tween first starts, after its delay.
    Self& OnStart(Callback cb) { return Set(&detail::TweenCore::onStart, std::move(cb)); }
    // After every change of the value, the last one included.
    Self& OnUpdate(Callback cb) { return Set(&detail::TweenCore::onUpdate, std::move(cb)); }
    // At the end of every loop.
    Self& OnStepComplete(Callback cb) { return Set(&detail::TweenCore::onStepComplete, std::move(cb)); }
    // When the tween reaches its end (never for an endless one unless completed by hand).
    Self& OnComplete(Callback cb) { return Set(&detail::TweenCore::onComplete, std::move(cb)); }
    // Whenever the tween is removed: killed, destroyed with its link, or after it completed
    // (then after on-complete). Members of a sequence fire it when the sequence is removed.
    Self& OnKill(Callback cb) { return Set(&detail::TweenCore::onKill, std::move(cb)); }

    // ---- control
    // Removes the tween; with `complete` it first jumps to its end (on-complete fires).
    void Kill(bool complete = false) const {
        if (_core) _core->Kill(complete);
    }
    // Jumps to the end, fires on-complete and removes the tween. An endless tween ends its
    // present loop.
    void Complete() const {
        if (_core) _core->Complete();
    }
    void Pause() const {
        if (_core) _core->Pause();
    }
    void Play() const {
        if (_core) _core->Play();
    }
    void TogglePause() const {
        if (_core) _core->playing ? _core->Pause() : _core->Play();
    }
    // Back to the start values and running again (the start delay again with `includeDelay`).
    void Restart(bool includeDelay = true) const {
        if (_core) _core->Restart(includeDelay);
    }

    // ---- queries
    bool valid() const { return _core != nullptr; }
    // Not yet removed (paused, delayed or running; a member while its sequence lives).
    bool active() const { return _core && !_core->killed; }
    // Active, not paused (itself or an enclosing sequence) and not at its end.
    bool playing() const { return _core && _core->IsPlaying(); }
    bool started() const { return _core && _core->started; }
    // Reached its end (stays true after removal).
    bool completed() const { return _core && _core->completed; }
    // Time run so far, the start delay excluded; with `includeLoops` across every loop.
    float Elapsed(bool includeLoops = true) const {
        if (!_core) return 0.f;
        return static_cast<float>(includeLoops ? _core->position : _core->LoopElapsed());
    }
    // One loop, or with `includeLoops` every loop (infinity for an endless tween).
    float Duration(bool includeLoops = true) const {
        if (!_core) return 0.f;
        return static_cast<float>(includeLoops ? _core->FullDuration() : _core->LoopDuration());
    }
    int completedLoops() const { return _core ? _core->completedLoops : 0; }
    int loops() const { return _core ? _core->loops : 0; }
    LoopType loopType() const { return _core ? _core->loopType : LoopType::Restart; }
    float delay() const { return _core ? _core->delay : 0.f; }
    bool unscaled() const { return _core && _core->unscaled; }
    TweenId id() const { return _core ? _core->id : TweenId{}; }
    ObjectId target() const { return _core ? _core->target : ObjectId{}; }
    bool isSequence() const { return _core && _core->isSequence(); }
    bool nested() const { return _core && _core->parent != nullptr; }

    const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

    template <class Other>
    bool operator==(const TweenHandle<Other>& other) const {
        return _core == other.core();
    }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(Callback detail::TweenCore::*slot, Callback cb) {
        if (_core && !_core->killed) (*_core).*slot = std::move(cb);
        return self();
    }

    std::shared_ptr<detail::TweenCore> _core;
};

// A handle to any tween, sequence or delayed call.
class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle<Tween>::TweenHandle;
    template <class Other>
    Tween(const TweenHandle<Other>& other) : TweenHandle<Tween>(other.core()) {}
};

// A handle to a tween of one value of type T, with the settings that need the value type.
template <TweenValue T>
class Tweener : public TweenHandle<Tweener<T>> {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<detail::ValueTween<T>> core)
        : TweenHandle<Tweener<T>>(std::move(core)) {}

    // The end value is an offset from the start value (set this before From()).
    Tweener& SetRelative(bool relative = true) {
        if (auto* c = value(); c && !c->started) c->relative = relative;
        return *this;
    }
    // Starts from `start` instead of the value found when the tween starts; with `setNow` the
    // value is set to it at once. `relative`: `start` is an offset from the present value.
    Tweener& From(const T& start, bool setNow = true, bool relative = false) {
        if (auto* c = value()) c->FromValue(start, setNow, relative);
        return *this;
    }
    // Runs backwards: from the end value given at creation (set at once) to the present
    // value, which is read now.
    Tweener& From() {
        if (auto* c = value()) c->FromEnd(true);
        return *this;
    }
    // The start and end values in use (known once the tween started).
    T startValue() const {
        auto* c = value();
        return c ? c->start : T{};
    }
    T endValue() const {
        auto* c = value();
        return c ? detail::ValueOps<T>::Eval(c->start, c->change, 1.0) : T{};
    }

private:
    detail::ValueTween<T>* value() const { return static_cast<detail::ValueTween<T>*>(this->_core.get()); }
};

}  // namespace Platform::Tweening

#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// A show animation that plays each time its object is switched on (with PlayOnEnable): it is
// put back to its start state, then animated. T is what it animates (a canvas group or a
// transform).
template <class T>
class TweenAnimation : public Platform::Component {
    PLATFORM_OBJECT(TweenAnimation, Platform::Component)

    bool PlayOnEnable = true;

    // Prepares and animates the animated thing; an empty tween when there is none.
    virtual Platform::Tweening::Tween Animate() {
        T* target = animated();
        if (!target) return {};
        Prepare(*target);
        return Animate(*target);
    }
    virtual void OnRestore() {}
    virtual void Prepare(T& /*target*/) {}
    virtual Platform::Tweening::Tween Animate(T& target) = 0;

    // Kills the running animation and puts the start state back.
    void Restore() {
        _animationTweener.Kill();
        OnRestore();
    }

    const Platform::Tweening::Tween& animationTweener() const { return _animationTweener; }

protected:
    // What Animate() works on.
    virtual T* animated() = 0;

    void OnEnable() override {
        if (!PlayOnEnable) return;
        Restore();
        _animationTweener = Animate();
    }
    void OnDisable() override {
        if (PlayOnEnable) Restore();
    }

    Platform::Tweening::Tween _animationTweener;
};

}  // namespace Marvek::Core::Fx

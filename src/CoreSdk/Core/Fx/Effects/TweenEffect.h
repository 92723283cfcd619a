#pragma once

#include <memory>

#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "CoreSdk/Core/Models/ICompletable.h"
#include "CoreSdk/Core/Progress/ITimeProgressChanger.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx::Effects {

// A tween seen as a completable: it ends once, by completion, by a kill or by Finish. A normal
// completion dispatches onComplete once and no onKill; a kill dispatches onKill (after
// onComplete when kills count as completion). Each signal is dispatched at most once, also when
// a subscriber kills the effect again from inside its own callback.
class TweenEffect : public Platform::Object,
                    public IStopEffect,
                    public Models::ICompletable,
                    public Progress::ITimeProgressChanger {
    PLATFORM_OBJECT(TweenEffect, Platform::Object, IStopEffect, Models::ICompletable,
                    Progress::ITimeProgressChanger)

    // Puts the tween on scaled time and follows it.
    explicit TweenEffect(Platform::Tweening::Tween tween);
    // Also links the tween to the target's object.
    TweenEffect(Platform::Tweening::Tween tween, Platform::Transform& target);

    // A new effect that is already finished and completed, without a tween.
    static std::shared_ptr<TweenEffect> empty();
    // Marks this one finished and completed and lets go of its tween.
    TweenEffect& Empty();
    // With true, a kill also counts as completion; a finished effect that has not completed
    // completes at once.
    TweenEffect& CompleteOnKill(bool value);

    void Stop() override { Kill(); }
    void Kill();
    // Ends the effect and kills the tween without any signal.
    void Finish();

    bool finished() const { return _finished; }
    bool completed() const override { return _completed; }
    bool completeOnKill() const { return _completeOnKill; }
    const Platform::Tweening::Tween& tween() const { return _tween; }
    Platform::Transform* target() const { return _target.get(); }

    Signals::TheSignal<> onKill;

private:
    TweenEffect() = default;
    void Follow();
    void OnComplete();
    void Complete();

    Platform::Ref<Platform::Transform> _target;
    Platform::Tweening::Tween _tween;
    bool _finished = false;
    bool _completed = false;
    bool _completeOnKill = false;
};

}  // namespace Marvek::Core::Fx::Effects

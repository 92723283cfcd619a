/*
 * Switches an object to one state at once and to the opposite state after _delay, using delayed
 * calls linked to this scene object.
 */
#include "CoreSdk/Core/Utilities/DelayedActiveChanger.h"

#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Utilities {

using Platform::Tweening::Tweens;

Platform::Tweening::Tween DelayedActiveChanger::SetActiveLater(bool active, bool id) {
    return Tweens::DelayedCall(_delay,
                               [object = _gameObject, active] {
                                   if (Platform::SceneObject* o = object.get()) o->SetActive(active);
                               })
        .SetId(id)
        .SetLink(sceneObject());
}

void DelayedActiveChanger::OnEnable() {
    // Otherwise the switch-on left by a quick switch-off would land before this delay is over.
    _pendingFromDisable.Kill();
    Platform::SceneObject* object = _gameObject.get();
    if (!object) return;
    // With both flags set only this branch runs: off now, on later.
    if (_enable) {
        object->SetActive(false);
        SetActiveLater(true, _disable);
    } else if (_disable) {
        object->SetActive(true);
        SetActiveLater(false, _disable);
    }
}

void DelayedActiveChanger::OnDisable() {
    Tweens::Kill(_disable);
    // Kept apart so that the next OnEnable can cancel exactly this call.
    if (_enable && _gameObject) _pendingFromDisable = SetActiveLater(true, _enable);
}

}  // namespace Marvek::Core::Utilities

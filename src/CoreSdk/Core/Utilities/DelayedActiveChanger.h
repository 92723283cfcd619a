#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Utilities {

// Switches an object on (with _enable) or off (with _disable) a while after this component is
// switched on. Its delayed calls carry the bool ids true and false, shared with every other
// changer: a switch-off cancels the pending calls of every changer tagged like it.
class DelayedActiveChanger : public Platform::Component {
    PLATFORM_OBJECT(DelayedActiveChanger, Platform::Component)

    Platform::Ref<Platform::SceneObject> _gameObject;
    bool _enable = false;
    bool _disable = false;
    float _delay = 0.f;  // seconds of game time

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tweening::Tween SetActiveLater(bool active, bool id);

    // The switch-on the last switch-off left pending.
    Platform::Tweening::Tween _pendingFromDisable;
};

}  // namespace Marvek::Core::Utilities

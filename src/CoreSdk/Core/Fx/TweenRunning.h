#pragma once

#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// A tween still on its way: not removed and not at its end. Inside its own on-complete a tween
// no longer counts, so a loop restarted from there starts a new one.
inline bool IsRunning(const Platform::Tweening::Tween& tween) {
    return tween.active() && !tween.completed();
}

}  // namespace Marvek::Core::Fx

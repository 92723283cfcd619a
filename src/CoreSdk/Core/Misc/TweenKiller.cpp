/*
 * Stops all tweens on destruction, passing false so that none is completed.
 */
#include "CoreSdk/Core/Misc/TweenKiller.h"

#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Misc {

void TweenKiller::OnDestroy() {
    Platform::Tweening::Tweens::KillAll(false);
}

}  // namespace Marvek::Core::Misc

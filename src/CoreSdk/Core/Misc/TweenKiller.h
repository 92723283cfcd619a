#pragma once

#include "Platform/Core/Component.h"

namespace Marvek::Core::Misc {

// When destroyed, kills every running tween of the game where it stands: no completion runs.
class TweenKiller : public Platform::Component {
    PLATFORM_OBJECT(TweenKiller, Platform::Component)

protected:
    void OnDestroy() override;
};

}  // namespace Marvek::Core::Misc

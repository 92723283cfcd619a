#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::AutoBattlers::Projectiles {

// Something thrown: tells where it hit, then that its flight is over.
class Projectile : public Platform::Component {
    PLATFORM_OBJECT(Projectile, Platform::Component)

    Projectile() { frameCalls(Platform::FrameCalls::None); }

    Marvek::Core::Signals::TheSignal<glm::vec3> onHit;
    Marvek::Core::Signals::TheSignal<Projectile*> onComplete;

    void Hit(const glm::vec3& position) { onHit.Dispatch(position); }
    void Complete() { onComplete.Dispatch(this); }
};

}  // namespace CoreSdk::AutoBattlers::Projectiles

#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace CoreSdk::Core::Utilities {

// After every frame, puts its own transform where the target is: the target's world position and
// rotation, and its local scale.
class TransformLinker : public Platform::Component {
    PLATFORM_OBJECT(TransformLinker, Platform::Component)

    TransformLinker() { frameCalls(Platform::FrameCalls::Late); }

    Platform::Ref<Platform::Transform> _target;

protected:
    void LateUpdate() override {
        Platform::Transform* target = _target.get();
        if (!target) return;
        Platform::Transform& own = transform();
        own.position(target->position());
        own.rotation(target->rotation());
        own.localScale(target->localScale());
    }
};

}  // namespace CoreSdk::Core::Utilities

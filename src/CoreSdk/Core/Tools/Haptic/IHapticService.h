#pragma once

#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Tools::Haptic {

// The run's haptics: nine feedback kinds, each played only while the service is enabled.
class IHapticService {
    PLATFORM_INTERFACE(IHapticService)

    virtual bool enabled() const = 0;
    virtual void enabled(bool value) = 0;

    virtual void Selection() = 0;
    virtual void Success() = 0;
    virtual void Warning() = 0;
    virtual void Failure() = 0;
    virtual void LightImpact() = 0;
    virtual void MediumImpact() = 0;
    virtual void HeavyImpact() = 0;
    virtual void RigidImpact() = 0;
    virtual void SoftImpact() = 0;
};

}  // namespace CoreSdk::Core::Tools::Haptic

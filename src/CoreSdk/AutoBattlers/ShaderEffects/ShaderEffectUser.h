#pragma once

#include "Platform/Core/Component.h"

namespace CoreSdk::AutoBattlers::ShaderEffects {

// Marks a UI element that a ShaderEffectPlayer above it drives.
class ShaderEffectUser : public Platform::Component {
    PLATFORM_OBJECT(ShaderEffectUser, Platform::Component)
};

}  // namespace CoreSdk::AutoBattlers::ShaderEffects

#pragma once

#include <vector>

#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Fx::Effects {

// Switches on one object of a list drawn at random (or, with the empty variant, possibly none).
class SelectObjectEffect : public Platform::Component, public IPlayEffect {
    PLATFORM_OBJECT(SelectObjectEffect, Platform::Component, IPlayEffect)

    bool _includeEmptyVariant = true;
    std::vector<Platform::Ref<Platform::SceneObject>> _objects;

    void Play() override;
};

}  // namespace Marvek::Core::Fx::Effects

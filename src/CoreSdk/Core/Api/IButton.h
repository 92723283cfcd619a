#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Api {

// Something the player taps: a screen button or an object of the level world. The interface
// holds the click signal itself, so every button exposes it as the member `onClick`.
class IButton {
    PLATFORM_INTERFACE(IButton)

    virtual Platform::SceneObject& gameObject() const = 0;
    virtual Platform::Transform& transform() const = 0;
    virtual bool interactable() const = 0;
    virtual void interactable(bool value) = 0;

    Marvek::Core::Signals::TheSignal<> onClick;
};

}  // namespace CoreSdk::Core::Api

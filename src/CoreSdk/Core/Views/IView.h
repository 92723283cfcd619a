#pragma once

#include "Platform/Core/SceneObject.h"
#include "Platform/Core/TypeInfo.h"
#include "Platform/Tweening/Tween.h"

namespace CoreSdk::Core::Views {

// One part of a presenter's look. Show and Hide start the change and answer the tween that
// covers it, which the presenter places in its sequence; ForceHide takes the hidden look at once.
// Every tween a view answers reaches its objects through weak handles and is linked to the view's
// object, so it never writes to an object that is gone.
class IView {
    PLATFORM_INTERFACE(IView)

    virtual Platform::Tweening::Tween Show() = 0;
    virtual Platform::Tweening::Tween Hide() = 0;
    virtual void ForceHide() = 0;
    virtual Platform::SceneObject& gameObject() = 0;
};

}  // namespace CoreSdk::Core::Views

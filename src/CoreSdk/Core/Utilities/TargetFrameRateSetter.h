#pragma once

#include "Platform/Application/Application.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Utilities {

// Sets the application's target frame rate when it is created.
class TargetFrameRateSetter : public Platform::Component {
    PLATFORM_OBJECT(TargetFrameRateSetter, Platform::Component)

    int _frameRate = 60;

protected:
    void Awake() override { Platform::Application::targetFrameRate(_frameRate); }
};

}  // namespace CoreSdk::Core::Utilities

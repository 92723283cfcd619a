#pragma once

#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Routine.h"

namespace CoreSdk::Core::Scenes {

// Switches its objects on one per frame, in list order, from its creation on.
class InitOrder : public Platform::Component {
    PLATFORM_OBJECT(InitOrder, Platform::Component)

    // Configured.
    std::vector<Platform::Ref<Platform::SceneObject>> _sceneObjects;

protected:
    void Awake() override;

private:
    static Platform::Routine SwitchOn(std::vector<Platform::Ref<Platform::SceneObject>> objects);
};

}  // namespace CoreSdk::Core::Scenes

#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/UI/Button.h"

namespace CoreSdk::Core::Scenes {

// While switched on, a click of the UI button on its object loads `_sceneName` through the
// loading screen, unless a loading runs. Loaded singly, the scene replaces the level root behind
// the level loader's back: not for use inside a level.
class SceneChangeButton : public Platform::Component {
    PLATFORM_OBJECT(SceneChangeButton, Platform::Component)

    // Configured.
    std::string _sceneName;

    Platform::Button* button();
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Button> _listened;
    int _listenerId = 0;
};

}  // namespace CoreSdk::Core::Scenes

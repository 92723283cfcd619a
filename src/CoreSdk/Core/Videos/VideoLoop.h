#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Rendering/VideoPlayer.h"

namespace CoreSdk::Core::Videos {

// Prepares the video of its object when created and, while switched on, plays it again each time
// it reaches its end.
class VideoLoop : public Platform::Component {
    PLATFORM_OBJECT(VideoLoop, Platform::Component)

    Platform::VideoPlayer* player();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::VideoPlayer> _player;
    bool _playerLookedUp = false;
    Platform::Ref<Platform::VideoPlayer> _listened;
    int _endListener = 0;
};

}  // namespace CoreSdk::Core::Videos

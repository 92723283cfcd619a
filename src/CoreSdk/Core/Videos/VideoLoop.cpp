/*
 * Plays a video again each time its player reports the end, as long as this component is enabled.
 * Awake prepares the player, OnEnable adds the listener and OnDisable removes it.
 */
#include "CoreSdk/Core/Videos/VideoLoop.h"

#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Videos {

Platform::VideoPlayer* VideoLoop::player() {
    // The flag limits this to one lookup, even when none is found, so a player added later is not
    // picked up.
    if (!_playerLookedUp) {
        _playerLookedUp = true;
        _player = Platform::Ref<Platform::VideoPlayer>(sceneObject().GetComponent<Platform::VideoPlayer>());
    }
    return _player.get();
}

void VideoLoop::Awake() {
    if (Platform::VideoPlayer* p = player()) p->Prepare();
}

void VideoLoop::OnEnable() {
    Platform::VideoPlayer* p = player();
    if (!p) return;
    _listened = Platform::Ref<Platform::VideoPlayer>(p);
    _endListener = p->endReached.Add([](Platform::VideoPlayer& video) { video.Play(); });
}

void VideoLoop::OnDisable() {
    if (Platform::VideoPlayer* p = _listened.get()) p->endReached.Remove(_endListener);
    _listened = nullptr;
    _endListener = 0;
}

}  // namespace CoreSdk::Core::Videos

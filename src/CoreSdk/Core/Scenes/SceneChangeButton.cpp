/*
 * Forwards a UI button's click to the scene loader. OnEnable adds the listener and OnDisable
 * removes it by its id, from the very button remembered in _listened.
 */
#include "CoreSdk/Core/Scenes/SceneChangeButton.h"

#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/WeakCall.h"

namespace CoreSdk::Core::Scenes {

Platform::Button* SceneChangeButton::button() {
    if (!_button) _button = Platform::Ref<Platform::Button>(sceneObject().GetComponent<Platform::Button>());
    return _button.get();
}

void SceneChangeButton::OnClick() {
    SceneLoadManager* manager = SceneLoadManager::instance();
    if (!manager || manager->isLoading) return;
    manager->ChangeScene(_sceneName);
}

void SceneChangeButton::OnEnable() {
    Platform::Button* b = button();
    // Without a button _listened stays null, which makes the matching OnDisable do nothing.
    if (!b) return;
    _listenerId = b->onClick().Add(Platform::WeakCall(*this, &SceneChangeButton::OnClick));
    _listened = Platform::Ref<Platform::Button>(b);
}

void SceneChangeButton::OnDisable() {
    if (Platform::Button* b = _listened.get()) b->onClick().Remove(_listenerId);
    _listened = nullptr;
}

}  // namespace CoreSdk::Core::Scenes

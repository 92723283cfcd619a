/*
 * Runs scene changes around one shared loading state, opened by BeginLoading and closed by
 * onLoadingCompleted and the screen's fade. ChangeScene drives the progress itself from a
 * coroutine. ChangeSceneExternal only opens the state: the outside caller must end it with
 * CompleteExternal, or isLoading stays true and ChangeScene keeps returning early.
 */
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"

#include <algorithm>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Scenes {

LoadingScreen* SceneLoadManager::loadingScreen() {
    SceneLoadManager* manager = instance();
    return manager ? manager->_loadingScreen.get() : nullptr;
}

void SceneLoadManager::ApplyProgress(const std::string& text, float progress) {
    if (LoadingScreen* screen = loadingScreen()) screen->SetProgress(text, progress);
}

void SceneLoadManager::Awake() {
    if (_instance && _instance.get() != this) {
        sceneObject().Destroy();
        return;
    }
    _instance = Platform::Ref<SceneLoadManager>(this);
    if (!sceneObject().parent()) sceneObject().DontDestroyOnLoad();
}

void SceneLoadManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the reference to
    // the surviving manager.
    if (_instance.get() == this) _instance = nullptr;
}

void SceneLoadManager::BeginLoading() {
    if (LoadingScreen* screen = _loadingScreen.get()) screen->Show();
    isLoadedInternal = false;
    isLoading = true;
    onLoadingStart.Dispatch();
}

void SceneLoadManager::ChangeSceneExternal() {
    BeginLoading();
}

void SceneLoadManager::CompleteExternal() {
    isLoadedInternal = true;
    isLoading = false;
    ApplyProgress("Completing", 1.f);
    onLoadingCompleted.Dispatch();
    if (LoadingScreen* screen = _loadingScreen.get()) screen->Hide(true);
}

void SceneLoadManager::ChangeScene(const std::string& sceneName) {
    if (isLoading) return;
    if (!Platform::Engine::Current().scenes().IsRegistered(sceneName)) {
        Platform::Log::Error("no scene '" + sceneName + "' to load");
        return;
    }
    StartCoroutine(ChangeSceneRoutine(sceneName));
}

Platform::Routine SceneLoadManager::ChangeSceneRoutine(std::string sceneName) {
    BeginLoading();
    _preparedSceneOperation =
        Platform::Engine::Current().scenes().LoadSceneAsync(sceneName, Platform::LoadSceneMode::Single);
    _preparedSceneOperation->allowSceneActivation(false);
    float progress = 0.f;
    // Ends at 0.9 rather than 1 because activation is being held back. With the default cap of
    // 0.75, a load at 0.6 is shown as 0.45, so this phase stays below 0.675.
    while (_preparedSceneOperation->progress() < 0.9f) {
        progress = _preparedSceneOperation->progress() * _firstLoadingProgressCap;
        onLoadingProgressChange.Dispatch(progress);
        co_await Platform::NextFrame();
    }
    co_await Platform::NextFrame();
    _preparedSceneOperation->allowSceneActivation(true);
    isLoadedInternal = true;
    float elapsed = 0.f;
    while (elapsed < _secondLoadingDuration) {
        elapsed += Platform::Time::deltaTime();
        // Closes a growing share of the remaining gap, and the whole of it once elapsed reaches
        // the duration, so the bar finishes at 1. With the default 1 s, a progress of 0.6 at
        // elapsed 0.5 becomes 0.8.
        progress += (1.f - progress) * std::clamp(elapsed / _secondLoadingDuration, 0.f, 1.f);
        onLoadingProgressChange.Dispatch(progress);
        co_await Platform::NextFrame();
    }
    isLoading = false;
    onLoadingCompleted.Dispatch();
    if (LoadingScreen* screen = _loadingScreen.get()) screen->Hide(true);
}

}  // namespace CoreSdk::Core::Scenes

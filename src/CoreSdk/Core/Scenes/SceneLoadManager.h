#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Scenes/LoadingScreen.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Scene.h"
#include "Platform/Routines/Routine.h"

namespace CoreSdk::Core::Scenes {

// The single loading-screen owner of the run: shows the boot's and the level changes' progress
// and loads other scenes through the screen. The first one created becomes `instance` and
// survives scene loads (it must sit on a root object); a later one destroys its own object.
// Code reaches it through `instance`, not through the module containers.
class SceneLoadManager : public Platform::Component, public Modules::ICrossSceneModule {
    PLATFORM_OBJECT(SceneLoadManager, Platform::Component, Modules::ICrossSceneModule)

    // Configured.
    Platform::Ref<LoadingScreen> _loadingScreen;
    float _firstLoadingProgressCap = 0.75f;
    float _secondLoadingDuration = 1.f;

    bool isLoadedInternal = true;
    bool isLoading = false;

    static SceneLoadManager* instance() { return _instance.get(); }
    static LoadingScreen* loadingScreen();

    // The screen's slider and caption at once; nothing is dispatched. Nothing without a screen.
    static void ApplyProgress(const std::string& text, float progress);

    // Shows the screen for a change driven from outside (the level reload).
    void ChangeSceneExternal();
    // Ends such a change: "Completing" 1, onLoadingCompleted, then the screen fades out.
    void CompleteExternal();
    // Loads `sceneName` as the only scene through the screen; ignored while loading. An unknown
    // scene is reported on the log and changes nothing.
    void ChangeScene(const std::string& sceneName);

    Marvek::Core::Signals::TheSignal<> onLoadingStart;
    Marvek::Core::Signals::TheSignal<float> onLoadingProgressChange;
    Marvek::Core::Signals::TheSignal<> onLoadingCompleted;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BeginLoading();
    Platform::Routine ChangeSceneRoutine(std::string sceneName);

    static inline Platform::Ref<SceneLoadManager> _instance;
    std::shared_ptr<Platform::SceneLoadOperation> _preparedSceneOperation;
};

}  // namespace CoreSdk::Core::Scenes

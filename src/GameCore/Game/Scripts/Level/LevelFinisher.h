#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Core::Analytics {
class IAnalytics;
}
namespace Marvek::Core::Fx::Effects {
class EffectPlayer;
}
namespace Marvek::Core::UI::Menus {
class Hud;
}
namespace Marvek::Core::UI::Popups {
class PopupStorage;
}
namespace GameCore::Game::Scripts::Level {
class GameLevel;
}
namespace GameCore::Game::Scripts::Misc {
class CameraSwipeController;
}
namespace Platform {
class SceneObject;
}

namespace Game::Level {

// Sends the level's start checkpoint, and offers a staged finish: the level completes, the HUD
// and the camera swipe are held, and 1.5 s later a finish camera comes on with the level-end popup.
class LevelFinisher : public CoreSdk::Core::Api::CallbackMono, public CoreSdk::Core::Api::IAwake {
    PLATFORM_OBJECT(LevelFinisher, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IAwake)

    static constexpr float kCameraDelay = 1.5f;

    LevelFinisher();

    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _player;
    Platform::Ref<Platform::SceneObject> _camera;

    Platform::Ref<CoreSdk::Core::Analytics::IAnalytics> analytics;
    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    Platform::Ref<Marvek::Core::UI::Popups::PopupStorage> popupStorage;
    Platform::Ref<GameCore::Game::Scripts::Misc::CameraSwipeController> swipeController;
    Platform::Ref<Marvek::Core::UI::Menus::Hud> hud;
    static void DeclareBinds(Platform::BindTable<LevelFinisher>& t);

    bool finished() const { return _finished; }

    void OnAwake() override;
    // Once per level run.
    void Finish();

private:
    bool _finished = false;
};

}  // namespace Game::Level

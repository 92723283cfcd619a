#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"

namespace CoreSdk::Core::Analytics {
class IAnalytics;
}
namespace GameCore::Game::Scripts::Level {
class GameLevel;
}
namespace GameCore::Game::Scripts::Combat::Tower {
class PlayerTower;
}

namespace Game::Level {

class FirstLaunchPlayer;
namespace Fx {
class LevelRewardView;
}

// The level-end popup. The level's completion (once) is the victory: the saved level index rises
// and 10 hard currency are offered; every death of the tower is the defeat, offering 5. Either
// way the level's run state (its save folder) is cleared before the popup shows, so quitting at
// the popup and relaunching replays the level instead of offering the reward again. As it opens
// it hides every other popup, prepares the next level root and switches the music to the menu;
// no other popup's hold can keep it from showing.
class LevelCompletePopup : public Marvek::Core::UI::Popups::TypePopup,
                           public CoreSdk::Core::Modules::ISceneModule,
                           public CoreSdk::Core::Api::IAwake {
    PLATFORM_OBJECT(LevelCompletePopup, Marvek::Core::UI::Popups::TypePopup,
                    CoreSdk::Core::Modules::ISceneModule, CoreSdk::Core::Api::IAwake)

    static constexpr float kVictoryReward = 10.f;
    static constexpr float kDefeatReward = 5.f;
    static constexpr float kPrepareDelay = 0.75f;

    LevelCompletePopup();
    ~LevelCompletePopup() override;

    // ---- editor data
    Platform::Ref<Platform::SceneObject> _victoryVariant;
    Platform::Ref<Platform::SceneObject> _deathVariant;
    Platform::Ref<Fx::LevelRewardView> _rewardView;
    Fx::LevelRewardView* rewardView() const { return _rewardView.get(); }

    Platform::Ref<CoreSdk::Core::Analytics::IAnalytics> analytics;
    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    Platform::Ref<FirstLaunchPlayer> firstLaunchPlayer;
    Platform::Ref<GameCore::Game::Scripts::Combat::Tower::PlayerTower> tower;
    static void DeclareBinds(Platform::BindTable<LevelCompletePopup>& t);

    // Subscribes to the completion and the tower's death; a tower already dead is a defeat now.
    void OnAwake() override;
    // Gets through the storage's waits and the popup's own show holds.
    void Show() override;

protected:
    void OnShowStart() override;
    void OnDestroy() override;

private:
    void OnComplete();
    void OnFail();
    // The level's save folder deleted and every level save property left inert, as a reload does.
    void ClearRunState();
    void SetVariant(bool victory);

    Platform::Ref<GameCore::Game::Scripts::Combat::Tower::PlayerTower> _subscribedTower;
    bool _failSeen = false;
};

}  // namespace Game::Level

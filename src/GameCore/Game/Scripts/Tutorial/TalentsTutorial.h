#pragma once

#include <memory>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/Scripts/Tutorial/TutorialRunner.h"
#include "Platform/Tweening/Tween.h"

namespace Game::Level {
class LevelCompletePopup;
}
namespace GameCore::Game::Scripts::Misc {
class ReloadLevelButton;
}

namespace GameCore::Game::Scripts::Tutorial {

// The end screen's tutorial, once in the game's life ("DrawTalentsTutorial" in the application
// folder): after the first level reward is taken it shows the talent draw and the way back into
// the level, holding the reload button meanwhile. The hold is given back whenever the tutorial
// cannot go on on this screen (nothing pending, a draw out of reach); only its completion is saved.
class TalentsTutorial : public TutorialRunner, public CoreSdk::Core::Api::IStart {
    PLATFORM_OBJECT(TalentsTutorial, TutorialRunner, CoreSdk::Core::Api::IStart)

    static constexpr const char* kCompletedKey = "DrawTalentsTutorial";
    static constexpr float kRunDelay = 0.65f;

    TalentsTutorial();
    ~TalentsTutorial() override;

    Platform::Ref<::Game::Level::LevelCompletePopup> completePopup;
    Platform::Ref<Misc::ReloadLevelButton> reloadLevelButton;
    static void DeclareBinds(Platform::BindTable<TalentsTutorial>& t);

    bool completed();
    void OnStart() override;

protected:
    void OnComplete() override;
    void OnNothingPending() override;
    void OnAbandon() override;

private:
    Marvek::Core::Saves::TheSaveProperty<bool>& completedProperty();
    void OnRewardTaken();
    void Release();

    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<bool>> _completed;
    Platform::Tweening::Tween _delayTween;
};

}  // namespace GameCore::Game::Scripts::Tutorial

#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "GameCore/Game/Scripts/Tutorial/TutorialRunner.h"
#include "Platform/Tweening/Tween.h"

namespace GameCore::Game::Scripts::Level {
class LevelStarter;
}
namespace Game::Boosters {
class PerksButton;
}

namespace GameCore::Game::Scripts::Tutorial {

// The level's tutorial: `_startDelay` seconds of game time after the level starts it runs its
// pending steps, holding the start gate shut (so the perks button waits) until they are done.
class LevelTutorial : public TutorialRunner, public CoreSdk::Core::Api::IStart {
    PLATFORM_OBJECT(LevelTutorial, TutorialRunner, CoreSdk::Core::Api::IStart)

    float _startDelay = 1.f;

    Platform::Ref<Level::LevelStarter> levelStarter;
    Platform::Ref<::Game::Boosters::PerksButton> perksButton;
    static void DeclareBinds(Platform::BindTable<LevelTutorial>& t);

    void OnStart() override;

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    Platform::Tweening::Tween _delayTween;
};

}  // namespace GameCore::Game::Scripts::Tutorial

/*
 * Schedules the tutorial run and blocks the level's start while it lasts. OnStart sets up the
 * delayed Run, OnRun takes the start blocker, and OnComplete gives it back.
 */
#include "GameCore/Game/Scripts/Tutorial/LevelTutorial.h"

#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Tutorial {

void LevelTutorial::DeclareBinds(Platform::BindTable<LevelTutorial>& t) {
    t.Add(&LevelTutorial::levelStarter, "levelStarter");
    t.Add(&LevelTutorial::perksButton, "perksButton");
}

void LevelTutorial::OnStart() {
    // A repeated start replaces the pending delay, so two runs are never queued together.
    _delayTween.Kill();
    _delayTween =
        Platform::Tweening::Tweens::DelayedCall(_startDelay, Platform::WeakCall(*this, &LevelTutorial::Run))
            .SetLink(sceneObject());
}

void LevelTutorial::OnRun() {
    if (auto* starter = levelStarter.get()) starter->startBlocker.Add(*this);
    // OnComplete does not switch the button back on; PerksTutorial does that when its step reaches
    // the button.
    if (auto* button = perksButton.get()) button->sceneObject().SetActive(false);
}

void LevelTutorial::OnComplete() {
    if (auto* starter = levelStarter.get()) starter->startBlocker.Remove(*this);
}

}  // namespace GameCore::Game::Scripts::Tutorial

/*
 * Holds the reload button on the end screen until the talent tutorial is over, and starts that
 * tutorial shortly after the level reward is taken. OnStart adds the hold and subscribes to the
 * reward, and OnRewardTaken schedules the base runner's Run. The run's three outcomes, OnComplete,
 * OnNothingPending and OnAbandon, each give the hold back through Release. Only OnComplete writes
 * the saved flag, which makes later starts return at once.
 */
#include "GameCore/Game/Scripts/Tutorial/TalentsTutorial.h"

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Tutorial {

TalentsTutorial::TalentsTutorial() = default;
TalentsTutorial::~TalentsTutorial() = default;

void TalentsTutorial::DeclareBinds(Platform::BindTable<TalentsTutorial>& t) {
    t.Add(&TalentsTutorial::completePopup, "completePopup");
    t.Add(&TalentsTutorial::reloadLevelButton, "reloadLevelButton");
}

Marvek::Core::Saves::TheSaveProperty<bool>& TalentsTutorial::completedProperty() {
    // Built on first access and then kept, so reads and writes go through the same property
    // object.
    if (!_completed)
        _completed = std::make_unique<Marvek::Core::Saves::TheSaveProperty<bool>>(
            kCompletedKey, Marvek::Core::Utilities::SavePaths::appDefaultFile(), true, false);
    return *_completed;
}

bool TalentsTutorial::completed() {
    return completedProperty().value();
}

void TalentsTutorial::OnStart() {
    if (completed()) return;
    if (auto* reload = reloadLevelButton.get()) reload->blocker.Add(*this);
    auto* popup = completePopup.get();
    auto* reward = popup ? popup->_rewardView.get() : nullptr;
    if (!reward) {
        // Without a reward view nothing would ever schedule Run, and the hold just added would
        // stay on the button.
        Release();
        return;
    }
    reward->onApply.Once(*this, [this] { OnRewardTaken(); });
}

void TalentsTutorial::OnRewardTaken() {
    _delayTween.Kill();
    _delayTween =
        Platform::Tweening::Tweens::DelayedCall(kRunDelay, Platform::WeakCall(*this, &TalentsTutorial::Run))
            .SetLink(sceneObject());
}

void TalentsTutorial::OnComplete() {
    completedProperty().value(true);
    Release();
}

void TalentsTutorial::OnNothingPending() {
    Release();
}

void TalentsTutorial::OnAbandon() {
    Release();
}

void TalentsTutorial::Release() {
    if (auto* reload = reloadLevelButton.get()) reload->blocker.Remove(*this);
}

}  // namespace GameCore::Game::Scripts::Tutorial

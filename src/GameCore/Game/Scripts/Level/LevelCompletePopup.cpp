/*
 * Turns the level's completion or the tower's death into the open level-end popup. OnAwake
 * subscribes to both, and their handlers share one path: send analytics, clear the run's saves,
 * pick the variant, show, then offer the reward. Opening the popup leads to OnShowStart, which
 * clears the screen of other popups and starts preparing what comes next. Analytics, level, tower,
 * reward view and effect player may each be missing; the steps that need them are then skipped.
 */
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"

#include <exception>
#include <new>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Sounds/Ambient.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Level/FirstLaunchPlayer.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Core/Log.h"

namespace Game::Level {

using GameCore::Game::Scripts::Level::LevelManager;
using Platform::Ref;

LevelCompletePopup::LevelCompletePopup() {
    frameCalls(Platform::FrameCalls::None);
}

LevelCompletePopup::~LevelCompletePopup() = default;

void LevelCompletePopup::DeclareBinds(Platform::BindTable<LevelCompletePopup>& t) {
    t.Add(&LevelCompletePopup::analytics, "analytics");
    t.Add(&LevelCompletePopup::level, "level");
    t.Add(&LevelCompletePopup::firstLaunchPlayer, "firstLaunchPlayer");
    t.Add(&LevelCompletePopup::tower, "tower");
}

void LevelCompletePopup::OnAwake() {
    // Once matters because GameLevel can dispatch its completion again: a second run would raise
    // the level index twice and renew the offer.
    if (auto* l = level.get()) l->onComplete.Once(this, &LevelCompletePopup::OnComplete);
    auto* t = tower.get();
    auto* health = t ? t->healthModule.get() : nullptr;
    if (!health) return;
    health->onDie.On(this, &LevelCompletePopup::OnFail);
    // Kept apart from the bound tower so that OnDestroy unsubscribes from the very tower listened
    // to here; it stays null when there was no health to listen to.
    _subscribedTower = Ref<GameCore::Game::Scripts::Combat::Tower::PlayerTower>(t);
    // The tower may have awoken first and died of its saved damage before this listened.
    if (health->isDead() && !_failSeen) OnFail();
}

void LevelCompletePopup::OnDestroy() {
    if (auto* t = _subscribedTower.get(); t && t->healthModule) {
        t->healthModule->onDie.Off(this, &LevelCompletePopup::OnFail);
    }
    _subscribedTower = nullptr;
    TypePopup::OnDestroy();
}

// Does nothing without a level id, since the id names the save folder. A failure is logged and not
// passed on, so the popup still opens; bad_alloc is caught first because it derives from
// std::exception.
void LevelCompletePopup::ClearRunState() {
    auto* l = level.get();
    if (!l || l->id().empty()) return;
    try {
        GameCore::Game::Scripts::Misc::ReloadLevelButton::ClearLevelSaves(l->id());
    } catch (const std::bad_alloc&) {
        throw;  // out of memory is no error to carry on from
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("level end: the level's saves could not be cleared: ") + e.what());
    }
}

// Switches both objects on every call, so a defeat shown after a victory leaves just the death
// variant active.
void LevelCompletePopup::SetVariant(bool victory) {
    if (auto* v = _victoryVariant.get()) v->SetActive(victory);
    if (auto* d = _deathVariant.get()) d->SetActive(!victory);
}

void LevelCompletePopup::OnComplete() {
    const std::string id = level ? level->id() : std::string();
    if (auto* a = analytics.get()) {
        a->SendCheckpoint(id + "_Completed");
        a->SendDesignEvent(id + ":Complete");
    }
    ClearRunState();
    // Only victory moves the saved index, for example from 3 to 4; OnFail leaves it alone, so the
    // same level comes up again.
    auto& index = LevelManager::levelIndex();
    index.value(index.value() + 1);
    SetVariant(true);
    Show();
    if (auto* view = rewardView()) view->ApplyReward(kVictoryReward, false);
    if (auto* player = firstLaunchPlayer.get()) player->Play();
}

void LevelCompletePopup::OnFail() {
    // Tells the check in OnAwake that this death was already handled, so it is not counted a
    // second time.
    _failSeen = true;
    const std::string id = level ? level->id() : std::string();
    if (auto* a = analytics.get()) a->SendDesignEvent(id + ":Failed");
    ClearRunState();
    SetVariant(false);
    Show();
    if (auto* view = rewardView()) view->ApplyReward(kDefeatReward, false);
}

// The holds are cleared only while the popup is hidden, and before the base Show runs, as they
// could otherwise keep it closed.
void LevelCompletePopup::Show() {
    if (isHidden()) {
        // The level must end visibly: a tutorial's wait or a hold on this popup cannot keep it.
        showBlocker.ClearAll();
        auto* storage = popupStorage.get();
        if (storage && !storage->CanShow(*this)) storage->WaitFor(*this);
    }
    TypePopup::Show();
}

void LevelCompletePopup::OnShowStart() {
    if (auto* storage = popupStorage.get()) {
        // A copy, so that a popup changing the storage's list while it hides cannot upset the
        // loop. This popup is skipped, or it would close itself while opening.
        const auto popups = storage->popups;
        for (const auto& p : popups) {
            auto* popup = p.get();
            if (popup && popup != this) popup->Hide();
        }
    }
    // Runs only when a loader exists. The result is not waited for, and an error thrown by the
    // call is logged so that the popup and the music change still go ahead.
    if (GameCore::Game::Loading::LevelLoader::instance()) {
        try {
            GameCore::Game::Loading::LevelLoader::PrepareAsync(kPrepareDelay).Forget();
        } catch (const std::bad_alloc&) {
            throw;  // out of memory is no error to carry on from
        } catch (const std::exception& e) {
            Platform::Log::Error(std::string("level end: the next level cannot be prepared: ") + e.what());
        }
    }
    CoreSdk::Core::Sounds::Ambient::Menu();
}

}  // namespace Game::Level

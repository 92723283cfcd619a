/*
 * Tracks whether the level is being played for the first time, using a saved flag per level id,
 * and grants the starting currency on that first run.
 */
#include "GameCore/Game/Scripts/Level/GameLevel.h"

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "Platform/Application/Application.h"

namespace GameCore::Game::Scripts::Level {

Marvek::Core::Saves::TheSaveProperty<bool>& GameLevel::firstLaunch() {
    if (!_firstLaunch) {
        // The path check throws for an id the save folders refuse.
        _firstLaunch = std::make_unique<Marvek::Core::Saves::TheSaveProperty<bool>>(
            kFirstLaunchKey, Marvek::Core::Utilities::SavePaths::GetLevelDefaultFile(id()), false);
    }
    return *_firstLaunch;
}

bool GameLevel::isFirstLaunch() {
    // OnAwake saves the flag as true at once, so the member is what keeps the answer true for the
    // rest of the first run.
    return _isFirstLaunch || !firstLaunch().value();
}

void GameLevel::Complete() {
    _completed = true;
    onComplete.Dispatch();
}

void GameLevel::OnAwake() {
    if (!_config) return;
    // A saved true means the start amount was already granted, so later runs keep their currency.
    if (firstLaunch().value()) return;
    _isFirstLaunch = true;
    firstLaunch().value(true);
    if (currencyModel) currencyModel->SetNewAmount(static_cast<float>(_config->startAmount));
}

void GameLevel::Awake() {
    Platform::Application::targetFrameRate(kTargetFrameRate);
    Platform::Application::sleepTimeout(Platform::ApplicationSettings::kNeverSleep);
}

}  // namespace GameCore::Game::Scripts::Level

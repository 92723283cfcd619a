/*
 * Runs the enemies through the shared character controller and lets the pause system hold them.
 * The pause is a plain flag that OnUpdate checks before passing the tick to the base class.
 */
#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "GameCore/Game/Scripts/Characters/CharacterController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyModel.h"

namespace Game::Characters::Core::Enemies {

// Keeps the enemies; its onKill tells of every enemy killed by a hit.
class EnemiesController : public CharacterController<EnemyModel>,
                          public CoreSdk::Core::Modules::ISceneModule,
                          public CoreSdk::Core::Pause::IPaused {
    PLATFORM_OBJECT(EnemiesController, CharacterController<EnemyModel>, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Pause::IPaused)

    EnemiesController() { frameCalls(Platform::FrameCalls::None); }

    // While paused the base update is skipped entirely, so the enemies are not ticked from here;
    // they stay registered and resume with the next unpaused call.
    void OnUpdate() override {
        if (!_paused) CharacterController<EnemyModel>::OnUpdate();
    }

    bool paused() const override { return _paused; }
    void paused(bool value) override { _paused = value; }
    // Nothing to do here, since the paused flag alone decides whether updates run.
    void Pause() override {}
    void Unpause() override {}

private:
    bool _paused = false;
};

}  // namespace Game::Characters::Core::Enemies

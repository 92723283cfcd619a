/*
 * Declares the scene module that turns a wave start into healing for the tower. Other code raises
 * `heal` through modifiers, and the handler reads its value afresh at each signal, so a change
 * takes effect from the next wave start.
 */
#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"

namespace GameCore::Game::Scripts::Combat::Tower {
class PlayerTower;
}

namespace GameCore::Game::Scripts::Combat::Waves {

class WaveStarter;

// Heals the tower at every new wave by `heal` (0 until a perk raises it; below 1 heals nothing).
class WaveHeal : public CoreSdk::Core::Api::CallbackMono,
                 public CoreSdk::Core::Api::IOnEnable,
                 public CoreSdk::Core::Api::IOnDisable,
                 public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(WaveHeal, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable, CoreSdk::Core::Modules::ISceneModule)

    WaveHeal();

    Platform::Ref<WaveStarter> waveStarter;
    Platform::Ref<Tower::PlayerTower> tower;
    static void DeclareBinds(Platform::BindTable<WaveHeal>& t);

    ModifiedValue<float> heal{0.f};

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnStartNewWave();

    // The starter that holds our handler, or null while not connected. Activation does nothing
    // while it is set, which prevents a second connection.
    Platform::Ref<WaveStarter> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Combat::Waves

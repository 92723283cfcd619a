/*
 * Declares the on-screen wave counter, which draws once on activation and again at each new-wave
 * signal, reading the numbers from the driver each time.
 */
#pragma once

#include <string>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Scripts::Combat::Waves {

class WaveStarter;

// The wave counter: `_prefix` + " " + "{wave + 1}/{N + 1}", refreshed at every new wave.
class WaveSlider : public CoreSdk::Core::Api::CallbackMono,
                   public CoreSdk::Core::Api::IOnEnable,
                   public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(WaveSlider, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    WaveSlider();

    std::string _prefix = "Wave";
    Platform::Ref<Platform::Label> _waveLabel;

    Platform::Ref<WaveStarter> waveStarter;
    static void DeclareBinds(Platform::BindTable<WaveSlider>& t);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Refresh();

    // The starter that holds our handler, or null. It is kept apart from `waveStarter` so that
    // deactivation disconnects from the right object.
    Platform::Ref<WaveStarter> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Combat::Waves

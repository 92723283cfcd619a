/*
 * Declares the view of the perk giver's progress. It keeps no progress of its own: the giver
 * passes the value in through its signal, and the level number is read from the giver's saved
 * index at each redraw.
 */
#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Signals/SignalConnection.h"
#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Scripts::Combat::Waves {

class WavePerkGiver;

// The progress toward the next wave perk, with "Lvl {index + 1}" beside it.
class WavePerkProgressSlider : public CoreSdk::Core::Api::CallbackMono,
                               public CoreSdk::Core::Api::IOnEnable,
                               public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(WavePerkProgressSlider, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    WavePerkProgressSlider();

    // The slider and the label are optional and independent; Show skips whichever is missing.
    Platform::Ref<Marvek::Core::UI::Sliders::MonoSlider> _slider;
    Platform::Ref<Platform::Label> _levelLabel;

    Platform::Ref<WavePerkGiver> perkGiver;
    static void DeclareBinds(Platform::BindTable<WavePerkProgressSlider>& t);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Show(float progress);

    // The connection to the giver's signal, not a progress value; deactivation drops it.
    Marvek::Core::Signals::SignalConnection _progress;
};

}  // namespace GameCore::Game::Scripts::Combat::Waves

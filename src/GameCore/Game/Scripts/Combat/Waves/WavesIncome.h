#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"

namespace CoreSdk::Core::Currencies {
class SoftCurrencyModel;
}

namespace GameCore::Game::Scripts::Combat::Waves {

class WaveStarter;

// Pays `income` into the soft currency at every new wave, the first play of the first wave
// included (0 until a perk or talent raises it; below 1 pays nothing).
class WavesIncome : public CoreSdk::Core::Api::CallbackMono,
                    public CoreSdk::Core::Api::IOnEnable,
                    public CoreSdk::Core::Api::IOnDisable,
                    public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(WavesIncome, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable, CoreSdk::Core::Modules::ISceneModule)

    WavesIncome();

    Platform::Ref<WaveStarter> waveStarter;
    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    static void DeclareBinds(Platform::BindTable<WavesIncome>& t);

    ModifiedValue<float> income{0.f};

    // A wave's income was earned (after the balance changed).
    Marvek::Core::Signals::TheSignal<float> onPaid;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnStartNewWave();

    Platform::Ref<WaveStarter> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Combat::Waves

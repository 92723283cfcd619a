#pragma once

#include <vector>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/Menus/Hud.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateManager.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Orders {
class CustomersManager;
}

namespace GameCore::Game::Scripts::Renovate {

// Scene-wide renovation in steps: once the soft balance reaches the next threshold (nothing is
// spent) a step plays, customers may order one piece more, and the new look is saved after
// `_renovateDelay`.
class SceneRenovation : public Platform::Component,
                        public CoreSdk::Core::Modules::ISceneModule,
                        public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(SceneRenovation, Platform::Component, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Modules::ISceneInitializer)

    static constexpr const char* kModifierId = "Renovation";

    SceneRenovation() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    std::vector<int> _prices;
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _player;
    float _renovateDelay = 1.f;

    Platform::Ref<CoreSdk::Core::Analytics::IAnalytics> analytics;
    Platform::Ref<SceneRenovateManager> renovateManager;
    Platform::Ref<Misc::CameraSwipeController> swipeController;
    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    Platform::Ref<Orders::CustomersManager> customersManager;
    Platform::Ref<Marvek::Core::UI::Menus::Hud> hud;
    static void DeclareBinds(Platform::BindTable<SceneRenovation>& t);

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    // Gives the order size every step ever made.
    void Initialize() override;

    int savedLevel() const;
    int pendingSteps() const { return _cashedLevel; }
    // The threshold of the next step, counting steps still in their delay.
    float GetPrice() const;
    bool IsFullyRenoved() const;
    bool CanRenovate() const;
    void Renovate();

    Marvek::Core::Signals::TheSignal<> onRenovate;

private:
    void CompleteStep();
    int _cashedLevel = 0;
};

}  // namespace GameCore::Game::Scripts::Renovate

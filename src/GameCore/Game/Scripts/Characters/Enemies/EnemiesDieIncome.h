/*
 * Connects enemy kills to the player's soft currency. The activation callbacks control when kills
 * are heard, and the modifiable income value sets what one of them pays. The controller, currency
 * and presenter are references to objects owned elsewhere, and the payout copes with any of these
 * three being empty.
 */
#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Core::Currencies {
class SoftCurrencyModel;
}
namespace Marvek::Core::UI {
class UiMessagePresenter;
}
namespace Game::Fx {
class CoinSound;
}

namespace Game::Characters::Core {
class Character;
}

namespace Game::Characters::Core::Enemies {

class EnemiesController;

// The soft currency an enemy killed by a hit pays, with a floating "+amount" over it; 0 until a
// perk raises it, and nothing is paid below 1.
class EnemiesDieIncome : public CoreSdk::Core::Api::CallbackMono,
                         public CoreSdk::Core::Modules::ISceneModule,
                         public CoreSdk::Core::Api::IOnEnable,
                         public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(EnemiesDieIncome, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Api::IOnEnable, CoreSdk::Core::Api::IOnDisable)

    static constexpr float kMessageHeight = 1.f;

    EnemiesDieIncome();

    // Must be bound before OnActivate, which otherwise returns without subscribing.
    Platform::Ref<EnemiesController> controller;
    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    Platform::Ref<Marvek::Core::UI::UiMessagePresenter> messagePresenter;
    Platform::Ref<::Game::Fx::CoinSound> sound;
    static void DeclareBinds(Platform::BindTable<EnemiesDieIncome>& t);

    // Read afresh at each kill, so a modifier added during a battle counts from the next kill on.
    ModifiedValue<float> income{0.f};

    void OnActivate() override;
    void OnDeactivate() override;

private:
    // The enemy supplies just the message position; with null the income is still paid.
    void OnKill(Character* enemy);

    // The controller actually subscribed to, which may differ from a rebound controller; it also
    // marks that a subscription exists.
    Platform::Ref<EnemiesController> _listened;
};

}  // namespace Game::Characters::Core::Enemies

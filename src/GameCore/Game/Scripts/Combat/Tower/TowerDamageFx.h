/*
 * Declares a component that links a tower's damage signal to view, effect, vibration and sound.
 * The link exists between OnActivate and OnDeactivate, while Play needs no hit and can be called
 * on its own.
 */
#pragma once

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "Platform/Tweening/Tween.h"

namespace CoreSdk::Core::Tools::Haptic {
class IHapticService;
}
namespace CoreSdk::Core::Views {
class ViewPresenter;
}
namespace Marvek::Core::Fx::Effects {
class EffectPlayer;
}
namespace Game::Fx {
class DamageSound;
}
namespace GameCore::Game::Scripts::Combat {
class Damage;
}

namespace GameCore::Game::Scripts::Combat::Tower {

class PlayerTower;

// The tower's hit feedback: a view shown until `_viewHideDelay` after the last hit, an effect, a
// warning vibration and the damage sound at every hit.
class TowerDamageFx : public CoreSdk::Core::Api::CallbackMono,
                      public CoreSdk::Core::Api::IOnEnable,
                      public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(TowerDamageFx, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    TowerDamageFx();

    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;
    // Seconds, read when Play schedules the hide; a change does not move a hide already scheduled.
    float _viewHideDelay = 0.5f;
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _player;

    // Read at activation only: a tower bound later is picked up by the next OnActivate.
    Platform::Ref<PlayerTower> playerTower;
    Platform::Ref<CoreSdk::Core::Tools::Haptic::IHapticService> hapticService;
    Platform::Ref<::Game::Fx::DamageSound> sound;
    static void DeclareBinds(Platform::BindTable<TowerDamageFx>& t);

    void Play();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    // The hit's content is ignored, so small and large damage look and sound the same.
    void OnApplyDamage(Combat::Damage*) { Play(); }

    // The tower whose module holds the handler, null while there is none.
    Platform::Ref<PlayerTower> _subscribed;
    // The latest delayed hide, kept so that the next Play can kill it.
    Platform::Tweening::Tween _pendingHide;
};

}  // namespace GameCore::Game::Scripts::Combat::Tower

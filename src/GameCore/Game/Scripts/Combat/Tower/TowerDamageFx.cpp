/*
 * Plays feedback whenever the bound tower's damage module reports applied damage. Activation
 * subscribes to the module's signal and remembers the tower, deactivation unsubscribes through
 * that remembered tower, and each hit runs Play.
 */
#include "GameCore/Game/Scripts/Combat/Tower/TowerDamageFx.h"

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Tools/Haptic/IHapticService.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Combat::Tower {

using Platform::Ref;

TowerDamageFx::TowerDamageFx() {
    frameCalls(Platform::FrameCalls::None);
}

void TowerDamageFx::DeclareBinds(Platform::BindTable<TowerDamageFx>& t) {
    t.Add(&TowerDamageFx::playerTower, "playerTower");
    t.Add(&TowerDamageFx::hapticService, "hapticService");
    t.Add(&TowerDamageFx::sound, "sound");
}

void TowerDamageFx::OnActivate() {
    PlayerTower* tower = playerTower.get();
    // A set _subscribed means the handler is already attached; attaching it again could play the
    // feedback twice per hit.
    if (_subscribed || !tower || !tower->damageModule) return;
    tower->damageModule->onApplyDamage.On(this, &TowerDamageFx::OnApplyDamage);
    _subscribed = Ref<PlayerTower>(tower);
}

void TowerDamageFx::OnDeactivate() {
    // Goes by the remembered tower, not playerTower, so a binding changed in between leaves no
    // handler on the old one.
    if (PlayerTower* tower = _subscribed.get(); tower && tower->damageModule) {
        tower->damageModule->onApplyDamage.Off(this, &TowerDamageFx::OnApplyDamage);
    }
    _subscribed = nullptr;
}

void TowerDamageFx::Play() {
    // Restarts the countdown: with a delay of 0.5 s, hits at 0 s and 0.3 s hide the view at 0.8 s,
    // not at 0.5 s.
    _pendingHide.Kill();
    if (auto* view = _view.get()) view->Show(*this);
    if (auto* player = _player.get()) player->Play();
    if (auto* haptic = hapticService.get()) haptic->Warning();
    if (auto* s = sound.get()) s->Play();
    Ref<TowerDamageFx> self(this);
    _pendingHide = Platform::Tweening::Tweens::DelayedCall(_viewHideDelay, [self] {
                       TowerDamageFx* fx = self.get();
                       if (fx && fx->_view) fx->_view->Hide(*fx);
                   }).SetLink(sceneObject());
}

}  // namespace GameCore::Game::Scripts::Combat::Tower

/*
 * Ties an effect player's Play to the onComplete signal of the completable on the same object for
 * as long as the component is enabled.
 */
#include "CoreSdk/Core/Fx/Effects/CompleteEffectPlayer.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Fx::Effects {

Models::ICompletable* CompleteEffectPlayer::completable() {
    if (!_completableLooked) {
        _completableLooked = true;
        _completable =
            Platform::Ref<Models::ICompletable>(sceneObject().GetComponent<Models::ICompletable>());
    }
    return _completable.get();
}

void CompleteEffectPlayer::OnEnable() {
    Models::ICompletable* c = completable();
    EffectPlayer* player = _effects.get();
    if (!c || !player) return;
    c->onComplete.On(player, &EffectPlayer::Play);
    _subscribed = Platform::Ref<EffectPlayer>(player);
}

void CompleteEffectPlayer::OnDisable() {
    // Reads the cached field, so disabling does not start a lookup. The player unhooked is the one
    // that was hooked, even if _effects has been changed since.
    Models::ICompletable* c = _completable.get();
    EffectPlayer* player = _subscribed.get();
    _subscribed.Reset();
    if (c && player) c->onComplete.Off(player, &EffectPlayer::Play);
}

}  // namespace Marvek::Core::Fx::Effects

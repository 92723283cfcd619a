/*
 * Holds a character in place and turns it toward its attacker. Provoke adds this module to the
 * movement blocker and starts the turn; Release undoes both, called by UnProvoke or when the
 * component is disabled.
 */
#include "GameCore/Game/Scripts/Combat/Characters/Modules/ProvocationModule.h"

#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Combat::Characters::Modules {

ProvocationModule::ProvocationModule() {
    frameCalls(Platform::FrameCalls::None);
}

void ProvocationModule::Provoke(::Game::Characters::Core::Character& attacker) {
    // While provoked, further attackers are ignored and the first one keeps the character's
    // attention.
    if (_provoked) return;
    ::Game::Characters::Core::Character* self = character();
    if (!self) return;
    _provoked = true;
    if (self->movement) self->movement->blocker().Add(*this);
    _lookAtTween.Kill();
    namespace Tw = Platform::Tweening;
    // The attacker's position is read once, so the turn aims at where it stood and does not follow
    // it.
    _lookAtTween = Tw::Tweens::LookAt(self->transform(), attacker.transform().position(), kLookDuration,
                                      Tw::AxisConstraint::Y)
                       .SetLink(sceneObject());
}

void ProvocationModule::UnProvoke() {
    if (!_provoked) return;
    Release();
}

void ProvocationModule::OnDisable() {
    Release();
}

void ProvocationModule::Release() {
    _provoked = false;
    // The blocker entry is keyed by this module, so Remove must pass the same object that Provoke
    // added.
    if (::Game::Characters::Core::Character* self = character(); self && self->movement) {
        self->movement->blocker().Remove(*this);
    }
    _lookAtTween.Kill();
}

}  // namespace GameCore::Game::Scripts::Combat::Characters::Modules

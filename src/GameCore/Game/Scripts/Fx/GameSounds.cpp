/*
 * Lets code play a level sound without holding a reference, by looking up its module on each call.
 */
#include "GameCore/Game/Scripts/Fx/GameSounds.h"

#include "CoreSdk/Core/Modules/Modules.h"

namespace Game::Fx {

void PuffSound::PlayStatic() {
    if (auto* sound = CoreSdk::Core::Modules::Modules::Get<PuffSound>()) sound->Play();
}

void ThrowSound::PlayStatic() {
    if (auto* sound = CoreSdk::Core::Modules::Modules::Get<ThrowSound>()) sound->Play();
}

}  // namespace Game::Fx

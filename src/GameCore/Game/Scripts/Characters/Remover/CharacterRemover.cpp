/*
 * Despawns a character through a delayed tween sequence: first PlayParticle, then switching off
 * and the return to the fabric under the character's id. Subclasses override PlayParticle to
 * change the first step alone.
 */
#include "GameCore/Game/Scripts/Characters/Remover/CharacterRemover.h"

#include "CoreSdk/Core/Pool/ParticlePool.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::Characters::Core::Remover {

CharacterRemover::CharacterRemover() {
    frameCalls(Platform::FrameCalls::None);
}

void CharacterRemover::DeclareBinds(Platform::BindTable<CharacterRemover>& t) {
    t.Add(&CharacterRemover::fabric, "fabric");
}

void CharacterRemover::Remove(Character& character) {
    if (!character.sceneObject().activeSelf()) return;
    // Taken now, so the particle plays where the character was at this call, even if it moves
    // during the delay.
    const glm::vec3 point = character.transform().position();
    // The callbacks run later, when the remover or the character may be gone, so both are held as
    // Refs and checked on use.
    Platform::Ref<CharacterRemover> self(this);
    Platform::Ref<Character> who(&character);
    namespace Tw = Platform::Tweening;
    Tw::Tweens::Sequence()
        .AppendInterval(_removeDelay)
        .AppendCallback([self, point] {
            if (CharacterRemover* r = self.get()) r->PlayParticle(point);
        })
        .AppendInterval(_deActivateTime)
        .AppendCallback([self, who] {
            Character* c = who.get();
            if (!c) return;
            // Switched off before the return; without a remover or fabric the character is still
            // switched off.
            c->sceneObject().SetActive(false);
            CharacterRemover* r = self.get();
            if (auto* fabrics = r ? r->fabric.get() : nullptr) fabrics->Return<Character>(c->id(), c);
        })
        .SetLink(character.sceneObject());
}

void CharacterRemover::PlayParticle(const glm::vec3& point) {
    if (auto* particle = _removeParticle.get()) particle->Play(point);
    ::Game::Fx::PuffSound::PlayStatic();
}

}  // namespace Game::Characters::Core::Remover

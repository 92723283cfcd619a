#pragma once

#include <glm/glm.hpp>

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Core::Pool {
class ParticlePool;
class SceneFabrics;
}  // namespace CoreSdk::Core::Pool

namespace Game::Characters::Core::Remover {

// Plays the despawn of a dead fighter and gives it back to its pool: after `_removeDelay` the
// particle at the place it died, after `_deActivateTime` more it is switched off and returned.
class CharacterRemover : public Platform::Component {
    PLATFORM_OBJECT(CharacterRemover, Platform::Component)

    CharacterRemover();

    // Editor data.
    float _removeDelay = 0.f;
    float _deActivateTime = 0.f;
    Platform::Ref<CoreSdk::Core::Pool::ParticlePool> _removeParticle;
    float _zoomOutTime = 0.f;
    float _playParticleDelay = 0.f;

    Platform::Ref<CoreSdk::Core::Pool::SceneFabrics> fabric;
    static void DeclareBinds(Platform::BindTable<CharacterRemover>& t);

    // Nothing for a character whose object is switched off itself.
    void Remove(Character& character);

protected:
    virtual void PlayParticle(const glm::vec3& point);
};

}  // namespace Game::Characters::Core::Remover

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Core::Pool {
class ParticlePool;
}
namespace GameCore::Game::Scripts::Combat::Tower {
class PlayerTower;
}

namespace Game::Characters::Core::Ally {
class AllyController;
}

namespace Game::Characters::Core::Remover {

// The area hit of a leaving ally, raised by perks: every enemy within `_damageRange` of where the
// ally stood (the enemies' grid as of the allies' last tick) takes `damageOnRemove`, sent by the tower.
class DamageOnRemoveModule : public Platform::Component {
    PLATFORM_OBJECT(DamageOnRemoveModule, Platform::Component)

    DamageOnRemoveModule();

    // Editor data.
    float _damageRange = 2.f;
    Platform::Ref<CoreSdk::Core::Pool::ParticlePool> _damageRemoveParticle;

    Platform::Ref<GameCore::Game::Scripts::Combat::Tower::PlayerTower> tower;
    Platform::Ref<Ally::AllyController> controller;
    static void DeclareBinds(Platform::BindTable<DamageOnRemoveModule>& t);

    ModifiedValue<float> damageOnRemove{0.f};

    // Named apart from the hit class it sends.
    void Damage(const glm::vec3& point);

private:
    std::vector<Platform::Ref<Character>> _hit;
};

}  // namespace Game::Characters::Core::Remover

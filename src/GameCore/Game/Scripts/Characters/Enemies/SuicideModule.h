#pragma once

#include <memory>

#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace Marvek::Core::Fx::Effects {
class EffectPlayer;
}
namespace GameCore::Game::Scripts::Combat {
class Damage;
}

namespace Game::Characters::Core::Enemies {

class EnemyCharacter;

// An enemy's end at the lane's end: it hits the tower with its config's damage and dies.
class SuicideModule : public Platform::Component, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(SuicideModule, Platform::Component, CoreSdk::Core::Modules::ILocalModule)

    SuicideModule();

    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _effect;
    Platform::Ref<EnemyCharacter> character;
    static void DeclareBinds(Platform::BindTable<SuicideModule>& t);

    // The hit dealt to the tower (null without a tower).
    std::shared_ptr<GameCore::Game::Scripts::Combat::Damage> Suicide();
};

}  // namespace Game::Characters::Core::Enemies

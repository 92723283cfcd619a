#pragma once

#include <string>

#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Combat::Characters::Modules {
class DamageModule;
class HealthModule;
}  // namespace GameCore::Game::Scripts::Combat::Characters::Modules

namespace Game::Characters::Core {

class CharacterMovement;
class CharacterContainer;
class AttackModule;
class InitModule;
class DieModule;

// The hub of a character template: its parts are local modules of the template's own container,
// handed over through Bind. A part the template lacks stays empty.
class Character : public Platform::Component {
    PLATFORM_OBJECT(Character, Platform::Component)

    using DamageModule = GameCore::Game::Scripts::Combat::Characters::Modules::DamageModule;
    using HealthModule = GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule;

    Character() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<CharacterMovement> movement;
    Platform::Ref<CharacterContainer> container;
    Platform::Ref<AttackModule> attackModule;
    Platform::Ref<InitModule> initModule;
    Platform::Ref<DieModule> dieModule;
    Platform::Ref<DamageModule> damageModule;
    Platform::Ref<HealthModule> healthModule;
    Platform::Ref<CoreSdk::Core::Modules::LocalModulesContainer> modules;

    static void DeclareBinds(Platform::BindTable<Character>& t);

    // The key of the character's pool: the scene object's name unless a subclass knows better.
    virtual std::string id() const;
    virtual void DebugLog() {}
};

}  // namespace Game::Characters::Core

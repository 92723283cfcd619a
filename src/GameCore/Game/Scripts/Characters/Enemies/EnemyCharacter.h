/*
 * Defines an enemy as a character that shares a read-only config and can be found as a local
 * module.
 */
#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Characters/Character.h"

namespace Game::Characters::Core::Enemies {

class SuicideModule;
// Declared here instead of included, because EnemyCharacterConfig.h itself includes this header to
// name EnemyCharacter as its template argument.
class EnemyCharacterConfig;

// An enemy: a character keyed by its config's id.
class EnemyCharacter : public Character, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(EnemyCharacter, Character, CoreSdk::Core::Modules::ILocalModule)

    std::shared_ptr<const EnemyCharacterConfig> _config;
    // Null when no config is set.
    const EnemyCharacterConfig* config() const { return _config.get(); }

    Platform::Ref<SuicideModule> suicideModule;
    static void DeclareBinds(Platform::BindTable<EnemyCharacter>& t);

    std::string id() const override;
};

}  // namespace Game::Characters::Core::Enemies

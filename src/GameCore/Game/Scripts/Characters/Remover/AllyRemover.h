#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Characters/Remover/CharacterRemover.h"
#include "GameCore/Game/Scripts/Characters/Remover/DamageOnRemoveModule.h"

namespace Game::Characters::Core::Remover {

// Removes allies; once the damage on removal is raised to 1 or more, a leaving ally hits the
// enemies around it instead of puffing away.
class AllyRemover : public CharacterRemover, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(AllyRemover, CharacterRemover, CoreSdk::Core::Modules::ISceneModule)

    Platform::Ref<DamageOnRemoveModule> _damageOnRemoveModule;
    DamageOnRemoveModule* damageOnRemoveModule() const { return _damageOnRemoveModule.get(); }

protected:
    void PlayParticle(const glm::vec3& point) override;
};

// Removes enemies.
class EnemyRemover : public CharacterRemover, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(EnemyRemover, CharacterRemover, CoreSdk::Core::Modules::ISceneModule)
};

}  // namespace Game::Characters::Core::Remover

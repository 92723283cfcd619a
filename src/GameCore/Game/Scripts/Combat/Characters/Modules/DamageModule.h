#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace Game::Characters::Core {
class Character;
}
namespace GameCore::Game::Scripts::Combat {
class Damage;
}

namespace GameCore::Game::Scripts::Combat::Characters::Modules {

class HealthModule;

// Where hits land: tells of every try, and of the hits it applies before and after the health
// takes them.
class DamageModule : public Platform::Component, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(DamageModule, Platform::Component, CoreSdk::Core::Modules::ILocalModule)

    DamageModule() = default;

    Platform::Ref<HealthModule> healthModule;
    static void DeclareBinds(Platform::BindTable<DamageModule>& t);

    ::Game::Characters::Core::Character* character();
    Marvek::Core::Utilities::Blocker damageBlocker;

    // False for a blocked module, a dead target or an amount of 0 or less.
    bool TryDamage(Combat::Damage& damage);
    void ApplyDamage(Combat::Damage& damage);
    bool CanApplyDamage();
    void Prepare() { damageBlocker.ClearAll(); }

    Marvek::Core::Signals::TheSignal<Combat::Damage*> onTryToApplyDamage;
    Marvek::Core::Signals::TheSignal<Combat::Damage*> onPreApplyDamage;
    Marvek::Core::Signals::TheSignal<Combat::Damage*> onApplyDamage;

protected:
    void Awake() override;
    void OnDestroy() override { damageBlocker.Dispose(); }
};

}  // namespace GameCore::Game::Scripts::Combat::Characters::Modules

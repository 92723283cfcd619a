/*
 * Gives other code one call that kills a character through its health module; the dead state is
 * read from that module and not copied here.
 */
#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Combat::Characters::Modules {
class HealthModule;
}

namespace Game::Characters::Core {

class DieModule : public Platform::Component, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(DieModule, Platform::Component, CoreSdk::Core::Modules::ILocalModule)

    DieModule() { frameCalls(Platform::FrameCalls::None); }

    // Bound under the name given in DeclareBinds; Die accepts an empty reference.
    Platform::Ref<GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule> healthModule;
    static void DeclareBinds(Platform::BindTable<DieModule>& t);

    // Kills the health module unless it is dead already.
    void Die();
};

}  // namespace Game::Characters::Core

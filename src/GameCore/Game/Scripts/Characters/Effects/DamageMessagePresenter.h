/*
 * Adds no behaviour to the base presenter: being a type of its own lets DamageEffect ask the
 * modules for exactly this presenter.
 */
#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/UI/MessagePresenter.h"

namespace Game::Characters::Core::Fx {

// The level's floating damage numbers.
class DamageMessagePresenter : public Marvek::Core::UI::MessagePresenter,
                               public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(DamageMessagePresenter, Marvek::Core::UI::MessagePresenter,
                    CoreSdk::Core::Modules::ISceneModule)
};

}  // namespace Game::Characters::Core::Fx

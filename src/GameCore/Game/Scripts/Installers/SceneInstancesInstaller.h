/*
 * Builds the set of plain modules a level starts with: popup storage, soft and hard currency
 * models with their presenters, the world and the pause manager. GetModules wraps each one in a
 * ModuleInfo entry and hands the list to its caller, while the installer itself takes no frame
 * calls and holds no state.
 */
#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Currencies/CurrencyPresenter.h"
#include "CoreSdk/Core/Modules/Installers.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "GameCore/Game/Scripts/Containers/World.h"

namespace GameCore::Game::Scripts::Installers {

// The plain modules of a level, made anew at every level start, each keyed by its exact class.
class SceneInstancesInstaller : public CoreSdk::Core::Modules::SceneModulesInstaller {
    PLATFORM_OBJECT(SceneInstancesInstaller, CoreSdk::Core::Modules::SceneModulesInstaller)

    SceneInstancesInstaller() { frameCalls(Platform::FrameCalls::None); }

    // Every call makes new objects and keeps no pointer to them, so a second call yields another
    // World and other currency models, not the first ones.
    std::vector<CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>> GetModules()
        override {
        using Info = CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>;
        return {Info(std::make_shared<Marvek::Core::UI::Popups::PopupStorage>()),
                Info(std::make_shared<CoreSdk::Core::Currencies::SoftCurrencyModel>()),
                Info(std::make_shared<CoreSdk::Core::Currencies::HardCurrencyModel>()),
                Info(std::make_shared<CoreSdk::Core::Currencies::SoftCurrencyPresenter>()),
                Info(std::make_shared<CoreSdk::Core::Currencies::HardCurrencyPresenter>()),
                Info(std::make_shared<Containers::World>()),
                Info(std::make_shared<CoreSdk::Core::Pause::PauseManager>())};
    }
};

}  // namespace GameCore::Game::Scripts::Installers

#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Currencies/CurrencyPresenter.h"
#include "CoreSdk/Core/Modules/Installers.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"

namespace GameCore::Game::Scripts::Installers {

// The plain modules of a level root, made anew at every level start: the popup storage, the
// soft currency model and its presenter, each keyed by its exact class.
class GameSceneInstaller : public CoreSdk::Core::Modules::SceneModulesInstaller {
    PLATFORM_OBJECT(GameSceneInstaller, CoreSdk::Core::Modules::SceneModulesInstaller)

    std::vector<CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>> GetModules()
        override {
        using Info = CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>;
        return {Info(std::make_shared<Marvek::Core::UI::Popups::PopupStorage>()),
                Info(std::make_shared<CoreSdk::Core::Currencies::SoftCurrencyModel>()),
                Info(std::make_shared<CoreSdk::Core::Currencies::SoftCurrencyPresenter>())};
    }
};

}  // namespace GameCore::Game::Scripts::Installers

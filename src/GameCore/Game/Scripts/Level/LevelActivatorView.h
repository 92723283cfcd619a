#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Configs/IdConfig.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Level {

// Marks an object as part of an unlockable group. Only an enabled view registers; a disabled one
// keeps its scene state.
class LevelActivatorView : public Platform::Component, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(LevelActivatorView, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer)

    LevelActivatorView() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    std::shared_ptr<const CoreSdk::Core::Configs::IdConfig> _config;

    std::string id() const { return _config ? _config->id : std::string(); }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override;
};

}  // namespace GameCore::Game::Scripts::Level

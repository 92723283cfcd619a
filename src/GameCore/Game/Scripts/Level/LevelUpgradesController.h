#pragma once

#include <string>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Idle/Upgrades/UpgradesController.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Level {

// The level's leveled-upgrade store, kept in a file of its own per level id in the cross-level
// folder (so a level reset keeps it).
class LevelUpgradesController : public Marvek::Idle::Upgrades::UpgradesController,
                                public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(LevelUpgradesController, Marvek::Idle::Upgrades::UpgradesController,
                    CoreSdk::Core::Modules::ISceneModule)

    LevelUpgradesController() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<GameLevel> level;
    static void DeclareBinds(Platform::BindTable<LevelUpgradesController>& t) {
        t.Add(&LevelUpgradesController::level, "level");
    }

    std::string GetFilePath() const override;
};

}  // namespace GameCore::Game::Scripts::Level

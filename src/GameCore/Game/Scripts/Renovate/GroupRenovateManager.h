#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Renovate/RenovateManager.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Producers {
class ProducersUpgradePoint;
}

namespace GameCore::Game::Scripts::Renovate {

// One group's renovation level, in the level's "Renovate" file. Each group keeps its own key,
// "Renovate_Level_" + the group's producer id, so groups never overwrite one another; a group
// without a producer point keeps the plain key.
class GroupRenovateManager : public RenovateManager, public CoreSdk::Core::Modules::IGroupModule {
    PLATFORM_OBJECT(GroupRenovateManager, RenovateManager, CoreSdk::Core::Modules::IGroupModule)

    static constexpr const char* kFileName = "Renovate";

    Platform::Ref<Level::GameLevel> gameLevel;
    Platform::Ref<Producers::ProducersUpgradePoint> upgradePoint;
    static void DeclareBinds(Platform::BindTable<GroupRenovateManager>& t);

    std::string path() const override;
    std::string key() const override;
};

}  // namespace GameCore::Game::Scripts::Renovate

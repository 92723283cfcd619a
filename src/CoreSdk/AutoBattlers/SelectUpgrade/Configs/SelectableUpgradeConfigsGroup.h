#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/Core/Configs/DataConfig.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Configs {

// A list of upgrade configs, in order: {"items": [{...config...}, ...]}. Ids are unique within
// a group; a repeated id is an error at load.
class SelectableUpgradeConfigsGroup : public ZelvoCore::Game::Configs::DataConfigs::DataConfig {
    PLATFORM_OBJECT(SelectableUpgradeConfigsGroup, ZelvoCore::Game::Configs::DataConfigs::DataConfig)

    std::vector<SelectableUpgradeConfigPtr> items;

    // The config with that id, or null.
    SelectableUpgradeConfigPtr Find(std::string_view id) const;
};

void from_json(const nlohmann::json& j, SelectableUpgradeConfigsGroup& group);

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Configs

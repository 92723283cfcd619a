#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/Rarity.h"
#include "CoreSdk/Core/Settings/Settings.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Settings {

// How a rarity looks on cards and reels. Colours are RGBA; effect and outline colours may exceed 1.
struct RarityVisualData {
    Rarity rarity = Rarity::Fine;
    std::string title;
    std::string bgIcon;
    std::string rarityBgIcon;
    glm::vec4 baseColor{0.f};
    glm::vec4 effectColor{0.f};
    glm::vec4 outlineColor{0.f};
};

// "Settings/SelectUpgradeSettings": the perk catalogue and the rarity visuals.
//   {"selectableUpgradeConfigsGroup": {"items": [...]}, "rarityVidsualDataList": [{...}, ...]}
class SelectUpgradeSettings : public Marvek::Core::Settings::Settings<SelectUpgradeSettings> {
    PLATFORM_OBJECT(SelectUpgradeSettings, Marvek::Core::Settings::Settings<SelectUpgradeSettings>)

    std::shared_ptr<const Configs::SelectableUpgradeConfigsGroup> selectableUpgradeConfigsGroup;
    std::vector<RarityVisualData> rarityVidsualDataList;

    // The first entry of that rarity, or a record with every field empty.
    RarityVisualData GetRarityVisualData(Rarity rarity) const;
};

void from_json(const nlohmann::json& j, SelectUpgradeSettings& settings);

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Settings

/*
 * Reads an upgrade from JSON and handles the parts of it that need more than a field read.
 * Clearing a save uses the id as key, and the overload without a path forwards to the cross-level
 * default file.
 */
#include "CoreSdk/Idle/Upgrades/Upgrade.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "Platform/Json/Fields.h"
#include "Platform/Saves/SaveFiles.h"

namespace Marvek::Idle::Upgrades {

float Upgrade::GetValueInt(int level) const {
    // Truncating differs from flooring below zero: 2.9 gives 2 and -2.9 gives -2.
    return std::trunc(GetValue(level));
}

void Upgrade::ClearSave(const std::string& filePath) const {
    Platform::SaveFiles::DeleteKey(id, filePath);
    Platform::SaveFiles::DeleteKeyDirect(id, filePath);
}

void Upgrade::ClearSave() const {
    ClearSave(Core::Utilities::SavePaths::crossLevelDefaultFile());
}

void from_json(const nlohmann::json& j, Upgrade& upgrade) {
    using Platform::Json::ReadOptional;
    ReadOptional(j, "icon", upgrade.icon);
    ReadOptional(j, "id", upgrade.id);
    ReadOptional(j, "valueConfig", upgrade.valueConfig);
    ReadOptional(j, "maxLevel", upgrade.maxLevel);
}

}  // namespace Marvek::Idle::Upgrades

/*
 * Fills the curve and id assets from their JSON, one optional field each, through the shared field
 * reader.
 */
#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Configs/CurveConfig.h"
#include "CoreSdk/Core/Configs/IdConfig.h"
#include "Platform/Json/Fields.h"

namespace CoreSdk::Core::Configs {

void from_json(const nlohmann::json& j, CurveConfig& config) {
    Platform::Json::ReadOptional(j, "curve", config.curve);
}

void from_json(const nlohmann::json& j, IdConfig& config) {
    Platform::Json::ReadOptional(j, "id", config.id);
}

}  // namespace CoreSdk::Core::Configs

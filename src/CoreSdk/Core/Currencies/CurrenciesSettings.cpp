/*
 * Copies the two energy settings from JSON into the settings object, reading each as an optional
 * field under its own name.
 */
#include "CoreSdk/Core/Currencies/CurrenciesSettings.h"

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"

namespace CoreSdk::Core::Currencies {

void from_json(const nlohmann::json& j, CurrenciesSettings& settings) {
    Platform::Json::ReadOptional(j, "energyMaxAmount", settings.energyMaxAmount);
    Platform::Json::ReadOptional(j, "energyRespawnInterval", settings.energyRespawnInterval);
}

}  // namespace CoreSdk::Core::Currencies

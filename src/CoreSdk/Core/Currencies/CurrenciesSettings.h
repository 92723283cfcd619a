/*
 * Holds two whole-number energy values, both 0 by default, on a settings base parameterised by the
 * class itself, with a JSON reader to fill them.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/Core/Settings/Settings.h"

namespace CoreSdk::Core::Currencies {

// Energy settings; read by nothing.
class CurrenciesSettings : public Marvek::Core::Settings::Settings<CurrenciesSettings> {
    PLATFORM_OBJECT(CurrenciesSettings, Marvek::Core::Settings::Settings<CurrenciesSettings>)

    int energyMaxAmount = 0;
    int energyRespawnInterval = 0;
};

void from_json(const nlohmann::json& j, CurrenciesSettings& settings);

}  // namespace CoreSdk::Core::Currencies

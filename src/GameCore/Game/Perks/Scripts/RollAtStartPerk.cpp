/*
 * Adds the configured number of rolls to the selection popup's roll-at-start count, and reads that
 * number from the asset's JSON.
 */
#include "GameCore/Game/Perks/Scripts/RollAtStartPerk.h"

#include <nlohmann/json.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "Platform/Json/Fields.h"

namespace GameCore::Game::Perks::Scripts {

void RollAtStartPerk::Execute(const Platform::Object& sender) {
    using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
    // Without a registered popup the pick has no effect. The final false keeps earlier modifiers,
    // so two picks of 1 add 2.
    if (auto* popup = CoreSdk::Core::Modules::Modules::Get<SelectUpgradePopUp>())
        popup->rollsOnStart.AddModifier(sender, IntModifier(_rollCount, NumericAction::Add), "Perks", false);
}

void RollAtStartPerk::Read(const nlohmann::json& j) {
    const auto it = j.find("_rollCount");
    _rollCount = it == j.end() ? 1 : Platform::Json::Get<int>(*it);
    // A missing key has already given 1, so this fails only when `it` points at a real value.
    if (_rollCount < 1) Platform::Json::Fail(*it, "_rollCount must be at least 1");
}

}  // namespace GameCore::Game::Perks::Scripts

/*
 * Adds a perk's extra rolls to the selection popup's count for the level start. Read takes the
 * number from JSON, and Execute stacks it on the popup if there is one.
 */
#include "GameCore/Game/Perks/Scripts/RollAtStartPerk.h"

#include <nlohmann/json.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "Platform/Json/ObjectFields.h"

namespace GameCore::Game::Perks::Scripts {

void RollAtStartPerk::Execute(const Platform::Object& sender) {
    using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
    if (auto* popup = CoreSdk::Core::Modules::Modules::Get<SelectUpgradePopUp>())
        popup->rollsOnStart.AddModifier(sender, IntModifier(_rollCount, NumericAction::Add), "Perks", false);
}

void RollAtStartPerk::Read(const nlohmann::json& j) {
    constexpr Platform::Json::Bound kRolls{1, 100, "rolls offered when a level starts, one popup each"};
    // Set back to the default first, so reading again from JSON without the field does not keep
    // the earlier count.
    _rollCount = 1;
    auto f = CoreSdk::AutoBattlers::SelectUpgrade::ExecutorFields(j);
    f.Optional("_rollCount", _rollCount, kRolls);
    f.End();
}

}  // namespace GameCore::Game::Perks::Scripts

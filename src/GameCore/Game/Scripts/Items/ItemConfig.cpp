/*
 * Fills an ItemConfig from its json object, checking numbers against the bounds below and
 * reporting an empty id or view through ReadProblems.
 */
#include "GameCore/Game/Scripts/Items/ItemConfig.h"

#include <nlohmann/json.hpp>

#include "Platform/Json/ObjectFields.h"

namespace GameCore::Game::Scripts::Items {

namespace {
using Platform::Json::Bound;
constexpr Bound kUseAmount{1, 1000, "the fights one carried item lasts; a customer carries at least one"};
constexpr Bound kAttackRange{0, 1000, "metres of the combat field"};
constexpr Bound kDamage{0, 1.0e6, "health taken per hit, summed with the perks' modifiers"};
}  // namespace

void from_json(const nlohmann::json& j, ItemConfig& config) {
    using Platform::Json::ReadProblems;
    Platform::Json::ObjectFields f(j);
    f.Required("id", config.id);
    // The has check comes before j.at, which throws on an absent key; this message is for an id
    // that is present but empty.
    if (config.id.empty() && f.has("id")) ReadProblems::Add(j.at("id"), "an item needs a non-empty id");
    // Set before the optional read, so an asset with id Burger and no name is shown as Burger.
    config.name = config.id;
    f.Optional("name", config.name);
    f.Optional("useAmount", config.useAmount, kUseAmount);
    f.Optional("attackRange", config.attackRange, kAttackRange);
    f.Optional("damage", config.damage, kDamage);
    f.Optional("icon", config.icon);
    f.Required("view", config.view);
    if (config.view.empty() && f.has("view"))
        ReadProblems::Add(j.at("view"), "an item needs its view template");
    f.End();
}

}  // namespace GameCore::Game::Scripts::Items

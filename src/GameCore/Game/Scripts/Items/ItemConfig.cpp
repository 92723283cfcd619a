/*
 * Reads one item from JSON and rejects it through Fail, passing the JSON value at fault, when a
 * rule on its fields is broken.
 */
#include "GameCore/Game/Scripts/Items/ItemConfig.h"

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"

namespace GameCore::Game::Scripts::Items {

void from_json(const nlohmann::json& j, ItemConfig& config) {
    using namespace Platform::Json;
    if (!j.is_object()) Fail(j, std::string("type must be object, but is ") + j.type_name());
    Read(j, "id", config.id);
    if (config.id.empty()) Fail(j.at("id"), "an item needs a non-empty id");
    // Set before the optional read, so an item without a name shows its id.
    config.name = config.id;
    ReadOptional(j, "name", config.name);
    ReadOptional(j, "useAmount", config.useAmount);
    // The default of 1 passes, so a failure means the asset gave the value and at() finds the key.
    if (config.useAmount < 1) Fail(j.at("useAmount"), "useAmount must be at least 1");
    ReadOptional(j, "attackRange", config.attackRange);
    ReadOptional(j, "damage", config.damage);
    ReadOptional(j, "icon", config.icon);
    config.view = j.at("view").get<Platform::TemplateRef>();
    if (config.view.empty()) Fail(j.at("view"), "an item needs its view template");
}

}  // namespace GameCore::Game::Scripts::Items

/*
 * Loads the list of items from JSON and finds them by id with a linear search. An entry is either
 * an asset path or an item object written in place, and both end up as shared constant configs.
 */
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Assets/Assets.h"
#include "Platform/Json/Fields.h"

namespace GameCore::Game::Scripts::Items {

ItemsCollection::ConfigPtr ItemsCollection::Find(std::string_view id) const {
    for (const ConfigPtr& item : items) {
        // Null entries are skipped, so a list filled by other means than from_json may hold them.
        if (item && item->id == id) return item;
    }
    return nullptr;
}

void from_json(const nlohmann::json& j, ItemsCollection& collection) {
    using Platform::Json::Fail;
    if (!j.is_object()) Fail(j, std::string("type must be object, but is ") + j.type_name());
    collection.items.clear();
    const nlohmann::json& list = j.at("items");
    if (!list.is_array()) Fail(list, std::string("type must be array, but is ") + list.type_name());
    std::set<std::string, std::less<>> ids;
    for (const nlohmann::json& entry : list) {
        ItemsCollection::ConfigPtr item;
        if (entry.is_string()) {
            const std::string path = entry.get<std::string>();
            item = Platform::Assets::Load<ItemConfig>(path);
            if (!item) Fail(entry, "no ItemConfig asset at \"" + path + "\"");
        } else {
            item = std::make_shared<const ItemConfig>(entry.get<ItemConfig>());
        }
        // Compared by the loaded item's id, not by path: two different paths, or a path and an
        // object written in place, still clash when their ids match.
        if (!ids.insert(item->id).second) Fail(entry, "item id '" + item->id + "' appears twice");
        collection.items.push_back(std::move(item));
    }
}

}  // namespace GameCore::Game::Scripts::Items

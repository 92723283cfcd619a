/*
 * Reads the shop's item list and finds items in it by id. An entry is either a string, loaded as
 * an asset path, or a value read in place as a whole item; both end up as shared read-only configs
 * in list order.
 */
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Assets/Assets.h"
#include "Platform/Json/ObjectFields.h"

namespace GameCore::Game::Scripts::Items {

// A linear search that skips null entries; the first match wins.
ItemsCollection::ConfigPtr ItemsCollection::Find(std::string_view id) const {
    for (const ConfigPtr& item : items) {
        if (item && item->id == id) return item;
    }
    return nullptr;
}

void from_json(const nlohmann::json& j, ItemsCollection& collection) {
    using Platform::Json::ReadProblems;
    constexpr Platform::Json::Bound kItems{0, 100, "each item of the shop gets its pool and its producers"};
    Platform::Json::ObjectFields f(j);
    // Cleared before any early return, so a list that is missing, not an array or too long leaves
    // the collection empty, not holding earlier items.
    collection.items.clear();
    const nlohmann::json* list = f.Member("items", true);
    f.End();
    if (!list) return;
    if (!list->is_array()) {
        ReadProblems::Add(*list, std::string("must be a list, but is ") + list->type_name());
        return;
    }
    // Checked before the loop: a list of 101 entries is refused whole and none of its files is
    // loaded.
    if (!kItems.Holds(static_cast<double>(list->size()))) {
        ReadProblems::Add(*list, Platform::Json::BoundText(*list, kItems, true));
        return;
    }
    std::set<std::string, std::less<>> ids;
    for (const nlohmann::json& entry : *list) {
        ItemsCollection::ConfigPtr item;
        if (entry.is_string()) {
            const std::string path = entry.get<std::string>();
            item = Platform::Assets::Load<ItemConfig>(path);
            if (!item) ReadProblems::Add(entry, "names no item file: \"" + path + ".json\" is missing");
        } else {
            auto read = std::make_shared<ItemConfig>();
            Platform::Json::ReadValue(entry, *read);
            item = std::move(read);
        }
        // An entry whose file is missing is left out, and the entries after it are still read.
        if (!item) continue;
        if (!ids.insert(item->id).second)
            ReadProblems::Add(entry, "item id '" + item->id + "' appears twice");
        collection.items.push_back(std::move(item));
    }
}

}  // namespace GameCore::Game::Scripts::Items

/*
 * Gathers upgrades from a collection's own list and its sub-collections, and fills the own list
 * from JSON. Loading turns each entry into a shared upgrade, either loaded as an asset or parsed
 * in place, and reports malformed data through Fail with the offending node.
 */
#include "CoreSdk/Idle/Upgrades/UpgradesCollection.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Assets/Assets.h"
#include "Platform/Json/Fields.h"

namespace Marvek::Idle::Upgrades {

std::vector<UpgradesCollection::UpgradePtr> UpgradesCollection::upgrades() const {
    std::vector<UpgradePtr> all;
    for (const UpgradePtr& u : _upgrades) {
        if (u) all.push_back(u);
    }
    for (const SubCollectionPtr& sub : _subCollections) {
        if (!sub) continue;
        // GetUpgrades returns its vector by value, so moving pointers out of it leaves the
        // sub-collection unchanged.
        for (UpgradePtr& u : sub->GetUpgrades()) {
            if (u) all.push_back(std::move(u));
        }
    }
    return all;
}

void from_json(const nlohmann::json& j, UpgradesCollection& collection) {
    using Platform::Json::Fail;
    if (!j.is_object()) Fail(j, std::string("type must be object, but is ") + j.type_name());
    // Loading replaces the own upgrades instead of adding to them, and a missing or null
    // "_upgrades" leaves the list empty. Sub-collections given in code are not touched.
    collection._upgrades.clear();
    if (const auto list = j.find("_upgrades"); list != j.end() && !list->is_null()) {
        if (!list->is_array()) Fail(*list, std::string("type must be array, but is ") + list->type_name());
        for (const nlohmann::json& entry : *list) {
            if (entry.is_string()) {
                const std::string path = entry.get<std::string>();
                auto upgrade = Platform::Assets::Load<Upgrade>(path);
                // A path that loads nothing is reported here, so no null upgrade is stored for it.
                if (!upgrade) Fail(entry, "no Upgrade asset at \"" + path + "\"");
                collection._upgrades.push_back(std::move(upgrade));
            } else if (entry.is_object()) {
                collection._upgrades.push_back(std::make_shared<const Upgrade>(entry.get<Upgrade>()));
            } else {
                Fail(entry,
                     std::string("an upgrade is an object or an asset path, not ") + entry.type_name());
            }
        }
    }
    if (const auto subs = j.find("_subCollections"); subs != j.end() && !subs->is_null()) {
        // Null and an empty array pass, as they ask for nothing; a non-array value is refused like
        // a filled list.
        if (!subs->is_array() || !subs->empty())
            Fail(*subs, "sub-collections are built in code, not read from data");
    }
}

}  // namespace Marvek::Idle::Upgrades

/*
 * Judges a level that has already been read, comparing fields with each other and across files,
 * which a single field's bound cannot do. CheckLevelRules passes one level through a row of checks
 * that share a Violations collector; a broken rule adds a line and the checks go on, so one run
 * reports them together. The items are loaded once, between the checks, and handed to the two that
 * need them. CheckSharedAssets stands apart: it takes no level and tries to load the assets the
 * levels have in common. The caller learns the outcome from whether its vector has grown.
 */
#include "GameCore/Game/Loading/LevelData/LevelRules.h"

#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "Platform/Assets/AssetError.h"
#include "Platform/Assets/Assets.h"

namespace GameCore::Game::Loading::LevelData {

namespace {

constexpr const char* kSafeId = "an id has no path separators, '..', wildcards, quotes or control characters";

// Six significant digits without trailing zeros: 2.5 gives "2.5" and 1250000 gives "1.25e+06". The
// rounding also hides the noise of a float widened to double, so 0.1f prints as "0.1".
std::string Number(double v) {
    std::ostringstream s;
    s.precision(6);
    s << v;
    return s.str();
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// An empty list becomes "none", so a message never ends in an empty bracket: {"a", "b"} gives "a,
// b".
std::string Known(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? std::string("none") : out;
}

// Counts from 1 for the reader, while At keeps the zero-based index of a JSON pointer: index 0
// gives "wave 1" here and "/waves/0" there.
std::string Entry(const char* kind, std::size_t index) {
    return std::string(kind) + " " + std::to_string(index + 1);
}

// `list` may hold a slash of its own, and results can be joined for nested lists:
// At("waves/enemies", 2) is "/waves/enemies/2", and At("waves", 0) + At("unitsData", 1) is
// "/waves/0/unitsData/1".
std::string At(const char* list, std::size_t index) {
    return std::string("/") + list + "/" + std::to_string(index);
}

// Collects one level's violations: "<file>: <pointer> (<entry>): <rule>".
class Violations {
public:
    explicit Violations(std::vector<std::string>& out) : _out(out) {}
    void Add(const std::string& file, const std::string& pointer, const std::string& entry,
             const std::string& rule) const {
        _out.push_back(file + ": " + pointer + (entry.empty() ? "" : " (" + entry + ")") + ": " + rule);
    }

private:
    // The caller's vector, held by reference: it must outlive this object, and Add can be const
    // because it changes only what the reference points to.
    std::vector<std::string>& _out;
};

// The level's items as their loader gives them, and the file each one was read from.
struct LevelItems {
    // Null when the level names no collection or the named one could not be loaded; the three
    // lists below are empty then. Otherwise each of them has exactly one element per entry of
    // `collection->items`, at the same index.
    std::shared_ptr<const Scripts::Items::ItemsCollection> collection;
    std::vector<std::string> files;     // per item: its own file, or the collection's
    std::vector<std::string> pointers;  // per item: where its fields are within that file
    std::vector<std::string> ids;
};

// An empty path is no violation here: it returns an empty result, and CheckProducers then reports
// the producers whose item is not found. A path that fails to load or leads to no file is reported
// once, at the field that names it.
LevelItems ReadItems(const LevelFilesData& l, const Violations& v) {
    LevelItems items;
    const std::string& path = l.shop.items.collection;
    if (path.empty()) return items;
    try {
        items.collection = Platform::Assets::Load<Scripts::Items::ItemsCollection>(path);
    } catch (const Platform::AssetError& e) {
        v.Add(l.shopFile, "/items/collection", "", Quoted(path) + " does not read: " + e.what());
        return items;
    }
    if (!items.collection) {
        v.Add(l.shopFile, "/items/collection", "",
              "names " + Quoted(path) + ", which is no file of the assets folder (an items asset, e.g. " +
                  "'Items/ShopItems')");
        return items;
    }
    // The loaded collection does not say where an item was written, so the same file is looked at
    // again as plain JSON. An entry that is a string names an item file of its own; anything else
    // counts as written inside the collection.
    const std::shared_ptr<const nlohmann::json> list = Platform::Assets::LoadJson(path);
    for (std::size_t i = 0; i < items.collection->items.size(); ++i) {
        // Falls back to null when the document, its "items" or this index is not there; the item
        // is then attributed to the collection's file.
        const nlohmann::json* entry =
            list && list->contains("items") && (*list)["items"].size() > i ? &(*list)["items"][i] : nullptr;
        if (entry && entry->is_string()) {
            // The empty pointer makes the item's file the root: a bad id of an entry "Items/Axe"
            // is reported at "/id" of "Items/Axe.json", that of an inline third entry at
            // "/items/2/id" of the collection.
            items.files.push_back(entry->get<std::string>() + ".json");
            items.pointers.push_back("");
        } else {
            items.files.push_back(path + ".json");
            items.pointers.push_back(At("items", i));
        }
        // A null item still takes a slot, with an empty id, so that the lists stay in step with
        // the collection.
        items.ids.push_back(items.collection->items[i] ? items.collection->items[i]->id : std::string());
    }
    return items;
}

void CheckConfig(const LevelFilesData& l, const Violations& v) {
    const LevelConfigData& c = l.config;
    try {
        // The naming rule belongs to the save code, which throws; its text is turned into the end
        // of one violation so that the remaining checks still run.
        Marvek::Core::Utilities::SavePaths::CheckLevelId(c.id);
    } catch (const std::invalid_argument& e) {
        v.Add(l.configFile, "/id", "", Quoted(c.id) + " cannot name the level's save folder: " + e.what());
    }
    if (c.waves.empty()) v.Add(l.configFile, "/waves", "", "the level has no wave: it needs at least one");

    // The level config names enemies that the shop file defines, so the ids are gathered from
    // there first and every unit is looked up among them.
    std::vector<std::string> enemies;
    for (const EnemyData& e : l.shop.waves.enemies) enemies.push_back(e.id);
    for (std::size_t w = 0; w < c.waves.size(); ++w) {
        const auto& units = c.waves[w].unitsData;
        for (std::size_t u = 0; u < units.size(); ++u) {
            // The second unit of the first wave gets the pointer "/waves/0/unitsData/1" and the
            // entry "wave 1, unit 2".
            const std::string pointer = At("waves", w) + At("unitsData", u);
            const std::string entry = Entry("wave", w) + ", " + Entry("unit", u);
            const std::string& id = units[u].character;
            bool known = false;
            for (const std::string& e : enemies) known = known || e == id;
            if (!known) {
                v.Add(l.configFile, pointer + "/character", entry,
                      "enemy " + Quoted(id) + " is no known enemy (known in " + l.shopFile + ": " +
                          Known(enemies) + ")");
            }
            // Judged whether or not the enemy is known, so one unit can yield two lines.
            if (units[u].amount < 1) {
                v.Add(l.configFile, pointer + "/amount", entry,
                      "sends no " + Quoted(id) +
                          ": a unit sends at least 1 enemy (leave the unit out instead)");
            }
        }
    }
}

void CheckEnemies(const LevelFilesData& l, const Violations& v) {
    const ShopWavesData& w = l.shop.waves;
    const int lanes = static_cast<int>(l.shop.combat.rows.size());
    // With 3 lanes [1, 3] and [2, 2] pass, while [0, 2], [3, 2] and [1, 4] are refused. A level
    // without lanes refuses every range, since no upper bound can be both at least 1 and at most
    // 0.
    if (w.rowsRange.x < 1 || w.rowsRange.y < w.rowsRange.x || w.rowsRange.y > lanes) {
        v.Add(l.shopFile, "/waves/rowsRange", "",
              "is [" + std::to_string(w.rowsRange.x) + ", " + std::to_string(w.rowsRange.y) +
                  "], but a spawn group covers 1 to all " + std::to_string(lanes) +
                  " lanes of the level (/combat/rows): both bounds lie within 1.." + std::to_string(lanes) +
                  ", the smaller first");
    }
    // Id to the index of the first enemy that has it. emplace leaves an existing entry alone, so a
    // third enemy with the same id is also told about the first one, not the second.
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < w.enemies.size(); ++i) {
        const std::string& id = w.enemies[i].id;
        const std::string pointer = At("waves/enemies", i) + "/id";
        if (!Levels::IsPathSafeId(id))
            v.Add(l.shopFile, pointer, Entry("enemy", i), Quoted(id) + " cannot name a template: " + kSafeId);
        if (const auto [it, fresh] = first.emplace(id, i); !fresh) {
            v.Add(l.shopFile, pointer, Entry("enemy", i),
                  Quoted(id) + " is the id of " + Entry("enemy", it->second) +
                      " already: each enemy needs an id of its own");
        }
    }
}

void CheckItems(const LevelFilesData& l, const LevelItems& items, const Violations& v) {
    // Without a collection there is nothing to judge, and ReadItems has already reported one that
    // was named but could not be loaded.
    if (!items.collection) return;
    const float stopDistance = l.shop.customers.stopDistance;
    for (std::size_t i = 0; i < items.collection->items.size(); ++i) {
        const auto& item = items.collection->items[i];
        // Skipping by index is enough, because a null item has its slot in `files` and `pointers`
        // as well.
        if (!item) continue;
        if (!Levels::IsPathSafeId(item->id)) {
            v.Add(items.files[i], items.pointers[i] + "/id", "",
                  Quoted(item->id) + " cannot name a save key or a template: " + kSafeId);
        }
        // Written as a negated "greater than" so that an equal range and a NaN are refused too:
        // with a stop distance of 2, a range of 2 fails and 2.5 passes.
        if (!(item->attackRange > stopDistance)) {
            v.Add(items.files[i], items.pointers[i] + "/attackRange", "",
                  "reaches " + Number(item->attackRange) + ", not beyond the " + Number(stopDistance) +
                      " at which its customer stops (" + l.shopFile +
                      ": /customers/stopDistance): the customer could never hit");
        }
    }
}

void CheckProducers(const LevelFilesData& l, const LevelItems& items, const Violations& v) {
    // Both maps lead from a name to the first producer that took it, which the messages about
    // later ones point back to.
    std::map<std::string, std::size_t> itemOf;
    std::map<std::string, std::size_t> upgradeOf;
    for (std::size_t p = 0; p < l.shop.producers.size(); ++p) {
        const ProducerData& producer = l.shop.producers[p];
        const std::string pointer = At("producers", p);
        const std::string entry = Entry("producer", p);
        // A collection that does not read is reported by itself, not by every producer.
        bool known = !l.shop.items.collection.empty() && !items.collection;
        // When the level names no collection, `known` starts false and there are no ids, so every
        // producer is reported with the reason that the level has no items.
        for (const std::string& id : items.ids) known = known || id == producer.item;
        if (!known) {
            v.Add(
                l.shopFile, pointer + "/item", entry,
                "makes " + Quoted(producer.item) + ", which is no item of " +
                    (l.shop.items.collection.empty() ? std::string("the level (/items/collection names none)")
                                                     : l.shop.items.collection) +
                    " (known: " + Known(items.ids) + ")");
        }
        if (const auto [it, fresh] = itemOf.emplace(producer.item, p); !fresh) {
            v.Add(l.shopFile, pointer + "/item", entry,
                  "makes " + Quoted(producer.item) + ", as " + Entry("producer", it->second) +
                      " does: each item has one producer");
        }
        // The id the upgrade is really kept under: its own, or the item's when that is empty. A
        // producer of "axe" without an upgrade id therefore clashes with a producer of "bow" whose
        // upgrade id is "axe".
        const std::string upgrade = producer.upgrade.id.empty() ? producer.item : producer.upgrade.id;
        // Two producers of the same item were reported just above; the second condition keeps that
        // mistake from giving a second line about the upgrade id.
        if (const auto [it, fresh] = upgradeOf.emplace(upgrade, p);
            !fresh && producer.item != l.shop.producers[it->second].item) {
            v.Add(l.shopFile, pointer + "/upgrade/id", entry,
                  "saves its upgrade as " + Quoted(upgrade) + ", as " + Entry("producer", it->second) +
                      " does: each producer needs an upgrade id of its own");
        }
        if (producer.places.empty()) {
            v.Add(l.shopFile, pointer + "/places", entry,
                  "holds no place, so no worker can make " + Quoted(producer.item));
        }
    }
}

// The objects of the level a zone, a milestone or a box may name: producers, counters and buy zones.
std::vector<std::string> NamedObjects(const ShopData& shop) {
    // The names are composed from a prefix and the id: item "axe" gives "Producer_axe", zone "z1"
    // gives "BuyZone_z1". Counters have no id and are numbered from 0 in list order, so the first
    // is "OrderPoint0" although the messages count from 1.
    std::vector<std::string> names;
    for (const ProducerData& p : shop.producers) names.push_back("Producer_" + p.item);
    for (std::size_t i = 0; i < shop.orders.points.size(); ++i)
        names.push_back("OrderPoint" + std::to_string(i));
    for (const BuyZoneData& z : shop.buyZones) names.push_back("BuyZone_" + z.id);
    return names;
}

// Builds the list of valid names once and then compares each reference in the shop file with it:
// what zones unlock, what milestones show or switch on, and what boxes fall over. A name must
// match in full, including the prefix and the case.
void CheckNames(const LevelFilesData& l, const Violations& v) {
    const std::vector<std::string> known = NamedObjects(l.shop);
    auto check = [&](const std::string& pointer, const std::string& entry, const char* verb,
                     const std::string& name) {
        for (const std::string& k : known) {
            if (k == name) return;
        }
        v.Add(l.shopFile, pointer, entry,
              std::string(verb) + " " + Quoted(name) +
                  ", which is no producer, counter or buy zone of this level (known: " + Known(known) + ")");
    };
    // Duplicate zone ids need a test of their own, since a repeated name in `known` would still
    // let every reference to it pass.
    std::map<std::string, std::size_t> zoneOf;
    for (std::size_t z = 0; z < l.shop.buyZones.size(); ++z) {
        const BuyZoneData& zone = l.shop.buyZones[z];
        if (const auto [it, fresh] = zoneOf.emplace(zone.id, z); !fresh) {
            v.Add(l.shopFile, At("buyZones", z) + "/id", Entry("buy zone", z),
                  Quoted(zone.id) + " is the id of " + Entry("buy zone", it->second) +
                      " already: each zone needs an id of its own, which its purchase is saved by");
        }
        for (std::size_t u = 0; u < zone.unlocks.size(); ++u) {
            check(At("buyZones", z) + At("unlocks", u), Entry("buy zone", z) + ", " + Entry("unlock", u),
                  "unlocks", zone.unlocks[u]);
        }
    }
    for (std::size_t p = 0; p < l.shop.producers.size(); ++p) {
        const auto& milestones = l.shop.producers[p].milestones;
        for (std::size_t m = 0; m < milestones.size(); ++m) {
            const std::string pointer = At("producers", p) + At("milestones", m);
            const std::string entry = Entry("producer", p) + ", " + Entry("milestone", m);
            // Captures this milestone's `pointer` and `entry` by reference, so it has to stay
            // inside the loop. A list that the file leaves out is skipped, just as an empty one
            // yields nothing.
            const auto names = [&](const char* list, const std::optional<std::vector<std::string>>& entries,
                                   const char* verb) {
                if (!entries) return;
                for (std::size_t i = 0; i < entries->size(); ++i)
                    check(pointer + At(list, i), entry + ", " + Entry("name", i), verb, (*entries)[i]);
            };
            names("rewards", milestones[m].rewards, "shows");
            names("objects", milestones[m].objects, "switches on");
        }
    }
    for (std::size_t b = 0; b < l.shop.boxes.size(); ++b)
        check(At("boxes", b) + "/target", Entry("box", b), "falls over", l.shop.boxes[b].target);
}

void CheckShopFloor(const LevelFilesData& l, const Violations& v) {
    const ShopData& s = l.shop;
    if (s.customers.spawnPoints.empty())
        v.Add(l.shopFile, "/customers/spawnPoints", "", "holds no spawn point, so no customer ever comes");
    if (s.customers.maxCustomers < 1)
        v.Add(l.shopFile, "/customers/maxCustomers", "",
              "is " + std::to_string(s.customers.maxCustomers) +
                  ", but at least 1 customer must fit in the shop");
    if (s.workers.spawnPoints.empty())
        v.Add(l.shopFile, "/workers/spawnPoints", "", "holds no spawn point, so no worker ever comes");
    // Stays false for an empty list as well, so one test covers both cases and the message tells
    // them apart.
    bool anyActive = false;
    for (const OrderPointData& p : s.orders.points) anyActive = anyActive || p.active;
    if (!anyActive)
        v.Add(l.shopFile, "/orders/points", "",
              s.orders.points.empty() ? std::string("holds no counter, so no customer can order")
                                      : std::string("holds no counter that is active at the start, so no "
                                                    "customer can order before a zone is bought"));
    // The tutorial walks the player through the first zone and the first producer.
    if (s.buyZones.empty()) {
        v.Add(l.shopFile, "/buyZones", "",
              "holds no buy zone: the tutorial's first step has the player buy one");
    } else if (s.buyZones.front().unlocks.empty()) {
        v.Add(l.shopFile, "/buyZones/0/unlocks", Entry("buy zone", 0),
              "unlocks nothing: the tutorial's first step has the player buy this zone to open something");
    }
    if (s.producers.empty())
        v.Add(l.shopFile, "/producers", "", "holds no producer: the tutorial's second step upgrades one");
}

void CheckScreens(const LevelFilesData& l, const Violations& v) {
    const ShopData& s = l.shop;
    if (s.perks.reelSlots < 1)
        v.Add(l.shopFile, "/perks/reelSlots", "",
              "is " + std::to_string(s.perks.reelSlots) + ", but a perk reel needs at least 1 slot");
    // The negated comparison refuses a NaN along with zero and negative values.
    if (!(s.perks.slotSpacing > 0.f))
        v.Add(l.shopFile, "/perks/slotSpacing", "",
              "is " + Number(s.perks.slotSpacing) + ", but a perk reel's slots need a spacing above 0");
    // Taken from the popup's own constant, so the price rule follows when the reward changes.
    const float defeatReward = ::Game::Level::LevelCompletePopup::kDefeatReward;
    if (s.talents.prices.empty()) {
        v.Add(l.shopFile, "/talents/prices", "",
              "holds no price: the talent screen needs one per draw (the last repeats)");
    } else if (s.talents.prices.front() > defeatReward) {
        v.Add(l.shopFile, "/talents/prices/0", Entry("draw", 0),
              "costs " + Number(s.talents.prices.front()) + ", more than the " + Number(defeatReward) +
                  " a lost level pays: a player who lost the first level could never draw");
    }
    const std::vector<int>& costs = s.wavePerks.levelCost;
    if (costs.empty())
        v.Add(l.shopFile, "/wavePerks/levelCost", "", "holds no cost: a wave perk needs one per perk level");
    // Each bad cost gets its own line: {1, 0, 2} reports "/wavePerks/levelCost/1" as perk level 2.
    for (std::size_t i = 0; i < costs.size(); ++i) {
        if (costs[i] < 1)
            v.Add(l.shopFile, At("wavePerks/levelCost", i), Entry("perk level", i),
                  "is " + std::to_string(costs[i]) + ", but every perk level costs at least 1 wave");
    }
}

// `use` says what needs the asset; without one, a missing asset is left to whoever loads it.
template <class T>
void CheckPresent(const char* path, const char* use, std::vector<std::string>& violations) {
    try {
        // Load stands left of the `&&`, so it runs even when `use` is null: a missing asset is
        // then passed over, but one that is refused still throws and is reported below.
        if (!Platform::Assets::Load<T>(path) && use)
            violations.push_back(std::string(path) + ".json: is missing from the assets folder; " + use);
    } catch (const Platform::AssetError& e) {
        violations.push_back(e.what());
    }
}

}  // namespace

void CheckLevelRules(const LevelFilesData& level, std::vector<std::string>& violations) {
    // Wraps the caller's vector, so every check appends straight to it and lines already there are
    // kept.
    const Violations v(violations);
    CheckConfig(level, v);
    CheckEnemies(level, v);
    // Has to come before the item and producer checks, which read its result. Its own violations
    // land between those of the enemies and those of the items.
    const LevelItems items = ReadItems(level, v);
    CheckItems(level, items, v);
    CheckProducers(level, items, v);
    CheckNames(level, v);
    CheckShopFloor(level, v);
    CheckScreens(level, v);
}

void CheckSharedAssets(std::vector<std::string>& violations) {
    using CoreSdk::AutoBattlers::SelectUpgrade::Settings::UpgradeDropChances;
    // Both tables are of the same type and are told apart by path alone. The paths come from the
    // classes that own them, so a renamed asset needs no change here.
    CheckPresent<UpgradeDropChances>(CoreSdk::AutoBattlers::SelectUpgrade::RewardSelector::kDropChancesPath,
                                     "the perk selection draws a perk's rarity from it", violations);
    CheckPresent<UpgradeDropChances>(CoreSdk::AutoBattlers::Talents::TalentDrawer::kDropChancesPath,
                                     "the talent draws take their chances from it", violations);
    // Their loads refuse repeated and unsafe ids, naming the file.
    CheckPresent<CoreSdk::AutoBattlers::SelectUpgrade::Settings::SelectUpgradeSettings>(
        "Settings/SelectUpgradeSettings", nullptr, violations);
    CheckPresent<CoreSdk::AutoBattlers::SelectUpgrade::Configs::SelectableUpgradeConfigsGroup>(
        CoreSdk::AutoBattlers::Talents::TalentsManager::kCollectionPath, nullptr, violations);
}

}  // namespace GameCore::Game::Loading::LevelData

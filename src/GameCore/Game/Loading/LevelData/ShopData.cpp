/*
 * Turns a shop file's JSON into the ShopData tree. ReadShop opens the problem collector and starts
 * the outermost from_json, whose sections are read by overloads for their own types. These follow
 * one pattern: open Fields on the object, name each key with its target and bound, close with End.
 * The bounds come first, each with the reason for its limits, and several serve many fields at
 * once. They judge one value or one list at a time; what depends on other fields or files is left
 * to LevelRules.cpp, which works on the finished struct.
 */
#include "GameCore/Game/Loading/LevelData/ShopData.h"

#include "GameCore/Game/Loading/LevelData/Fields.h"

namespace GameCore::Game::Loading::LevelData {

namespace {
constexpr const char* kSecondsReason = "a wait of more than an hour never ends a step of the level";
// Ends at 16 as kLanes does. How many lanes the level really has is compared later, in
// CheckEnemies: with 3 rows, [1, 5] is within this bound and refused there.
constexpr Bound kLaneGroup{0, 16, "a spawn group covers at most every lane"};
// 3600 seconds are the hour the reason speaks of. Waits and durations in many sections share this
// bound, so changing it moves them all.
constexpr Bound kDelay{0, 3600, kSecondsReason};
constexpr Bound kEnemies{0, 100, "each enemy kind registers a template and a pool"};
constexpr Bound kPool{0, 1000, "each pooled object is built when the level starts"};
constexpr Bound kHealth{0, 1.0e6, "health is a float that bars divide"};
constexpr Bound kDamage{0, 1.0e6, "damage is a float"};
// The closing `true` is set for the three speed bounds alone, whose reasons rule out standing
// still although the range is written from 0.
constexpr Bound kEnemySpeed{
    0, 1000, "an enemy that does not move never ends its wave; a faster one skips its lane's end", true};
// The same numbers as kPool but for other fields: this one limits the items' start size and the
// damage numbers, kPool the customers, workers and enemies, so either can change without the
// other.
constexpr Bound kStartPool{0, 1000, "each pooled object is built when the level starts"};
constexpr Bound kLanes{0, 16, "every lane is searched for targets each frame"};
constexpr Bound kTowerHealth{0, 1.0e6, "a health beyond this never falls in a fight"};
// A 32-bit int ends near 2.147e9, so a coordinate of 1.0e6 still fits when it is divided into
// cells as small as 0.001, which gives 1.0e9.
constexpr Bound kWorld{-1.0e6, 1.0e6, "the avoidance grid maps positions to int cells"};
constexpr Bound kPrices{0, 100, "one price per renovation step"};
// Two amounts at the cap add up to 2.0e9, which still fits a 32-bit int with its end near 2.147e9;
// a cap of 1.1e9 would no longer allow that.
constexpr Bound kPrice{0, 1.0e9, "prices and rewards are summed as ints"};
constexpr Bound kLooks{0, 100, "each look is an object of its own"};
constexpr Bound kLevelCosts{0, 1000, "one cost per perk level"};
constexpr Bound kLevelCost{0, 1000, "a cost in waves"};
// One bound for two units, so an angle may run up to 3600 degrees just as a delay may run up to
// 3600 seconds.
constexpr Bound kAttack{0, 3600, "attack delays and angles are seconds and degrees"};
constexpr Bound kWalkerSpeed{0, 1000,
                             "a walker that does not move never arrives; a faster one skips its stops", true};
// Limits the number of entries, not their values. It is shared by lists as different as producers,
// spawn points and the names in a milestone.
constexpr Bound kList{0, 100, "each entry builds objects at the level start"};
constexpr Bound kInShop{0, 100, "each customer in the shop holds an order point"};
constexpr Bound kInPlay{0, 100, "each character in play is a live character"};
constexpr Bound kRemover{0, 3600, "remover delays (seconds) and its damage range"};
constexpr Bound kProjectileSpeed{
    0, 1000, "a projectile that does not move never lands; a faster one skips its target", true};
constexpr Bound kFormula{0, 4, "1 exponent, 2 plus, 3 minus, 4 the preset values"};
constexpr Bound kLevels{0, 1000, "one upgrade step per purchase"};
constexpr Bound kPresets{0, 1000, "one value per upgrade level"};
constexpr Bound kSlots{0, 100, "each reel slot is a view of its own"};
constexpr Bound kDraws{0, 100, "one price per draw"};
// The same upper end as kWorld, but starting at 0 because a distance has no negative side.
constexpr Bound kStopDistance{0, 1.0e6,
                              "a distance in world units, which the avoidance grid maps to int cells"};

}  // namespace

void from_json(const nlohmann::json& j, BalanceData& balance) {
    Fields f(j);
    f.Optional("formula", balance.formula, kFormula);
    f.Optional("start", balance.start, kPrice);
    f.Optional("step", balance.step, kPrice);
    f.Optional("stepGrowthRate", balance.stepGrowthRate);
    f.Optional("stepGrowthAcceleration", balance.stepGrowthAcceleration);
    f.Optional("round", balance.round);
    // With two bounds the first limits how many entries the list has and the second each entry: up
    // to 1000 values, none above 1.0e9. Other lists of numbers or points below pass their bounds
    // in the same order.
    f.Optional("presetValues", balance.presetValues, kPresets, kPrice);
    f.Optional("useLastWhenOutOfRangeOfPreset", balance.useLastWhenOutOfRangeOfPreset);
    f.End();
}

void from_json(const nlohmann::json& j, ProducerUpgradeData& upgrade) {
    Fields f(j);
    // May stay empty: CheckProducers then takes the producer's item as the id, and checks for
    // clashes on that basis.
    f.Optional("id", upgrade.id);
    f.Optional("price", upgrade.price);
    f.Optional("reward", upgrade.reward);
    f.Optional("attackBonus", upgrade.attackBonus);
    f.End();
}

void from_json(const nlohmann::json& j, ProducerPlaceData& place) {
    Fields f(j);
    f.Optional("position", place.position, kWorld);
    f.Optional("startDuration", place.startDuration, kDelay);
    f.Optional("completeDelay", place.completeDelay, kDelay);
    f.Optional("completeEffectsDuration", place.completeEffectsDuration, kDelay);
    f.Optional("addDelay", place.addDelay, kDelay);
    f.End();
}

void from_json(const nlohmann::json& j, MilestoneData& milestone) {
    Fields f(j);
    f.Optional("level", milestone.level, kLevels);
    // This list and `objects` are std::optional, as CheckNames shows by testing them before use,
    // so a key left out can be told from an empty list. The names themselves are compared there
    // with the level's objects.
    f.Optional("rewards", milestone.rewards, kList);
    f.Optional("objects", milestone.objects, kList);
    f.Optional("damage", milestone.damage, kDamage);
    f.Optional("renovate", milestone.renovate, kLooks);
    f.Optional("message", milestone.message);
    f.End();
}

void from_json(const nlohmann::json& j, ProducerData& producer) {
    Fields f(j);
    // Required because other things are derived from it: the object name "Producer_<item>" that
    // zones, milestones and boxes refer to, and the upgrade id when none is given.
    f.Required("item", producer.item);
    f.Optional("upgrade", producer.upgrade);
    f.Optional("startMaxLevel", producer.startMaxLevel, kLevels);
    // An empty list is within the bound; CheckProducers refuses it, because a producer without a
    // place cannot be worked.
    f.Optional("places", producer.places, kList);
    f.Optional("position", producer.position, kWorld);
    f.Optional("milestones", producer.milestones, kList);
    f.Optional("renovationLooks", producer.renovationLooks, kLooks);
    f.Optional("active", producer.active);
    f.End();
}

void from_json(const nlohmann::json& j, BuyZoneData& zone) {
    Fields f(j);
    // Required since the purchase is saved by it and the name "BuyZone_<id>" is built from it.
    // Renaming a zone therefore means changing every reference to it in the file as well.
    f.Required("id", zone.id);
    f.Optional("name", zone.name);
    f.Optional("price", zone.price, kPrice);
    f.Optional("position", zone.position, kWorld);
    f.Optional("unlocks", zone.unlocks, kList);
    f.End();
}

void from_json(const nlohmann::json& j, BoxData& box) {
    Fields f(j);
    // Holds a full object name such as "Producer_axe", not a bare item id; CheckNames looks it up.
    f.Required("target", box.target);
    f.Optional("name", box.name);
    f.Optional("position", box.position, kWorld);
    f.End();
}

void from_json(const nlohmann::json& j, PerksData& perks) {
    Fields f(j);
    // 0 slots are within the bound, and the spacing below has none at all; CheckScreens asks for
    // at least 1 slot and a spacing above 0.
    f.Optional("reelSlots", perks.reelSlots, kSlots);
    f.Optional("slotSpacing", perks.slotSpacing);
    f.Optional("rarityInterval", perks.rarityInterval, kDelay);
    f.Optional("rarityAnimTime", perks.rarityAnimTime, kDelay);
    f.Optional("title", perks.title);
    f.Optional("caption", perks.caption);
    f.Optional("rerollCost", perks.rerollCost, kPrice);
    f.End();
}

void from_json(const nlohmann::json& j, TalentsData& talents) {
    Fields f(j);
    f.Optional("cardShowDelay", talents.cardShowDelay, kDelay);
    // Order matters: the first entry is the price of the first draw, which CheckScreens compares
    // with the reward for a lost level, and the last one repeats for later draws.
    f.Optional("prices", talents.prices, kDraws, kPrice);
    f.End();
}

void from_json(const nlohmann::json& j, TutorialData& tutorial) {
    Fields f(j);
    f.Optional("perksIncomeSeconds", tutorial.perksIncomeSeconds, kDelay);
    f.Optional("startDelay", tutorial.startDelay, kDelay);
    f.End();
}

void from_json(const nlohmann::json& j, ItemsData& items) {
    Fields f(j);
    // Only the path is read here. The collection behind it is loaded by ReadItems when the rules
    // run, so a wrong path shows up there.
    f.Optional("collection", items.collection);
    f.Optional("startSize", items.startSize, kStartPool);
    f.End();
}

void from_json(const nlohmann::json& j, CombatRowData& row) {
    Fields f(j);
    f.Optional("start", row.start, kWorld);
    f.Optional("end", row.end, kWorld);
    f.End();
}

void from_json(const nlohmann::json& j, CombatData& combat) {
    Fields f(j);
    f.Optional("enterPoint", combat.enterPoint, kWorld);
    f.Optional("towerPosition", combat.towerPosition, kWorld);
    // Without it the tower would stand at a health nobody chose.
    f.Required("towerHealth", combat.towerHealth, kTowerHealth);
    // The number of rows is the number of lanes, which CheckEnemies holds `rowsRange` against;
    // removing a row can make a range that was valid before too large.
    f.Optional("rows", combat.rows, kLanes);
    f.End();
}

void from_json(const nlohmann::json& j, CameraData& camera) {
    Fields f(j);
    f.Optional("position", camera.position, kWorld);
    f.Optional("rotation", camera.rotation);
    f.Optional("moveRange", camera.moveRange, kWorld);
    f.Optional("swipeMinDelta", camera.swipeMinDelta);
    f.End();
}

void from_json(const nlohmann::json& j, RenovationData& renovation) {
    Fields f(j);
    // At most 100 prices, each up to 1.0e9.
    f.Optional("prices", renovation.prices, kPrices, kPrice);
    f.Optional("delay", renovation.delay, kDelay);
    f.Optional("looks", renovation.looks, kLooks);
    f.End();
}

void from_json(const nlohmann::json& j, LevelEndData& levelEnd) {
    Fields f(j);
    f.Optional("applyDuration", levelEnd.applyDuration, kDelay);
    f.Optional("showDelay", levelEnd.showDelay, kDelay);
    f.Optional("towerFxHideDelay", levelEnd.towerFxHideDelay, kDelay);
    f.End();
}

void from_json(const nlohmann::json& j, WavePerksData& wavePerks) {
    Fields f(j);
    // The entry bound lets a cost of 0 through, which CheckScreens then refuses, naming the perk
    // level.
    f.Optional("levelCost", wavePerks.levelCost, kLevelCosts, kLevelCost);
    f.End();
}

void from_json(const nlohmann::json& j, PerkSoundsData& sounds) {
    Fields f(j);
    f.Optional("tickInterval", sounds.tickInterval, kDelay);
    f.Optional("spinDuration", sounds.spinDuration, kDelay);
    f.End();
}

void from_json(const nlohmann::json& j, DamageNumbersData& numbers) {
    Fields f(j);
    f.Optional("poolSize", numbers.poolSize, kStartPool);
    f.Optional("hideDuration", numbers.hideDuration, kDelay);
    f.End();
}

void from_json(const nlohmann::json& j, AttackData& attack) {
    Fields f(j);
    f.Optional("kind", attack.kind);
    f.Optional("shotDelay", attack.shotDelay, kAttack);
    f.Optional("completeDelay", attack.completeDelay, kAttack);
    f.Optional("applyDelay", attack.applyDelay, kAttack);
    f.Optional("aoe", attack.aoe);
    f.Optional("angle", attack.angle, kAttack);
    f.End();
    // Tested after reading, on the value in the struct, so a kind left out is judged by its
    // default. That default has to stay one of the two names: with no "kind" key in the file, at()
    // would throw instead of a problem being added. A new kind must be added to both the condition
    // and the message.
    if (attack.kind != "delayed" && attack.kind != "projectile")
        ReadProblems::Add(j.at("kind"),
                          "is '" + attack.kind + "', not one of the attacks 'delayed' or 'projectile'");
}

void from_json(const nlohmann::json& j, CustomersData& customers) {
    Fields f(j);
    f.Optional("speed", customers.speed, kWalkerSpeed);
    // Also matters outside this section: CheckItems requires every item's attack range to be
    // greater than this distance, so raising it can make items fail that passed before.
    f.Optional("stopDistance", customers.stopDistance, kStopDistance);
    f.Optional("health", customers.health, kHealth);
    f.Optional("attack", customers.attack);
    f.Optional("poolSize", customers.poolSize, kPool);
    // The bound admits 0, but CheckShopFloor requires room for at least 1 customer.
    f.Optional("maxCustomers", customers.maxCustomers, kInShop);
    f.Optional("newCustomerDelay", customers.newCustomerDelay, kDelay);
    f.Optional("customersLimit", customers.customersLimit, kInPlay);
    f.Optional("spawnPoints", customers.spawnPoints, kList, kWorld);
    f.End();
}

void from_json(const nlohmann::json& j, WorkersData& workers) {
    Fields f(j);
    f.Optional("speed", workers.speed, kWalkerSpeed);
    f.Optional("stopDistance", workers.stopDistance, kStopDistance);
    f.Optional("poolSize", workers.poolSize, kPool);
    f.Optional("workersLimit", workers.workersLimit, kInPlay);
    // Up to 100 points, with kWorld for the points themselves. An empty list reads, and
    // CheckShopFloor refuses it.
    f.Optional("spawnPoints", workers.spawnPoints, kList, kWorld);
    f.End();
}

void from_json(const nlohmann::json& j, OrderPointData& point) {
    Fields f(j);
    f.Optional("position", point.position, kWorld);
    f.Optional("rotation", point.rotation);
    // At least one counter of the level has to be active from the start, which CheckShopFloor
    // tests over the whole list.
    f.Optional("active", point.active);
    f.Optional("orderPlace", point.orderPlace, kWorld);
    f.Optional("workersPlace", point.workersPlace, kWorld);
    f.Optional("completeDelay", point.completeDelay, kDelay);
    f.Optional("completeEffectsDuration", point.completeEffectsDuration, kDelay);
    f.Optional("handOverDuration", point.handOverDuration, kDelay);
    f.Optional("handOverCompleteDelay", point.handOverCompleteDelay, kDelay);
    f.Optional("handOverEffectsDuration", point.handOverEffectsDuration, kDelay);
    f.End();
}

void from_json(const nlohmann::json& j, OrdersData& orders) {
    Fields f(j);
    // The order is part of the data: counters are referred to by index, as "OrderPoint0" and so
    // on. Inserting one at the front shifts the rest, so a zone that unlocks "OrderPoint1" would
    // then open what used to be "OrderPoint0".
    f.Optional("points", orders.points, kList);
    f.End();
}

void from_json(const nlohmann::json& j, AllyRemoverData& remover) {
    Fields f(j);
    f.Optional("removeDelay", remover.removeDelay, kRemover);
    f.Optional("deActivateTime", remover.deActivateTime, kRemover);
    // Shares the bound of the delays above, so the range is limited to 3600 as well, though it is
    // no time.
    f.Optional("damageRange", remover.damageRange, kRemover);
    f.End();
}

void from_json(const nlohmann::json& j, EnemyRemoverData& remover) {
    Fields f(j);
    f.Optional("removeDelay", remover.removeDelay, kRemover);
    f.Optional("deActivateTime", remover.deActivateTime, kRemover);
    f.End();
}

void from_json(const nlohmann::json& j, ProjectilesData& projectiles) {
    Fields f(j);
    f.Optional("speed", projectiles.speed, kProjectileSpeed);
    f.Optional("yOffset", projectiles.yOffset);
    f.End();
}

void from_json(const nlohmann::json& j, BattleData& battle) {
    Fields f(j);
    f.Optional("allyUpdateDelay", battle.allyUpdateDelay, kDelay);
    f.Optional("enemyUpdateDelay", battle.enemyUpdateDelay, kDelay);
    f.Optional("avoidanceDelay", battle.avoidanceDelay, kDelay);
    // The two removers have types and readers of their own, because just the ally's has a damage
    // range.
    f.Optional("allyRemover", battle.allyRemover);
    f.Optional("enemyRemover", battle.enemyRemover);
    f.Optional("projectiles", battle.projectiles);
    f.End();
}

void from_json(const nlohmann::json& j, EnemyData& enemy) {
    Fields f(j);
    // Required because the waves of the level config pick their enemies by it, through
    // `character`. That it is unique and fit to name a template is tested in CheckEnemies.
    f.Required("id", enemy.id);
    f.Optional("health", enemy.health, kHealth);
    f.Optional("destinationDamage", enemy.destinationDamage, kDamage);
    f.Optional("speed", enemy.speed, kEnemySpeed);
    f.Optional("stopDistance", enemy.stopDistance, kStopDistance);
    f.Optional("poolSize", enemy.poolSize, kPool);
    f.End();
}

void from_json(const nlohmann::json& j, ShopWavesData& waves) {
    Fields f(j);
    // Holds the smallest and the largest number of lanes of a spawn group. That the smaller comes
    // first is not a matter of the bound but of CheckEnemies.
    f.Optional("rowsRange", waves.rowsRange, kLaneGroup);
    f.Optional("inRowDelayRange", waves.inRowDelayRange, kDelay);
    f.Optional("newRowDelayRange", waves.newRowDelayRange, kDelay);
    f.Optional("counterPrefix", waves.counterPrefix);
    f.Optional("enemies", waves.enemies, kEnemies);
    f.End();
}

void from_json(const nlohmann::json& j, ShopData& shop) {
    Fields f(j);
    // The sections are all Optional, so a file may leave some out. What a level cannot do without,
    // such as a producer, a buy zone or a spawn point, is asked for by the rules once the whole
    // struct has been read.
    f.Optional("items", shop.items);
    f.Optional("producers", shop.producers, kList);
    f.Optional("buyZones", shop.buyZones, kList);
    f.Optional("boxes", shop.boxes, kList);
    f.Optional("perks", shop.perks);
    f.Optional("talents", shop.talents);
    f.Optional("tutorial", shop.tutorial);
    f.Optional("customers", shop.customers);
    f.Optional("workers", shop.workers);
    f.Optional("orders", shop.orders);
    f.Optional("battle", shop.battle);
    f.Optional("combat", shop.combat);
    f.Optional("camera", shop.camera);
    f.Optional("renovation", shop.renovation);
    f.Optional("waves", shop.waves);
    f.Optional("levelEnd", shop.levelEnd);
    f.Optional("wavePerks", shop.wavePerks);
    f.Optional("perkSounds", shop.perkSounds);
    f.Optional("damageNumbers", shop.damageNumbers);
    f.End();
}

ShopData ReadShop(const nlohmann::json& data, const std::string& fileName, std::vector<std::string>& errors) {
    ShopData shop;
    // Has to exist before from_json runs: the readers report through the static ReadProblems::Add
    // and have no collector passed to them.
    ReadProblems problems(data, fileName);
    from_json(data, shop);
    // Appends, so problems of files read earlier stay in `errors`. The struct is returned in
    // either case, and a caller that wants to know whether this file read well has to compare the
    // size of `errors` before and after.
    for (std::string& m : problems.Messages()) errors.push_back(std::move(m));
    return shop;
}

}  // namespace GameCore::Game::Loading::LevelData

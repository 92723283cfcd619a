/*
 * Holds level files to numeric limits before a level is built from them. A table pairs JSON
 * pointer patterns with ranges, and Visit walks the parsed data along each pattern and adds a
 * message for each value out of range. CheckLevelFilesBounds ties this to the typed readers: for
 * each config it reads the config, then the shop file its id names, then checks the two against
 * each other. All of these append to one list of errors, which is thrown as a single exception at
 * the end.
 */
#include "GameCore/Game/Loading/Levels/LevelDataBounds.h"

#include <sstream>
#include <string_view>

#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"
#include "Platform/Assets/Assets.h"

namespace GameCore::Game::Loading::Levels {

namespace {

// Shortens the table below, whose rows are all for the shop file.
constexpr LevelFile kShop = LevelFile::Shop;

// Shared limits, each with the reason it is what it is.
constexpr double kList = 100;        // objects the level builds one by one (points, zones, looks)
constexpr double kSeconds = 3600;    // an hour: a longer wait is a level that never goes on
constexpr double kPrice = 1.0e9;     // an int holds it, and a sum of a few of them, safely
constexpr double kStrength = 1.0e6;  // health and damage: far past any fight, finite in a float
constexpr double kLevels = 1000;     // upgrade and milestone levels: one step per purchase
constexpr double kWorld = 1.0e6;     // world coordinates, within the avoidance grid's int cells

const char* const kSecondsReason = "a wait of more than an hour never ends a step of the level";
const char* const kPriceReason = "prices and rewards are summed as ints";
const char* const kListReason = "each entry builds objects at the level start";
const char* const kWorldReason = "the avoidance grid maps positions to int cells";

}  // namespace

const std::vector<LevelDataBound>& LevelDataBounds() {
    static const std::vector<LevelDataBound> bounds{
        // Producers and their upgrades.
        {kShop, "/producers", 0, kList, true, kListReason},
        {kShop, "/producers/*/startMaxLevel", 0, kLevels, false, "one upgrade step per purchase"},
        {kShop, "/producers/*/renovationLooks", 0, kList, false, "each look is an object of its own"},
        {kShop, "/producers/*/places", 0, kList, true, kListReason},
        {kShop, "/producers/*/places/*/startDuration", 0, kSeconds, false, kSecondsReason},
        {kShop, "/producers/*/places/*/completeDelay", 0, kSeconds, false, kSecondsReason},
        {kShop, "/producers/*/places/*/completeEffectsDuration", 0, kSeconds, false, kSecondsReason},
        {kShop, "/producers/*/places/*/addDelay", 0, kSeconds, false, kSecondsReason},
        {kShop, "/producers/*/milestones", 0, kList, true, kListReason},
        {kShop, "/producers/*/milestones/*/level", 0, kLevels, false, "one upgrade step per purchase"},
        {kShop, "/producers/*/milestones/*/renovate", 0, kList, false, "a renovation look"},
        {kShop, "/producers/*/milestones/*/damage", 0, kStrength, false, "damage is a float"},
        {kShop, "/producers/*/upgrade/*/presetValues", 0, kLevels, true, "one value per upgrade level"},
        {kShop, "/producers/*/upgrade/*/presetValues/*", 0, kPrice, false, kPriceReason},
        {kShop, "/producers/*/upgrade/*/start", 0, kPrice, false, kPriceReason},
        {kShop, "/producers/*/upgrade/*/step", 0, kPrice, false, kPriceReason},

        // Buy zones.
        {kShop, "/buyZones", 0, kList, true, kListReason},
        {kShop, "/buyZones/*/price", 0, kPrice, false, kPriceReason},

        // Places in the world.
        {kShop, "/producers/*/position/*", -kWorld, kWorld, false, kWorldReason},
        {kShop, "/producers/*/places/*/position/*", -kWorld, kWorld, false, kWorldReason},
        {kShop, "/buyZones/*/position/*", -kWorld, kWorld, false, kWorldReason},

        // Perks, talents and the tutorial.
        {kShop, "/perks/reelSlots", 0, kList, false, "each reel slot is a view of its own"},
        {kShop, "/perks/rerollCost", 0, kPrice, false, kPriceReason},
        {kShop, "/perks/rarityInterval", 0, kSeconds, false, kSecondsReason},
        {kShop, "/perks/rarityAnimTime", 0, kSeconds, false, kSecondsReason},
        {kShop, "/talents/prices", 0, kList, true, "one price per draw"},
        {kShop, "/talents/prices/*", 0, kPrice, false, kPriceReason},
        {kShop, "/talents/cardShowDelay", 0, kSeconds, false, kSecondsReason},
        {kShop, "/tutorial/startDelay", 0, kSeconds, false, kSecondsReason},
        {kShop, "/tutorial/perksIncomeSeconds", 0, kSeconds, false, kSecondsReason},
    };
    return bounds;
}

namespace {

// Writes a member name the way a JSON pointer needs it, so "a/b" becomes "a~1b" and is not taken
// for two steps. Going through the characters once keeps the "~" of an escape from being escaped
// again.
std::string Escaped(std::string_view token) {
    std::string out;
    for (char ch : token) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}

std::string Number(double v) {
    std::ostringstream s;
    // With the stream's default of six digits the price limit would print as 1e+09; with fifteen
    // it prints as 1000000000.
    s.precision(15);
    s << v;
    return s.str();
}

// Walks the pattern's tokens from `at`, checking what the whole pattern names.
void Visit(const LevelDataBound& bound, const std::string& fileName, std::string_view rest,
           const nlohmann::json& at, const std::string& pointer, std::vector<std::string>& errors) {
    // The pattern is used up, so `at` is the value it names. A value that is not a list, for a
    // length row, or not a number, for the others, is passed over here.
    if (rest.empty()) {
        double value = 0;
        if (bound.length) {
            if (!at.is_array()) return;
            value = static_cast<double>(at.size());
        } else {
            if (!at.is_number()) return;
            value = at.get<double>();
        }
        // Both ends belong to the range: a list of 100 producers passes and one of 101 is
        // reported.
        if (value >= bound.min && value <= bound.max) return;
        // A price of -5 in the third buy zone reads "/buyZones/2/price is -5, outside
        // 0..1000000000", with the file name in front and the row's reason in brackets behind. An
        // empty pointer means the whole document and is shown as "/".
        errors.push_back(fileName + ": " + (pointer.empty() ? std::string("/") : pointer) + " " +
                         (bound.length ? "holds " + Number(value) + " entries" : "is " + at.dump()) +
                         ", outside " + Number(bound.min) + ".." + Number(bound.max) + " (" + bound.reason +
                         ")");
        return;
    }
    rest.remove_prefix(1);  // the '/'
    const std::size_t end = rest.find('/');
    const std::string_view token = rest.substr(0, end);
    const std::string_view after = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    // A star fans out over a list by index or over an object by member name, and the pointer
    // records which element was taken. An empty list or object gives no visits and so no message.
    // Each call uses up one token, so the recursion is no deeper than the pattern is long,
    // whatever the data holds.
    if (token == "*") {
        if (at.is_array()) {
            for (std::size_t i = 0; i < at.size(); ++i)
                Visit(bound, fileName, after, at[i], pointer + "/" + std::to_string(i), errors);
        } else if (at.is_object()) {
            for (auto it = at.begin(); it != at.end(); ++it)
                Visit(bound, fileName, after, it.value(), pointer + "/" + Escaped(it.key()), errors);
        }
        return;
    }
    // A named step needs an object with that member. Where it is absent the row simply does not
    // apply, so an optional field can be left out without a message.
    if (!at.is_object()) return;
    const auto it = at.find(std::string(token));
    if (it != at.end()) Visit(bound, fileName, after, *it, pointer + "/" + std::string(token), errors);
}

}  // namespace

void CheckLevelDataBounds(LevelFile file, const std::string& fileName, const nlohmann::json& data,
                          std::vector<std::string>& errors) {
    // Each row of this kind of file walks the data from its root, so messages come in the table's
    // order and not in the file's.
    for (const LevelDataBound& bound : LevelDataBounds()) {
        if (bound.file == file) Visit(bound, fileName, bound.field, data, std::string(), errors);
    }
}

void CheckLevelFilesBounds(const std::vector<std::string>& levelConfigPaths) {
    std::vector<std::string> errors;
    for (const std::string& path : levelConfigPaths) {
        const std::shared_ptr<const nlohmann::json> config = Platform::Assets::LoadJson(path);
        if (!config) continue;  // the config load names a missing or malformed file
        // The config's own fields are declared, with their bounds, by its typed reader.
        const LevelData::LevelConfigData configData =
            LevelData::ReadLevelConfig(*config, path + ".json", errors);
        // A config that is not an object is given the end iterator, so the test below covers it
        // together with a config that has no id.
        const auto id = config->is_object() ? config->find("id") : config->end();
        // An id the id rules refuse names no shop file to read; those rules report it.
        if (id == config->end() || !id->is_string() || !IsPathSafeId(id->get<std::string>())) continue;
        const std::string shopPath = "Shop/" + id->get<std::string>();
        if (const std::shared_ptr<const nlohmann::json> shop = Platform::Assets::LoadJson(shopPath)) {
            // The typed reader and the bounds table see the same parsed file and add to the same
            // list. The wave check comes last because it needs both the config and the shop data.
            const LevelData::ShopData shopData = LevelData::ReadShop(*shop, shopPath + ".json", errors);
            CheckLevelDataBounds(LevelFile::Shop, shopPath + ".json", *shop, errors);
            LevelData::CheckWaveEnemies(configData, path + ".json", shopData, shopPath + ".json", errors);
        }
    }
    // The exception waits until every path has been gone through, so one run shows the problems of
    // all the levels, one to a line.
    if (errors.empty()) return;
    std::string message =
        "level data refused in the assets folder " + Platform::Assets::root().string() + ":";
    for (const std::string& e : errors) message += "\n  " + e;
    throw LevelDataError(message);
}

}  // namespace GameCore::Game::Loading::Levels

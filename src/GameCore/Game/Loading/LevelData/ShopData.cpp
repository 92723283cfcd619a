#include "GameCore/Game/Loading/LevelData/ShopData.h"

#include "GameCore/Game/Loading/LevelData/Fields.h"

namespace GameCore::Game::Loading::LevelData {

namespace {
constexpr const char* kSecondsReason = "a wait of more than an hour never ends a step of the level";
constexpr Bound kPair{2, 2, "a least and a most"};
constexpr Bound kLaneGroup{0, 16, "a spawn group covers at most every lane"};
constexpr Bound kDelay{0, 3600, kSecondsReason};
constexpr Bound kEnemies{0, 100, "each enemy kind registers a template and a pool"};
constexpr Bound kPool{0, 1000, "each pooled object is built when the level starts"};
constexpr Bound kHealth{0, 1.0e6, "health is a float that bars divide"};
constexpr Bound kDamage{0, 1.0e6, "damage is a float"};
constexpr Bound kEnemySpeed{
    0, 1000, "an enemy that does not move never ends its wave; a faster one skips its lane's end", true};
constexpr Bound kStopDistance{0, 1.0e6,
                              "a distance in world units, which the avoidance grid maps to int cells"};

// The sections read by their builders; each is declared so that any other is refused.
constexpr const char* kBuiltSections[] = {
    "battle",        "boxes",      "buyZones", "camera",   "combat",     "customers",
    "damageNumbers", "items",      "levelEnd", "orders",   "perkSounds", "perks",
    "producers",     "renovation", "talents",  "tutorial", "wavePerks",  "workers",
};
}  // namespace

void from_json(const nlohmann::json& j, EnemyData& enemy) {
    Fields f(j);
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
    f.Optional("rowsRange", waves.rowsRange, kPair, kLaneGroup);
    f.Optional("inRowDelayRange", waves.inRowDelayRange, kPair, kDelay);
    f.Optional("newRowDelayRange", waves.newRowDelayRange, kPair, kDelay);
    f.Optional("counterPrefix", waves.counterPrefix);
    f.Optional("enemies", waves.enemies, kEnemies);
    f.End();
}

void from_json(const nlohmann::json& j, ShopData& shop) {
    Fields f(j);
    f.Optional("waves", shop.waves);
    for (const char* section : kBuiltSections) f.Allowed(section);
    f.End();
}

ShopData ReadShop(const nlohmann::json& data, const std::string& fileName, std::vector<std::string>& errors) {
    ShopData shop;
    ReadProblems problems(data, fileName);
    from_json(data, shop);
    for (std::string& m : problems.Messages()) errors.push_back(std::move(m));
    return shop;
}

void CheckWaveEnemies(const LevelConfigData& config, const std::string& configFile, const ShopData& shop,
                      const std::string& shopFile, std::vector<std::string>& errors) {
    std::string known;
    for (const EnemyData& enemy : shop.waves.enemies) {
        if (enemy.id.empty()) continue;
        known += (known.empty() ? "" : ", ") + enemy.id;
    }
    for (std::size_t w = 0; w < config.waves.size(); ++w) {
        const auto& units = config.waves[w].unitsData;
        for (std::size_t u = 0; u < units.size(); ++u) {
            const std::string& id = units[u].character;
            if (id.empty()) continue;  // a missing or mistyped id is reported by the reader
            bool found = false;
            for (const EnemyData& enemy : shop.waves.enemies) found = found || enemy.id == id;
            if (found) continue;
            errors.push_back(configFile + ": /waves/" + std::to_string(w) + "/unitsData/" +
                             std::to_string(u) + "/character (wave " + std::to_string(w + 1) + ", unit " +
                             std::to_string(u + 1) + "): enemy '" + id + "' is no known enemy (known in " +
                             shopFile + ": " + (known.empty() ? std::string("none") : known) + ")");
        }
    }
}

}  // namespace GameCore::Game::Loading::LevelData

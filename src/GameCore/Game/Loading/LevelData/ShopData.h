#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace GameCore::Game::Loading::LevelData {

// One kind of enemy the level's waves may send.
struct EnemyData {
    std::string id;  // what a wave's "character" names
    float health = 10.f;
    float destinationDamage = 10.f;  // what the tower loses when the enemy reaches it
    float speed = 1.5f;
    float stopDistance = 0.05f;
    int poolSize = 20;  // the level's enemy pool holds the largest of these
};

// The "waves" section: how the configured waves are sent down the lanes, and the enemies.
struct ShopWavesData {
    glm::ivec2 rowsRange{1, 1};  // least and most lanes a spawn group covers
    glm::vec2 inRowDelayRange{0.5f, 1.f};
    glm::vec2 newRowDelayRange{1.f, 2.f};
    std::string counterPrefix = "Wave";
    std::vector<EnemyData> enemies;
};

// "items": the level's item collection and how many item views its pool builds at the start.
struct ItemsData {
    std::string collection;  // an items asset, e.g. "Items/ShopItems"; none leaves the level without items
    int startSize = 3;
};

// One lane: enemies walk from its start to its end.
struct CombatRowData {
    glm::vec3 start{0.f, 0.f, 30.f};
    glm::vec3 end{0.f, 0.f, 12.f};
};

// "combat": the battlefield's lanes, its enter point and the player's tower.
struct CombatData {
    glm::vec3 enterPoint{0.f, 0.f, 10.f};
    glm::vec3 towerPosition{0.f, 0.f, 11.f};
    float towerHealth = 100.f;
    std::vector<CombatRowData> rows;
};

// "camera": the level camera and the swipe that moves it along the shop.
struct CameraData {
    glm::vec3 position{0.f, 20.f, -20.f};
    glm::vec3 rotation{45.f, 0.f, 0.f};  // degrees
    glm::vec2 moveRange{0.f, 0.f};       // the world X range the swipe moves the camera in
    float swipeMinDelta = 0.f;
};

// "renovation": the shop's renovation steps.
struct RenovationData {
    std::vector<int> prices;  // one per step
    float delay = 1.5f;
    int looks = 3;
};

// "levelEnd": the timings of the end popup and the tower's hit feedback.
struct LevelEndData {
    float applyDuration = 1.f;
    float showDelay = 0.65f;
    float towerFxHideDelay = 0.5f;
};

// "wavePerks": waves a perk costs, one entry per perk level.
struct WavePerksData {
    std::vector<int> levelCost;
};

// "perkSounds": the perk reel's ticks.
struct PerkSoundsData {
    float tickInterval = 0.08f;
    float spinDuration = 2.5f;
};

// "damageNumbers": the numbers shown over hit characters.
struct DamageNumbersData {
    int poolSize = 8;
    float hideDuration = 0.6f;
};

// How a customer fights: "delayed" (a blow, after applyDelay) or "projectile" (a shot).
struct AttackData {
    std::string kind = "delayed";
    float shotDelay = 0.1f;              // projectile
    std::optional<float> completeDelay;  // 0.2 for a projectile, 0.5 for a blow
    float applyDelay = 0.2f;             // delayed
    bool aoe = false;                    // delayed: hits every enemy within the angle
    float angle = 45.f;                  // delayed, degrees

    float CompleteDelay() const { return completeDelay.value_or(kind == "projectile" ? 0.2f : 0.5f); }
};

// "customers": who comes to the counters, and then fights with what they bought.
struct CustomersData {
    float speed = 3.f;
    float stopDistance = 0.05f;
    float health = 10.f;
    AttackData attack;
    int poolSize = 6;
    int maxCustomers = 1;  // customers in the shop at once
    float newCustomerDelay = 1.f;
    int customersLimit = 4;  // customers in play at once
    std::vector<glm::vec3> spawnPoints;
};

// "workers": who carries the products to the counters.
struct WorkersData {
    float speed = 3.f;
    float stopDistance = 0.05f;
    int poolSize = 3;
    int workersLimit = 3;
    std::vector<glm::vec3> spawnPoints;
};

// One counter: the customer orders at its order place, a worker hands over at its workers place.
struct OrderPointData {
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};
    bool active = true;  // an inactive counter waits for a buy zone to unlock it
    glm::vec3 orderPlace{0.f, 0.f, 1.5f};
    glm::vec3 workersPlace{0.f, 0.f, -1.f};
    float completeDelay = 0.f;
    float completeEffectsDuration = 0.2f;
    float handOverDuration = 0.5f;
    float handOverCompleteDelay = 0.f;
    float handOverEffectsDuration = 0.f;
};

// "orders": the counters, named OrderPoint0, OrderPoint1... in this order.
struct OrdersData {
    std::vector<OrderPointData> points;
};

// How the fallen leave the field.
struct EnemyRemoverData {
    float removeDelay = 0.2f;
    float deActivateTime = 0.3f;
};

// A fallen customer also damages the enemies around it.
struct AllyRemoverData {
    float removeDelay = 0.2f;
    float deActivateTime = 0.3f;
    float damageRange = 2.f;
};

struct ProjectilesData {
    float speed = 12.f;
    float yOffset = 1.5f;
};

// "battle": how often the fighters think, how the fallen leave, and the projectiles.
struct BattleData {
    float allyUpdateDelay = 0.1f;
    float enemyUpdateDelay = 0.1f;
    float avoidanceDelay = 0.2f;
    AllyRemoverData allyRemover;
    EnemyRemoverData enemyRemover;
    ProjectilesData projectiles;
};

// A value per level: by a formula (1 exponent, 2 plus, 3 minus) from start and step, or (4) from
// the preset values, one per level.
struct BalanceData {
    int formula = 0;
    float start = 0.f;  // the value at level 0
    float step = 0.f;
    float stepGrowthRate = 1.f;
    float stepGrowthAcceleration = 1.f;
    int round = 0;  // the rounding rule's number; 0 leaves the value as it is
    std::vector<float> presetValues;
    bool useLastWhenOutOfRangeOfPreset = true;
};

// A producer's upgrade: what a level costs, what a product pays, and the customers' attack bonus.
struct ProducerUpgradeData {
    std::string id;  // the upgrade's save key; the producer's item when empty
    BalanceData price;
    BalanceData reward;
    BalanceData attackBonus;
};

// A place where a worker makes the producer's item.
struct ProducerPlaceData {
    glm::vec3 position{0.f, 0.f, -1.f};  // relative to the producer
    float startDuration = 3.f;
    float completeDelay = 0.f;
    float completeEffectsDuration = 1.f;
    float addDelay = 1.f;
};

// What reaching an upgrade level gives; each member present adds its effect.
struct MilestoneData {
    int level = 1;
    std::optional<std::vector<std::string>> rewards;  // objects shown as the milestone's reward
    std::optional<std::vector<std::string>> objects;  // objects switched on
    std::optional<float> damage;                      // added to the customers' damage
    std::optional<int> renovate;                      // the producer's look to switch to
    std::optional<std::string> message;
};

// A producer, named Producer_<item>: its upgrade, places and milestones.
struct ProducerData {
    std::string item;  // an item id of the level's item collection
    ProducerUpgradeData upgrade;
    int startMaxLevel = 10;
    std::vector<ProducerPlaceData> places;
    glm::vec3 position{0.f};
    std::vector<MilestoneData> milestones;
    int renovationLooks = 0;
    bool active = true;
};

// A zone the player buys to unlock objects, named BuyZone_<id>.
struct BuyZoneData {
    std::string id;
    std::optional<std::string> name;  // shown on the zone; its id when absent
    int price = 0;
    glm::vec3 position{0.f};
    std::vector<std::string> unlocks;  // names of the objects it switches on
};

// A box shown over an object the first time it appears.
struct BoxData {
    std::string target;  // the object's name
    std::string name;
    std::optional<glm::vec3> position;  // the target's position when absent
};

// "perks": the perk popup and its reels.
struct PerksData {
    int reelSlots = 10;
    float slotSpacing = 160.f;
    float rarityInterval = 0.5f;
    float rarityAnimTime = 0.3f;
    std::string title = "New perk";
    std::string caption = "Choose one";
    float rerollCost = 50.f;
};

// "talents": the talent screen.
struct TalentsData {
    float cardShowDelay = 0.1f;
    std::vector<float> prices{5.f, 15.f, 30.f};  // one per draw; the last repeats
};

// "tutorial": the first level's guide.
struct TutorialData {
    float perksIncomeSeconds = 60.f;
    float startDelay = 1.f;
};

// A level's shop file, assets/Shop/<level id>.json.
struct ShopData {
    std::vector<ProducerData> producers;
    std::vector<BuyZoneData> buyZones;
    std::vector<BoxData> boxes;
    PerksData perks;
    TalentsData talents;
    TutorialData tutorial;
    ItemsData items;
    CustomersData customers;
    WorkersData workers;
    OrdersData orders;
    BattleData battle;
    CombatData combat;
    CameraData camera;
    RenovationData renovation;
    ShopWavesData waves;
    LevelEndData levelEnd;
    WavePerksData wavePerks;
    PerkSoundsData perkSounds;
    DamageNumbersData damageNumbers;
};

void from_json(const nlohmann::json& j, BalanceData& balance);
void from_json(const nlohmann::json& j, ProducerUpgradeData& upgrade);
void from_json(const nlohmann::json& j, ProducerPlaceData& place);
void from_json(const nlohmann::json& j, MilestoneData& milestone);
void from_json(const nlohmann::json& j, ProducerData& producer);
void from_json(const nlohmann::json& j, BuyZoneData& zone);
void from_json(const nlohmann::json& j, BoxData& box);
void from_json(const nlohmann::json& j, PerksData& perks);
void from_json(const nlohmann::json& j, TalentsData& talents);
void from_json(const nlohmann::json& j, TutorialData& tutorial);
void from_json(const nlohmann::json& j, ItemsData& items);
void from_json(const nlohmann::json& j, CombatRowData& row);
void from_json(const nlohmann::json& j, CombatData& combat);
void from_json(const nlohmann::json& j, CameraData& camera);
void from_json(const nlohmann::json& j, RenovationData& renovation);
void from_json(const nlohmann::json& j, LevelEndData& levelEnd);
void from_json(const nlohmann::json& j, WavePerksData& wavePerks);
void from_json(const nlohmann::json& j, PerkSoundsData& sounds);
void from_json(const nlohmann::json& j, DamageNumbersData& numbers);
void from_json(const nlohmann::json& j, AttackData& attack);
void from_json(const nlohmann::json& j, CustomersData& customers);
void from_json(const nlohmann::json& j, WorkersData& workers);
void from_json(const nlohmann::json& j, OrderPointData& point);
void from_json(const nlohmann::json& j, OrdersData& orders);
void from_json(const nlohmann::json& j, AllyRemoverData& remover);
void from_json(const nlohmann::json& j, EnemyRemoverData& remover);
void from_json(const nlohmann::json& j, ProjectilesData& projectiles);
void from_json(const nlohmann::json& j, BattleData& battle);
void from_json(const nlohmann::json& j, EnemyData& enemy);
void from_json(const nlohmann::json& j, ShopWavesData& waves);
void from_json(const nlohmann::json& j, ShopData& shop);

// The shop `data` of the file `fileName` (relative to the assets folder); every problem found is
// appended to `errors`, one line each, naming the file and the field.
ShopData ReadShop(const nlohmann::json& data, const std::string& fileName, std::vector<std::string>& errors);

}  // namespace GameCore::Game::Loading::LevelData

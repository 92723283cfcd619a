// docs/LEVELS.md documents every field the level files' readers declare, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameCore/Game/Loading/LevelData/Fields.h"
#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"
#include "GameCore/Game/Loading/LevelData/LevelListData.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"

namespace {

namespace LD = GameCore::Game::Loading::LevelData;
using Keys = std::set<std::string>;

// The struct of each "### ... — `Struct`" heading, and the first backticked word of each table
// row under it.
std::map<std::string, Keys> DocumentedFields(const std::filesystem::path& file) {
    std::map<std::string, Keys> out;
    std::ifstream in(file);
    std::string line;
    std::string current;
    while (std::getline(in, line)) {
        if (line.rfind("### ", 0) == 0) {
            const std::string mark = "\xE2\x80\x94 `";  // an em dash, then the struct
            const auto open = line.find(mark);
            const auto close = open == std::string::npos ? open : line.find('`', open + mark.size());
            current = close == std::string::npos
                          ? std::string()
                          : line.substr(open + mark.size(), close - open - mark.size());
            out[current];
        } else if (line.rfind("| `", 0) == 0 && !current.empty()) {
            const auto end = line.find('`', 3);
            out[current].insert(line.substr(3, end - 3));
        }
    }
    return out;
}

template <class T>
Keys Declared() {
    const std::vector<std::string> keys = LD::DeclaredFields<T>();
    return Keys(keys.begin(), keys.end());
}

TEST(LevelsReference, DocumentsEveryDeclaredFieldAndNoOther) {
    const std::map<std::string, std::function<Keys()>> structs{
        {"LevelListData", Declared<LD::LevelListData>},
        {"LevelConfigData", Declared<LD::LevelConfigData>},
        {"WaveData", Declared<LD::WaveData>},
        {"WaveUnitData", Declared<LD::WaveUnitData>},
        {"ShopData", Declared<LD::ShopData>},
        {"ItemsData", Declared<LD::ItemsData>},
        {"CustomersData", Declared<LD::CustomersData>},
        {"AttackData", Declared<LD::AttackData>},
        {"WorkersData", Declared<LD::WorkersData>},
        {"OrdersData", Declared<LD::OrdersData>},
        {"OrderPointData", Declared<LD::OrderPointData>},
        {"BattleData", Declared<LD::BattleData>},
        {"AllyRemoverData", Declared<LD::AllyRemoverData>},
        {"EnemyRemoverData", Declared<LD::EnemyRemoverData>},
        {"ProjectilesData", Declared<LD::ProjectilesData>},
        {"CombatData", Declared<LD::CombatData>},
        {"CombatRowData", Declared<LD::CombatRowData>},
        {"CameraData", Declared<LD::CameraData>},
        {"RenovationData", Declared<LD::RenovationData>},
        {"ShopWavesData", Declared<LD::ShopWavesData>},
        {"EnemyData", Declared<LD::EnemyData>},
        {"LevelEndData", Declared<LD::LevelEndData>},
        {"WavePerksData", Declared<LD::WavePerksData>},
        {"PerkSoundsData", Declared<LD::PerkSoundsData>},
        {"DamageNumbersData", Declared<LD::DamageNumbersData>},
        {"ProducerData", Declared<LD::ProducerData>},
        {"ProducerUpgradeData", Declared<LD::ProducerUpgradeData>},
        {"BalanceData", Declared<LD::BalanceData>},
        {"ProducerPlaceData", Declared<LD::ProducerPlaceData>},
        {"MilestoneData", Declared<LD::MilestoneData>},
        {"BuyZoneData", Declared<LD::BuyZoneData>},
        {"BoxData", Declared<LD::BoxData>},
        {"PerksData", Declared<LD::PerksData>},
        {"TalentsData", Declared<LD::TalentsData>},
        {"TutorialData", Declared<LD::TutorialData>},
    };
    const auto doc =
        DocumentedFields(std::filesystem::path(SHOPLANES_ASSETS_DIR).parent_path() / "docs/LEVELS.md");
    ASSERT_FALSE(doc.empty()) << "docs/LEVELS.md is missing or has no sections";
    for (const auto& [name, declared] : structs) {
        SCOPED_TRACE(name);
        const auto it = doc.find(name);
        ASSERT_NE(it, doc.end()) << "no section documents it";
        const Keys keys = declared();
        EXPECT_FALSE(keys.empty());
        for (const std::string& k : keys) EXPECT_TRUE(it->second.count(k)) << "'" << k << "' is undocumented";
        for (const std::string& k : it->second)
            EXPECT_TRUE(keys.count(k)) << "'" << k << "' is documented, not declared";
    }
    for (const auto& [name, keys] : doc)
        EXPECT_TRUE(structs.count(name)) << "section of no struct: '" << name << "'";
}

}  // namespace

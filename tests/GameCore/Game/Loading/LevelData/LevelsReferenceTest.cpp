// docs/LEVELS.md and docs/DATA_ASSETS.md document every field the data files' readers declare, and
// nothing else; the structs are those the readers reach from the data file kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameCore/Game/Loading/DataFiles.h"
#include "GameCore/Game/Perks/PerkExecutors.h"
#include "Platform/Json/ObjectFields.h"

namespace {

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

TEST(LevelsReference, DocumentsEveryDeclaredFieldAndNoOther) {
    // The executor kinds the perks and talents name are part of what the files declare.
    GameCore::Game::Perks::RegisterPerkExecutors();
    const Platform::Json::Sections declared = GameCore::Game::Loading::DeclaredDataSections();
    const std::filesystem::path docs = std::filesystem::path(SHOPLANES_ASSETS_DIR).parent_path() / "docs";
    std::map<std::string, Keys> doc = DocumentedFields(docs / "LEVELS.md");
    ASSERT_FALSE(doc.empty()) << "docs/LEVELS.md is missing or has no sections";
    const std::map<std::string, Keys> assets = DocumentedFields(docs / "DATA_ASSETS.md");
    ASSERT_FALSE(assets.empty()) << "docs/DATA_ASSETS.md is missing or has no sections";
    for (const auto& [name, keys] : assets) {
        EXPECT_FALSE(doc.count(name)) << "'" << name << "' is documented twice";
        doc[name] = keys;
    }
    // The sections reached from the level files alone, so that a lost link shows.
    for (const char* section : {"LevelListData", "LevelConfigData", "WaveUnitData", "ShopData", "BoxData",
                                "SelectableUpgradeConfig", "AllyDamagePerk", "FloatModifier", "ItemConfig"})
        EXPECT_TRUE(declared.count(section)) << "'" << section << "' is not found among the declared structs";
    for (const auto& [name, keyList] : declared) {
        SCOPED_TRACE(name);
        const auto it = doc.find(name);
        ASSERT_NE(it, doc.end()) << "no section documents it";
        const Keys keys(keyList.begin(), keyList.end());
        EXPECT_FALSE(keys.empty());
        for (const std::string& k : keys) EXPECT_TRUE(it->second.count(k)) << "'" << k << "' is undocumented";
        for (const std::string& k : it->second)
            EXPECT_TRUE(keys.count(k)) << "'" << k << "' is documented, not declared";
    }
    for (const auto& [name, keys] : doc)
        EXPECT_TRUE(declared.count(name)) << "section of no struct: '" << name << "'";
}

}  // namespace

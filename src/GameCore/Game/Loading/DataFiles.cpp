/*
 * Keeps one table of the kinds of data file, giving for each the JSON sections it declares and,
 * for some, how to find its paths and load them. DeclaredDataSections walks the table to collect
 * the sections. ReadDataAssets walks it to load the assets, gathers the problems of the refused
 * files and throws them as a single error. The level list, level configs and shop layouts have no
 * paths here, so they only declare sections.
 */
#include "GameCore/Game/Loading/DataFiles.h"

#include <filesystem>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"
#include "GameCore/Game/Loading/LevelData/LevelFiles.h"
#include "GameCore/Game/Loading/LevelData/LevelListData.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"
#include "Platform/Assets/Assets.h"

namespace GameCore::Game::Loading {

namespace {

namespace Json = Platform::Json;
namespace Select = CoreSdk::AutoBattlers::SelectUpgrade;
namespace Items = Scripts::Items;

// The fold calls DeclareSections for the types in the order given; the items kind passes two,
// since loading a collection also reads its items.
template <class... T>
void Declare(Json::Sections& sections) {
    (Json::DeclareSections<T>(sections), ...);
}

// The loaded asset is not returned: the call is made for the AssetError that a refused file
// throws.
template <class T>
void Read(const std::string& path) {
    Platform::Assets::Load<T>(path);
}

// Takes the address of a path constant because a string literal can't be a template argument. The
// unused parameter gives it the same signature as ItemCollections, so both fit the table.
template <const char* const* Path>
std::vector<std::string> Fixed(const std::vector<std::string>&) {
    return {*Path};
}

// The item collections the levels' shop files name (a collection reads the items it lists).
std::vector<std::string> ItemCollections(const std::vector<std::string>& levelConfigPaths) {
    // `seen` drops repeats while `out` keeps the order of first meeting: shops naming A, B, A give
    // {A, B}.
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (const std::string& path : levelConfigPaths) {
        const std::shared_ptr<const nlohmann::json> config = Platform::Assets::LoadJson(path);
        if (!config) continue;
        std::vector<std::string> ignored;  // the level files' own reader reports them
        const LevelData::LevelConfigData level = LevelData::ReadLevelConfig(*config, path + ".json", ignored);
        // The id becomes part of the shop's path below, so it has to pass this test before the
        // load.
        if (!Levels::IsPathSafeId(level.id)) continue;
        const std::shared_ptr<const nlohmann::json> shop = Platform::Assets::LoadJson("Shop/" + level.id);
        if (!shop) continue;
        const std::string collection = LevelData::ReadShopDocument(level.id, shop, ignored)->items.collection;
        if (!collection.empty() && seen.insert(collection).second) out.push_back(collection);
    }
    return out;
}

const char* const kPerkChances = Select::RewardSelector::kDropChancesPath;
const char* const kTalentChances = CoreSdk::AutoBattlers::Talents::TalentDrawer::kDropChancesPath;
const char* const kTalents = CoreSdk::AutoBattlers::Talents::TalentsManager::kCollectionPath;
const char* const kUpgradeSettings = "Settings/SelectUpgradeSettings";

// The file of an asset error relative to the assets folder, as the designer names it.
std::string RelativeFile(const std::string& file) {
    // Works on the path text alone. With root "assets", "assets/Shop/L1.json" becomes
    // "Shop/L1.json", while "other/x.json" would become "../other/x.json" and is returned as it
    // came. Emptiness is tested first because an empty path has no first element to read.
    const std::filesystem::path relative =
        std::filesystem::path(file).lexically_relative(Platform::Assets::root());
    return relative.empty() || *relative.begin() == ".." ? file : relative.generic_string();
}

}  // namespace

const std::vector<DataFileKind>& DataFileKinds() {
    // Row order is both the order of declaring and the order of reading, and so the order of the
    // problems in the final message.
    static const std::vector<DataFileKind> kinds{
        {"level list", &Declare<LevelData::LevelListData>},
        {"level configs", &Declare<LevelData::LevelConfigData>},
        {"shop layouts", &Declare<LevelData::ShopData>},
        {"items", &Declare<Items::ItemsCollection, Items::ItemConfig>, &ItemCollections,
         &Read<Items::ItemsCollection>},
        {"perk drop chances", &Declare<Select::Settings::UpgradeDropChances>, &Fixed<&kPerkChances>,
         &Read<Select::Settings::UpgradeDropChances>},
        {"talent drop chances", &Declare<Select::Settings::UpgradeDropChances>, &Fixed<&kTalentChances>,
         &Read<Select::Settings::UpgradeDropChances>},
        {"talents", &Declare<Select::Configs::SelectableUpgradeConfigsGroup>, &Fixed<&kTalents>,
         &Read<Select::Configs::SelectableUpgradeConfigsGroup>},
        {"upgrade settings", &Declare<Select::Settings::SelectUpgradeSettings>, &Fixed<&kUpgradeSettings>,
         &Read<Select::Settings::SelectUpgradeSettings>},
    };
    return kinds;
}

Json::Sections DeclaredDataSections() {
    Json::Sections sections;
    for (const DataFileKind& kind : DataFileKinds()) kind.declare(sections);
    return sections;
}

void ReadDataAssets(const std::vector<std::string>& levelConfigPaths) {
    std::vector<std::string> errors;
    std::set<std::string> reported;  // a file two kinds read, or two collections list, is told once
    for (const DataFileKind& kind : DataFileKinds()) {
        if (!kind.paths || !kind.read) continue;
        for (const std::string& path : kind.paths(levelConfigPaths)) {
            // Catching per path lets the remaining files still be read, so one run reports the
            // problems of them all. Exceptions of other types pass through at once.
            try {
                kind.read(path);
            } catch (const Platform::AssetError& e) {
                // The error's file can differ from `path`: a collection may fail because of an
                // item it lists. Repeats are therefore judged by the file, not by the path asked
                // for.
                const std::string file = RelativeFile(e.file());
                if (!reported.insert(file).second) continue;
                for (const Platform::AssetError::Problem& p : e.problems())
                    errors.push_back(file + ": " + p.pointer + " " + p.text);
            }
        }
    }
    if (errors.empty()) return;
    std::string message =
        "data assets refused in the assets folder " + Platform::Assets::root().string() + ":";
    // One indented line per problem, so a file with three problems takes three lines, each
    // starting with its name.
    for (const std::string& e : errors) message += "\n  " + e;
    throw Levels::LevelDataError(message);
}

}  // namespace GameCore::Game::Loading

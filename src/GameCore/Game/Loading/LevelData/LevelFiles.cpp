#include "GameCore/Game/Loading/LevelData/LevelFiles.h"

#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"
#include "GameCore/Game/Loading/LevelData/LevelRules.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"
#include "Platform/Assets/Assets.h"

namespace GameCore::Game::Loading::LevelData {

namespace {

// A level's shop file as read last, with the document it was read from: every build of the
// level's template reads it, and the boot's check has read it already. Reading is a function of
// the document alone and a loaded document never changes, so the same document gives the same
// structs; holding it keeps its address from naming another document.
struct ReadShopMemo {
    std::shared_ptr<const nlohmann::json> document;
    std::shared_ptr<const ShopData> shop;
};

std::mutex& MemoMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, ReadShopMemo>& Memos() {
    static std::map<std::string, ReadShopMemo> memos;
    return memos;
}

void Remember(const std::string& levelId, std::shared_ptr<const nlohmann::json> document,
              std::shared_ptr<const ShopData> shop) {
    std::lock_guard lock(MemoMutex());
    Memos().insert_or_assign(levelId, ReadShopMemo{std::move(document), std::move(shop)});
}

std::shared_ptr<const ShopData> Recall(const std::string& levelId, const nlohmann::json* document) {
    std::lock_guard lock(MemoMutex());
    const auto it = Memos().find(levelId);
    if (it == Memos().end() || it->second.document.get() != document) return nullptr;
    return it->second.shop;
}

}  // namespace

void ReadLevelFiles(const std::vector<std::string>& levelConfigPaths, bool rules) {
    std::vector<std::string> errors;
    bool anyLevel = false;  // a level whose files read, and which is built from the shared assets
    for (const std::string& path : levelConfigPaths) {
        const std::shared_ptr<const nlohmann::json> config = Platform::Assets::LoadJson(path);
        if (!config) continue;  // the config load names a missing or malformed file
        const std::string configFile = path + ".json";
        const std::size_t problems = errors.size();
        const LevelConfigData configData = ReadLevelConfig(*config, configFile, errors);
        // An id the save folder rule refuses names no shop file to read.
        if (!Levels::IsPathSafeId(configData.id)) {
            errors.push_back(configFile + ": /id: '" + configData.id +
                             "' cannot name the level's shop file or save folder: an id has no path "
                             "separators, '..', wildcards, quotes or control characters");
            continue;
        }
        const std::string shopPath = "Shop/" + configData.id;
        const std::shared_ptr<const nlohmann::json> shop = Platform::Assets::LoadJson(shopPath);
        if (!shop) continue;  // the boot's layout check names the missing file
        const std::shared_ptr<const ShopData> shopData = ReadShopDocument(configData.id, shop, errors);
        // The rules judge what was read: a field refused above would read as its default here.
        if (errors.size() != problems || !rules) continue;
        anyLevel = true;
        std::vector<std::string> broken;
        CheckLevelRules({configData, configFile, *shopData, shopPath + ".json"}, broken);
        if (broken.empty()) continue;
        std::string message = "level '" + configData.id + "' breaks " + std::to_string(broken.size()) +
                              (broken.size() == 1 ? " data rule:" : " data rules:");
        for (const std::string& b : broken) message += "\n    " + b;
        errors.push_back(message);
    }
    if (anyLevel) CheckSharedAssets(errors);
    if (errors.empty()) return;
    std::string message =
        "level data refused in the assets folder " + Platform::Assets::root().string() + ":";
    for (const std::string& e : errors) message += "\n  " + e;
    throw Levels::LevelDataError(message);
}

std::shared_ptr<const ShopData> ReadShopDocument(const std::string& levelId,
                                                 const std::shared_ptr<const nlohmann::json>& document,
                                                 std::vector<std::string>& errors) {
    if (auto known = Recall(levelId, document.get())) return known;
    const std::size_t before = errors.size();
    auto shop = std::make_shared<const ShopData>(ReadShop(*document, "Shop/" + levelId + ".json", errors));
    // What the level's builds read, unless it is refused (they read no other document).
    if (errors.size() == before && document->is_object()) Remember(levelId, document, shop);
    return shop;
}

std::shared_ptr<const ShopData> ReadShopFile(const std::string& levelId) {
    const std::string path = "Shop/" + levelId;
    const std::shared_ptr<const nlohmann::json> data = Platform::Assets::LoadJson(path);
    std::vector<std::string> errors;
    std::shared_ptr<const ShopData> shop =
        data && data->is_object()
            ? ReadShopDocument(levelId, data, errors)
            : std::make_shared<const ShopData>(ReadShop(nlohmann::json::object(), path + ".json", errors));
    if (errors.empty()) return shop;
    std::string message = "level '" + levelId + "':";
    for (const std::string& e : errors) message += "\n  " + e;
    throw Levels::LevelDataError(message);
}

bool HasShopFile(const std::string& levelId) {
    const std::shared_ptr<const nlohmann::json> data = Platform::Assets::LoadJson("Shop/" + levelId);
    return data && data->is_object();
}

}  // namespace GameCore::Game::Loading::LevelData

#include "GameCore/Game/Loading/Levels/LevelIdRules.h"

#include <set>
#include <stdexcept>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Combat/EnemyFabric.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "Platform/Assets/Assets.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::SceneObject;
constexpr const char* kPerksAsset = "Settings/SelectUpgradeSettings";

std::string Quoted(std::string_view id) {
    return "'" + std::string(id) + "'";
}

}  // namespace

bool IsPathSafeId(std::string_view id) {
    if (id.empty() || id == "." || id.find("..") != std::string_view::npos) return false;
    for (const char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return false;
        if (std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

void CheckIds(const SceneObject& level, std::vector<std::string>& errors) {
    if (const auto* game = level.GetComponent<Scripts::Level::GameLevel>(); game && game->_config) {
        try {
            Marvek::Core::Utilities::SavePaths::CheckLevelId(game->_config->id);
        } catch (const std::invalid_argument& e) {
            errors.push_back("level id " + Quoted(game->_config->id) +
                             " cannot name a save folder: " + e.what());
        }
    }

    if (const auto* pool = level.GetComponentInChildren<Scripts::Items::ItemsPool>(true);
        pool && pool->_itemsCollection) {
        std::set<std::string> seen;
        for (const auto& item : pool->_itemsCollection->items) {
            if (!item) continue;
            if (!IsPathSafeId(item->id))
                errors.push_back("item id " + Quoted(item->id) + " is not path-safe");
            if (!seen.insert(item->id).second)
                errors.push_back("item id " + Quoted(item->id) + " appears twice in the items collection");
        }
    }

    for (const auto* fabric : level.GetComponentsInChildren<Scripts::Combat::EnemyFabric>(true)) {
        if (!fabric->_collection) continue;
        std::set<std::string> seen;
        for (const auto& config : fabric->_collection->configs()) {
            if (!config) continue;
            if (!IsPathSafeId(config->id()))
                errors.push_back("enemy id " + Quoted(config->id()) + " is not path-safe");
            if (!seen.insert(config->id()).second)
                errors.push_back("enemy id " + Quoted(config->id()) + " appears twice in " +
                                 fabric->sceneObject().name());
        }
    }
    // Perk and talent ids are held to the rules by their loads: a repeated or unsafe id fails
    // the asset with an error naming it. Load them here so that it fails before any level starts.
    Platform::Assets::Load<CoreSdk::AutoBattlers::SelectUpgrade::Settings::SelectUpgradeSettings>(
        kPerksAsset);
    Platform::Assets::Load<CoreSdk::AutoBattlers::SelectUpgrade::Configs::SelectableUpgradeConfigsGroup>(
        CoreSdk::AutoBattlers::Talents::TalentsManager::kCollectionPath);
}

void CheckTalentDraws(const SceneObject& level, std::vector<std::string>& errors) {
    const float defeatReward = ::Game::Level::LevelCompletePopup::kDefeatReward;
    for (const auto* button :
         level.GetComponentsInChildren<CoreSdk::AutoBattlers::Talents::DrawTalentButton>(true)) {
        const std::string where = button->sceneObject().name();
        if (button->_prices.empty()) {
            errors.push_back(where + " has no draw price");
        } else if (!(button->_prices.front() <= defeatReward)) {
            errors.push_back(where + "'s first draw costs " + std::to_string(button->_prices.front()) +
                             ", above the defeat reward " + std::to_string(defeatReward));
        }
        // A price of 0 is a free draw; below 0 (or not a number) it would pay the player.
        for (const float price : button->_prices) {
            if (!(price >= 0.f)) {
                errors.push_back(where + " has a draw price below 0: " + std::to_string(price));
                break;
            }
        }
    }
    // Without its chances a draw would be paid for and grant nothing.
    for (const auto* drawer :
         level.GetComponentsInChildren<CoreSdk::AutoBattlers::Talents::TalentDrawer>(true)) {
        if (!drawer->_dropChances) {
            errors.push_back(drawer->sceneObject().name() + " has no draw chances: the asset '" +
                             CoreSdk::AutoBattlers::Talents::TalentDrawer::kDropChancesPath + "' is missing");
        }
    }
}

}  // namespace GameCore::Game::Loading::Levels

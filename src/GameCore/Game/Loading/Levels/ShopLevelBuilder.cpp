#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"

#include <sstream>

#include "GameCore/Game/Scripts/Level/GameLevel.h"

namespace GameCore::Game::Loading::Levels {

void BuildShopLevel(Platform::SceneObject& root,
                    const std::shared_ptr<const Scripts::Level::LevelConfig>& config) {
    root.AddComponent<Scripts::Level::GameLevel>()._config = config;
    Platform::SceneObject::CreateChild(root, "Environment");
}

const std::vector<LevelDataRule>& LevelDataRules() {
    static const std::vector<LevelDataRule> rules{};
    return rules;
}

void CheckLevelData(const Platform::SceneObject& level, const std::string& levelId) {
    std::vector<std::string> errors;
    for (const LevelDataRule& rule : LevelDataRules()) {
        std::vector<std::string> found;
        rule.check(level, found);
        for (std::string& e : found) errors.push_back(rule.name + ": " + e);
    }
    if (errors.empty()) return;
    std::ostringstream message;
    message << "level '" << levelId << "' breaks " << errors.size() << " data rule(s):";
    for (const std::string& e : errors) message << "\n  " << e;
    throw LevelDataError(message.str());
}

}  // namespace GameCore::Game::Loading::Levels

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

namespace GameCore::Game::Loading::Levels {

const nlohmann::json& LevelBuildContext::Section(const std::string& name) const {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!data.is_object()) return empty;
    const auto it = data.find(name);
    return it != data.end() && it->is_object() ? *it : empty;
}

}  // namespace GameCore::Game::Loading::Levels

/*
 * Reads the level list into its struct and gathers problems on the way, so the list comes back
 * even when something is wrong with it and the caller has to look at `errors`.
 */
#include "GameCore/Game/Loading/LevelData/LevelListData.h"

#include "GameCore/Game/Loading/LevelData/Fields.h"

namespace GameCore::Game::Loading::LevelData {

namespace {
constexpr Bound kLevels{1, 1000, "the game plays the levels in turn and needs one to start with"};
}  // namespace

void from_json(const nlohmann::json& j, LevelListData& list) {
    Fields f(j);
    f.Required("levels", list.levels, kLevels);
    f.End();
    // A wrong field does not end the function, so the shape is tested again before anything is
    // indexed, and the loop stops at the shorter of the two lists.
    const auto levels = j.is_object() ? j.find("levels") : j.end();
    if (levels == j.end() || !levels->is_array()) return;
    for (std::size_t i = 0; i < list.levels.size() && i < levels->size(); ++i) {
        if ((*levels)[i].is_string() && list.levels[i].empty())
            ReadProblems::Add((*levels)[i], "is an empty level config path");
    }
}

LevelListData ReadLevelList(const nlohmann::json& data, const std::string& fileName,
                            std::vector<std::string>& errors) {
    LevelListData list;
    ReadProblems problems(data, fileName);
    from_json(data, list);
    for (std::string& m : problems.Messages()) errors.push_back(std::move(m));
    return list;
}

}  // namespace GameCore::Game::Loading::LevelData

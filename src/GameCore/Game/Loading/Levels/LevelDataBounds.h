#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameCore::Game::Loading::Levels {

// The files a level is made of.
enum class LevelFile {
    Config,  // assets/Levels/<name>.json, the level config (its reader holds its bounds)
    Shop,    // assets/Shop/<level id>.json, the level's shop, battle and HUD data
};

// A limit on one field of a level file. `field` is a JSON pointer in which "*" stands for any
// element of a list or any member of an object. A number there must lie within [min, max]; with
// `length` set the field is a list and its element count is held to the range instead.
struct LevelDataBound {
    LevelFile file;
    const char* field;
    double min;
    double max;
    bool length;
    const char* reason;
};

// Every count, size, price and duration of the shop sections not yet read into typed structs, with
// its bound and why (LevelData declares the other fields' bounds beside them). The game allocates
// and schedules by these numbers; a value beyond its bound would take the machine down (a wave of
// two billion enemies queues them all at its start) rather than make a level.
const std::vector<LevelDataBound>& LevelDataBounds();

// Appends one message per value of `data` (the file `fileName`, of kind `file`) outside its
// bound, naming the file, the field's JSON pointer, the value and the bound. Values of another
// type are left to the readers, which refuse them.
void CheckLevelDataBounds(LevelFile file, const std::string& fileName, const nlohmann::json& data,
                          std::vector<std::string>& errors);

// Every level config of the list, read by its typed reader, and its shop data, checked against the
// bounds, before anything is built from them: LevelDataError listing every problem found.
void CheckLevelFilesBounds(const std::vector<std::string>& levelConfigPaths);

}  // namespace GameCore::Game::Loading::Levels

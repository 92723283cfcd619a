/*
 * Turns a level config's JSON into structs and collects what is wrong with it. ReadLevelConfig
 * opens the problem scope, then the from_json functions declare their fields and close with End,
 * which reports unknown keys.
 */
#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"

#include "GameCore/Game/Loading/LevelData/Fields.h"

namespace GameCore::Game::Loading::LevelData {

namespace {
// The reason text is part of the bound and is shown when a value falls outside it.
constexpr Bound kStartAmount{0, 1.0e9, "the soft currency of a first launch, summed as an int"};
constexpr Bound kWaves{0, 1000, "each wave is a list of queued enemies kept for the whole level"};
constexpr Bound kUnits{0, 100, "each unit kind of a wave is queued at its start"};
constexpr Bound kAmount{0, 10000, "every enemy of a wave is queued when the wave starts"};
}  // namespace

void from_json(const nlohmann::json& j, WaveUnitData& unit) {
    Fields f(j);
    f.Required("character", unit.character);
    f.Required("amount", unit.amount, kAmount);
    f.End();
}

void from_json(const nlohmann::json& j, WaveData& wave) {
    Fields f(j);
    f.Required("unitsData", wave.unitsData, kUnits);
    f.End();
    // Judged on the file's own numbers: an amount refused above must not read as a 0 here.
    const auto units = j.is_object() ? j.find("unitsData") : j.end();
    if (units == j.end() || !units->is_array()) return;
    double total = 0;
    for (const nlohmann::json& unit : *units) {
        const auto amount = unit.is_object() ? unit.find("amount") : unit.end();
        // A missing or non-numeric amount ends the check, as the sum would mean nothing.
        if (amount == unit.end() || !amount->is_number()) return;
        total += amount->get<double>();
    }
    // An empty unitsData also ends here: it is within kUnits but sums to 0.
    if (total == 0) ReadProblems::Add(j, "is a wave whose amounts add up to 0: it sends no enemy");
}

void from_json(const nlohmann::json& j, LevelConfigData& config) {
    Fields f(j);
    f.Required("id", config.id);
    f.Optional("name", config.name);
    f.Required("startAmount", config.startAmount, kStartAmount);
    f.Required("levelTemplate", config.levelTemplate);
    f.Optional("waves", config.waves, kWaves);
    f.End();
}

LevelConfigData ReadLevelConfig(const nlohmann::json& data, const std::string& fileName,
                                std::vector<std::string>& errors) {
    LevelConfigData config;
    // Must exist before from_json runs, and both need the same `data`, since problems are located
    // by address.
    ReadProblems problems(data, fileName);
    from_json(data, config);
    for (std::string& m : problems.Messages()) errors.push_back(std::move(m));
    // Returned even when problems were found; callers tell by whether `errors` grew.
    return config;
}

}  // namespace GameCore::Game::Loading::LevelData

/*
 * Turns a level's authored wave list into wave data and checks that data against the level rules.
 * Reading stops with an exception only on a wrong shape; missing units, unknown ids and bad
 * amounts get through, so that the check can report them together as text. List order is kept, and
 * it decides the play order.
 */
#include "GameCore/Game/Scripts/Combat/Waves/WaveConfigCollection.h"

#include <nlohmann/json.hpp>

#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "Platform/Json/Fields.h"

namespace GameCore::Game::Scripts::Combat::Waves {

using ::Game::Characters::Core::Enemies::EnemyCharacterConfig;

std::shared_ptr<WaveConfigCollection> WaveConfigCollection::FromJson(const nlohmann::json& waves,
                                                                     const Resolver& resolve) {
    auto collection = std::make_shared<WaveConfigCollection>();
    // A null list gives an empty collection instead of an exception; Check then reports that the
    // level has no wave.
    if (waves.is_null()) return collection;
    if (!waves.is_array())
        Platform::Json::Fail(waves, std::string("type must be array, but is ") + waves.type_name());
    for (const nlohmann::json& w : waves) {
        WaveData wave;
        if (!w.is_object())
            Platform::Json::Fail(w, std::string("type must be object, but is ") + w.type_name());
        const auto units = w.find("unitsData");
        // A wave without "unitsData" is still added, so later waves keep their index and Check can
        // name the empty one.
        if (units != w.end()) {
            if (!units->is_array()) Platform::Json::Fail(*units, "type must be array");
            for (const nlohmann::json& u : *units) {
                std::string id;
                int amount = 0;
                Platform::Json::Read(u, "character", id);
                Platform::Json::Read(u, "amount", amount);
                // With no resolver set, each id takes the bare-config path below.
                EnemyConfigPtr config = resolve ? resolve(id) : nullptr;
                if (!config) {
                    auto bare = std::make_shared<EnemyCharacterConfig>();
                    bare->_id = id;
                    config = std::move(bare);
                }
                wave.unitsData.emplace_back(std::move(config), amount);
            }
        }
        collection->waves.push_back(std::move(wave));
    }
    return collection;
}

// Only appends to `errors`, so one list can gather several checks. Wave numbers in the messages
// count from 0: an amount of 0 in the first wave is reported as "wave 0".
void WaveConfigCollection::Check(std::vector<std::string>& errors) const {
    if (waves.empty()) errors.push_back("the level has no wave");
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const WaveData& wave = waves[i];
        if (wave.unitsData.empty()) errors.push_back("wave " + std::to_string(i) + " has no units");
        for (const WaveUnitData& unit : wave.unitsData) {
            if (unit.amount < 1) {
                errors.push_back("wave " + std::to_string(i) + ": an amount of " +
                                 std::to_string(unit.amount) + " for '" +
                                 (unit.character ? unit.character->id() : std::string()) + "'");
            }
        }
    }
}

}  // namespace GameCore::Game::Scripts::Combat::Waves

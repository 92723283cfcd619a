#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Assets/DataAsset.h"

namespace Game::Characters::Core::Enemies {
class EnemyCharacterConfig;
}

namespace GameCore::Game::Scripts::Combat::Waves {

// How many enemies of one kind a wave holds.
struct WaveUnitData {
    WaveUnitData() = default;
    WaveUnitData(std::shared_ptr<const ::Game::Characters::Core::Enemies::EnemyCharacterConfig> c, int a)
        : character(std::move(c)), amount(a) {}
    WaveUnitData(const WaveUnitData& other) = default;

    std::shared_ptr<const ::Game::Characters::Core::Enemies::EnemyCharacterConfig> character;
    int amount = 0;
};

struct WaveData {
    std::vector<WaveUnitData> unitsData;
};

// A level's waves, in play order. Authored as the level config's "waves" list:
//   [{"unitsData": [{"character": "Grunt", "amount": 4}, ...]}, ...]
// where "character" names an enemy kind of the level.
class WaveConfigCollection : public Platform::DataAsset {
    PLATFORM_OBJECT(WaveConfigCollection, Platform::DataAsset)

    using EnemyConfigPtr = std::shared_ptr<const ::Game::Characters::Core::Enemies::EnemyCharacterConfig>;
    // The kind of an id; null for an id the level does not know.
    using Resolver = std::function<EnemyConfigPtr(const std::string& id)>;

    std::vector<WaveData> waves;

    int count() const { return static_cast<int>(waves.size()); }

    // Reads the authored list. An id the resolver does not know keeps a bare config carrying only
    // that id, so that the level's data check can name it. Throws nlohmann::json::exception (naming
    // the field) for a list of the wrong shape.
    static std::shared_ptr<WaveConfigCollection> FromJson(const nlohmann::json& waves,
                                                          const Resolver& resolve);

    // Every violation of the rules a level's waves keep: at least one wave, at least one unit
    // per wave and an amount of at least 1 per unit.
    void Check(std::vector<std::string>& errors) const;
};

}  // namespace GameCore::Game::Scripts::Combat::Waves

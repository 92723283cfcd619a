#pragma once

#include <memory>
#include <vector>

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

// A level's waves, in play order, built from the level config's "waves" (each unit naming one of
// the level's enemy kinds).
class WaveConfigCollection : public Platform::DataAsset {
    PLATFORM_OBJECT(WaveConfigCollection, Platform::DataAsset)

    using EnemyConfigPtr = std::shared_ptr<const ::Game::Characters::Core::Enemies::EnemyCharacterConfig>;

    std::vector<WaveData> waves;

    int count() const { return static_cast<int>(waves.size()); }
};

}  // namespace GameCore::Game::Scripts::Combat::Waves

/*
 * Picks a level config by the saved index and spawns its template under the level root. SpawnLevel
 * validates the config before it loads anything, then records the instance and its index together.
 * Start begins a spawn only if no one has called SpawnLevel before, and Activate separately starts
 * the battle music and runs the scene container.
 */
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"

#include <algorithm>
#include <stdexcept>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Sounds/Ambient.h"
#include "CoreSdk/Engine/AssetLoader.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Level {

int LevelSpawner::currentLevel() const {
    return LevelManager::levelIndex().value();
}

int LevelSpawner::IndexToPlay(int savedIndex, int count) {
    if (count <= 0) return -1;
    // With 3 configs, -2 gives 0, 1 stays 1 and 7 gives 2.
    return std::clamp(savedIndex, 0, count - 1);
}

int LevelSpawner::levelIndexToSpawn() const {
    const int index = IndexToPlay(currentLevel(), static_cast<int>(_configs.size()));
    if (index < 0) throw std::runtime_error("the level root lists no level configs");
    return index;
}

const LevelConfig* LevelSpawner::spawnedConfig() const {
    if (_spawnedIndex < 0 || _spawnedIndex >= static_cast<int>(_configs.size())) return nullptr;
    return _configs[static_cast<std::size_t>(_spawnedIndex)].get();
}

Platform::Task<Platform::Ref<Platform::SceneObject>> LevelSpawner::SpawnLevel() {
    if (_levelInstance) co_return _levelInstance;
    // Raised before the first suspension, so a Start that comes while the template is loading does
    // not begin a second spawn.
    _isSpawning = true;
    const int index = levelIndexToSpawn();
    // This shared copy keeps the config alive across the co_await, where the error text still
    // needs it.
    std::shared_ptr<const LevelConfig> config = _configs[static_cast<std::size_t>(index)];
    if (!config)
        throw std::runtime_error("level config " + std::to_string(index) + " of the level root is missing");
    try {
        Marvek::Core::Utilities::SavePaths::CheckLevelId(config->id);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("level config " + std::to_string(index) + " ('" + config->name +
                                 "'): " + e.what());
    }
    Platform::Transform* parent = _parent.get();
    if (!parent) parent = &transform();
    Platform::Ref<LevelSpawner> self(this);
    Platform::Ref<Platform::SceneObject> instance =
        co_await CoreSdk::Engine::AssetLoader::Spawn(config->levelTemplate, *parent);
    if (!instance) {
        throw std::runtime_error("the level template '" + config->levelTemplate.name() + "' of level '" +
                                 config->id + "' could not be loaded");
    }
    // The spawner may have been destroyed during the load; the new instance then has no owner to
    // record it and is destroyed here.
    if (!self) {
        instance->Destroy();
        co_return Platform::Ref<Platform::SceneObject>();
    }
    _levelInstance = instance;
    _spawnedIndex = index;
    co_return instance;
}

void LevelSpawner::Activate() {
    CoreSdk::Core::Sounds::Ambient::Battle();
    if (!_container) throw std::runtime_error("the level root's spawner has no scene container");
    _container->Run();
}

void LevelSpawner::Start() {
    if (!_isSpawning) SpawnLevel().Forget();
}

}  // namespace GameCore::Game::Scripts::Level

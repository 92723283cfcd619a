#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Level {

// On the level root: spawns the level template chosen by the saved level index and, at level
// start, runs the root's scene container.
class LevelSpawner : public Platform::Component {
    PLATFORM_OBJECT(LevelSpawner, Platform::Component)

    // Configured.
    Platform::Ref<Platform::Transform> _parent;
    Platform::Ref<CoreSdk::Core::Modules::SceneModulesContainer> _container;
    std::vector<std::shared_ptr<const LevelConfig>> _configs;

    // The saved level index as stored.
    int currentLevel() const;
    // The entry of `count` configs that a saved index plays: a negative index plays the first,
    // one past the list the last. -1 for an empty list.
    static int IndexToPlay(int savedIndex, int count);
    // The index the next spawn would play now. Throws std::runtime_error for an empty list.
    int levelIndexToSpawn() const;

    // The spawned level template (the one spawned earlier, if any). Throws std::runtime_error
    // for a config error: no configs, a missing entry, an id the save folders refuse, or a level
    // template that cannot be loaded.
    Platform::Task<Platform::Ref<Platform::SceneObject>> SpawnLevel();
    // Music to battle, then the root's scene container runs (with the root still switched off).
    void Activate();

    Platform::SceneObject* levelInstance() const { return _levelInstance.get(); }
    // The config index the spawned level was chosen with; -1 before a spawn.
    int spawnedIndex() const { return _spawnedIndex; }
    const LevelConfig* spawnedConfig() const;
    bool isSpawning() const { return _isSpawning; }

protected:
    // Spawns by itself when nothing began a spawn (outside the loading flow).
    void Start() override;

private:
    Platform::Ref<Platform::SceneObject> _levelInstance;
    bool _isSpawning = false;  // never cleared
    int _spawnedIndex = -1;
};

}  // namespace GameCore::Game::Scripts::Level

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/Engine.h"

namespace GameCore::Game::Loading {

// The game's scenes and templates, built by code:
// - "LoadingScene", the first scene: the run's cross-scene object (the cross-scene container,
//   music, sound settings, haptics and analytics installers, the save manager), the scene loader
//   with its loading screen, and the boot (level loader and loading scene);
// - "GameScene_Static", loaded in addition at boot: the static part of the world (the camera);
// - "LevelRoot", the level root template: its scene container (run by the level start, not by
//   itself), the game's scene installer, the level spawner with the level configs, a "Level" slot
//   for the level template and the HUD (soft currency, reload button, level number);
// - one template per level config, named by its `levelTemplate`, carrying the level's GameLevel
//   with that config.
class GameContent {
public:
    GameContent() = delete;

    static constexpr const char* kLoadingScene = "LoadingScene";
    static constexpr const char* kStaticScene = "GameScene_Static";
    static constexpr const char* kLevelRoot = "LevelRoot";

    // The level list: {"levels": ["Levels/Level1", ...]}, the level configs in play order.
    static constexpr const char* kLevelList = "LevelList";

    // The level configs in play order (resource paths under the assets folder), read from the
    // level list; std::runtime_error when the list is missing, empty or not a list of paths,
    // Platform::AssetError when it is malformed.
    static std::vector<std::string> levelConfigPaths();
    // Each of them loaded; std::runtime_error for a missing one or two sharing an id (they would
    // share one save folder), Platform::AssetError for a malformed one.
    static std::vector<std::shared_ptr<const Scripts::Level::LevelConfig>> LoadLevelConfigs();

    // Registers every scene and template above with the engine (the level configs are read now).
    static void Register(Platform::Engine& engine);
    // Opens the loading scene as the only scene; its boot starts at the next frame.
    static void OpenLoadingScene(Platform::Engine& engine);

    static void BuildLoadingScene(Platform::Scene& scene);
    static void BuildStaticScene(Platform::Scene& scene);
    static void BuildLevelRoot(Platform::SceneObject& root);
    // The same root with `configs` for its spawner in place of the level list's (the tests' levels).
    static void BuildLevelRootFor(Platform::SceneObject& root,
                                  std::vector<std::shared_ptr<const Scripts::Level::LevelConfig>> configs);
    static void BuildLevel(Platform::SceneObject& root,
                           std::shared_ptr<const Scripts::Level::LevelConfig> config);
};

}  // namespace GameCore::Game::Loading

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "CoreSdk/AssetFolder.h"
#include "CoreSdk/Core/Analytics/AnalyticsInstaller.h"
#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Modules/CrossSceneContainer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Tools/Haptic/HapticInstaller.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/LevelStart.h"
#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Saves/SaveFiles.h"

namespace LevelTesting {

// A level as the game builds and starts it, from a small level given by the test: its config
// ("Levels/<id>") and shop data ("Shop/<id>") are written to an assets folder of the test's own,
// beside any other asset the test writes (items, characters), then the real level builder makes
// the level inside the game's level root and LevelStart starts it. The run has the boot's cross-scene
// modules (analytics, haptics) and a data folder of its own.
class LevelHarness {
public:
    explicit LevelHarness(double frame = 1.0 / 64.0)
        : engine(Platform::EngineSettings{frame, 0.02, data.path()}) {
        engine.System<Platform::PublisherSdk>().initializationFrames(1);
        engine.Build("boot", [](Platform::SceneObject& boot) {
            boot.AddComponent<CoreSdk::Core::Modules::CrossSceneContainer>();
            boot.AddComponent<CoreSdk::Core::Analytics::DebugAnalyticsInstaller>();
            boot.AddComponent<CoreSdk::Core::Tools::Haptic::HapticInstaller>();
        });
        engine.StepUntil(
            [] {
                auto* a = CoreSdk::Core::Modules::Get<CoreSdk::Core::Analytics::IAnalytics>();
                return a && a->isLoaded();
            },
            10);
    }
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    // Every tutorial step and the draw tutorial saved done, as after a first playthrough: the level
    // plays without spotlights, waits or held buttons (and the popups that pause it).
    void CompleteTutorials() const {
        for (const char* id : {"BuyZone", "UpgradePoint", "Perks", "DrawTalent", "StartLevel"}) {
            Platform::SaveFiles::SaveDirect<bool>(
                std::string("Tutorial_") + id + "_completed", true,
                Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile());
        }
        Platform::SaveFiles::SaveDirect<bool>("DrawTalentsTutorial", true,
                                              Marvek::Core::Utilities::SavePaths::appDefaultFile());
    }

    // The game's own data assets (items, perks, talents, settings, characters) copied in, without
    // its levels.
    void ShippedAssets() const {
        const std::filesystem::path shipped(SHOPLANES_ASSETS_DIR);
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "Levels" || name == "Shop" || name == "LevelList.json") continue;
            std::filesystem::copy(
                entry.path(), assets.path() / name,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        Platform::Assets::Clear();
    }

    // Writes one more data asset ("Items/Burger" is Items/Burger.json).
    void Asset(const std::string& resource, const nlohmann::json& content) const {
        assets.Write(resource, content.dump());
        Platform::Assets::Clear();
    }

    // Builds the level of `config` (its "id" names it; "levelTemplate" defaults to a name of its
    // own) with `shop` as its shop data, starts it and answers its root. `beforeStart` gets the
    // spawned level, still switched off. Start returns at the end of the frame that released the
    // deferred callbacks: the level has run that one frame. The previous level must be gone.
    Platform::SceneObject& Start(nlohmann::json config, const nlohmann::json& shop = nlohmann::json::object(),
                                 const std::function<void(Platform::SceneObject&)>& beforeStart = {}) {
        const std::string id = config.value("id", std::string("TestLevel"));
        config["id"] = id;
        // The asset loader keeps every template it loaded: each level gets a template name of its own.
        if (!config.contains("levelTemplate")) config["levelTemplate"] = id + "_" + std::to_string(++_levels);
        Asset("Levels/" + id, config);
        Asset("Shop/" + id, shop);
        auto levelConfig =
            Platform::Assets::Load<GameCore::Game::Scripts::Level::LevelConfig>("Levels/" + id);
        if (!levelConfig) throw std::runtime_error("the test level config could not be read");
        const std::string templateName = levelConfig->levelTemplate.name();
        engine.templates().Register(templateName, [levelConfig](Platform::SceneObject& level) {
            GameCore::Game::Loading::Levels::BuildShopLevel(level, levelConfig);
        });

        // The game's own level root (its scene container, installer, spawner and HUD), with this
        // level for its spawner.
        Platform::SceneObject& built = engine.Build("LevelRoot", [levelConfig](Platform::SceneObject& r) {
            r.SetActive(false);
            GameCore::Game::Loading::GameContent::BuildLevelRootFor(r, {levelConfig});
        });
        Platform::Ref<Platform::SceneObject> rootRef(built);
        auto* spawner = built.GetComponent<GameCore::Game::Scripts::Level::LevelSpawner>();
        Finish(spawner->SpawnLevel(), "spawning the level");
        if (beforeStart) beforeStart(*spawner->levelInstance());
        Finish(GameCore::Game::Loading::LevelStart().Run(rootRef), "starting the level");
        root = rootRef;
        return *rootRef;
    }

    // The spawned level inside the root.
    Platform::SceneObject& level() const {
        return *root->GetComponent<GameCore::Game::Scripts::Level::LevelSpawner>()->levelInstance();
    }
    // Destroys the level at once (as the level change does), so that another can start.
    void Destroy() {
        if (root) engine.DestroyImmediate(*root);
        root = {};
    }

    TestSupport::TempDataFolder data;
    AssetsTesting::AssetFolder assets;
    Platform::Engine engine;
    Platform::Ref<Platform::SceneObject> root;

private:
    int _levels = 0;

    template <class T>
    void Finish(Platform::Task<T> task, const char* what) {
        if (!engine.StepUntil([&task] { return task.IsCompleted(); }, 1000))
            throw std::runtime_error(std::string(what) + " did not finish");
        task.Result();
    }
};

}  // namespace LevelTesting

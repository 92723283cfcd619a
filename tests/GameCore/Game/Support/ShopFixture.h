/*
 * Boots an engine with its own data folder, steps it until analytics has loaded, and only then
 * creates the level component, so tests start from a level whose services are ready. The helpers
 * read back what that run produced: analytics checkpoints and saved values. Tests can press
 * buttons through a plain component that stands in for real UI.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoreSdk/Core/Analytics/AnalyticsInstaller.h"
#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/CrossSceneContainer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Saves/SaveFiles.h"

namespace ShopTest {

// A button the tests press by dispatching its click.
class TestButton : public Platform::Component, public CoreSdk::Core::Api::IButton {
    // One object has to be both a component and an `IButton`, so the overrides mostly forward to
    // what the component already has.
    PLATFORM_OBJECT(TestButton, Platform::Component, CoreSdk::Core::Api::IButton)

    TestButton() { frameCalls(Platform::FrameCalls::None); }
    Platform::SceneObject& gameObject() const override { return sceneObject(); }
    // The qualified call is needed: a bare `transform()` would find this override again and
    // recurse without end.
    Platform::Transform& transform() const override { return Component::transform(); }
    bool interactable() const override { return _interactable; }
    void interactable(bool value) override { _interactable = value; }
    bool _interactable = true;
};

// A level of the shop without a level template: a data folder of its own, the boot's analytics,
// a running GameLevel with the id "Level_1" and the soft currency; the deferred callbacks run.
class ShopFixture : public ::testing::Test {
protected:
    // Used for both the level's config and the save path in `LevelFile`, so the two always point
    // to the same level.
    static constexpr const char* kLevelId = "Level_1";

    ShopFixture() : engine(Settings(data.path())) {
        // One frame keeps the publisher SDK's start short enough for the wait below.
        engine.System<Platform::PublisherSdk>().initializationFrames(1);
        engine.Build("boot", [](Platform::SceneObject& boot) {
            boot.AddComponent<CoreSdk::Core::Modules::CrossSceneContainer>();
            boot.AddComponent<CoreSdk::Core::Analytics::DebugAnalyticsInstaller>();
        });
        engine.StepUntil(
            [] {
                // The service may not be registered yet in the first frames, so null counts as not
                // loaded.
                auto* a = CoreSdk::Core::Modules::Get<CoreSdk::Core::Analytics::IAnalytics>();
                return a && a->isLoaded();
            },
            10);
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        auto config = std::make_shared<GameCore::Game::Scripts::Level::LevelConfig>();
        config->id = kLevelId;
        level =
            &Platform::SceneObject::Create("level").AddComponent<GameCore::Game::Scripts::Level::GameLevel>();
        // Set before any further frame is stepped, so the level already has its id when its first
        // frame runs.
        level->_config = config;
    }

    // Static because it runs in the initializer list, while the engine is still to be built.
    static Platform::EngineSettings Settings(const std::filesystem::path& path) {
        Platform::EngineSettings s;
        s.persistentDataPath = path;
        return s;
    }

    CoreSdk::Core::Analytics::IAnalytics* analytics() {
        return CoreSdk::Core::Modules::Get<CoreSdk::Core::Analytics::IAnalytics>();
    }
    std::vector<std::string> checkpoints() { return engine.System<Platform::PublisherSdk>().checkpoints(); }
    std::string LevelFile(const std::string& name) const {
        return Marvek::Core::Utilities::SavePaths::GetLevelFile(kLevelId, name);
    }
    // What is on disk, not in the save library's copy.
    template <class T>
    T OnDisk(const std::string& key, const std::string& file, T fallback) {
        // Writes pending saves first; without this the direct read could miss a value that was
        // just set.
        Platform::SaveFiles::Flush();
        return Platform::SaveFiles::LoadDirect<T>(key, fallback, file);
    }

    // Must stay declared before `engine`: members are built in this order, and the engine's
    // settings take the folder's path. Destruction runs in reverse, so the folder also outlives
    // the engine.
    TestSupport::TempDataFolder data;
    Platform::Engine engine;
    GameCore::Game::Scripts::Level::GameLevel* level = nullptr;
    CoreSdk::Core::Currencies::SoftCurrencyModel soft;
};

}  // namespace ShopTest

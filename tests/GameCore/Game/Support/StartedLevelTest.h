#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Support/LevelHarness.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Saves/SaveFiles.h"

namespace LevelTesting {

// A button the tests press by dispatching its click.
class TestButton : public Platform::Component, public CoreSdk::Core::Api::IButton {
    PLATFORM_OBJECT(TestButton, Platform::Component, CoreSdk::Core::Api::IButton)

    TestButton() { frameCalls(Platform::FrameCalls::None); }
    Platform::SceneObject& gameObject() const override { return sceneObject(); }
    Platform::Transform& transform() const override { return Component::transform(); }
    bool interactable() const override { return _interactable; }
    void interactable(bool value) override { _interactable = value; }
    bool _interactable = true;
};

// A small shop level "Level_1" built by the game's builders and started as the game starts one,
// for the tests of what a level holds. The test starts it with the shop data its subject needs;
// the services its subject uses (the GameLevel, the wallet, the popups, the box thrower...) are
// that level's modules, looked up at each use. Frames of 1/60 s, as the game's.
class StartedLevelTest : public ::testing::Test {
protected:
    static constexpr const char* kLevelId = "Level_1";

    StartedLevelTest() : harness(1.0 / 60.0), engine(harness.engine) {}

    // Starts the level with `shop` as its shop data (a tower of 100 unless it says otherwise).
    // Unless the shop data has waves of its own, the level's first wave sends one enemy down a lane
    // it needs hours to walk and its second an hour later: the start gate may open (without a wave
    // the level would be won at once, and its saves cleared) and the first wave goes on for the
    // whole test. Unless `guided`, every tutorial is saved done first, so the level's guide stays
    // out of the way of the subject. `beforeStart` gets the spawned level before any of it runs.
    void StartLevel(nlohmann::json shop = nlohmann::json::object(), bool guided = false,
                    const std::function<void(Platform::SceneObject&)>& beforeStart = {}) {
        if (!shop.contains("combat")) shop["combat"] = {{"towerHealth", 100}};
        nlohmann::json config = {{"id", kLevelId}, {"startAmount", 0}};
        if (!shop.contains("waves")) {
            shop["waves"] = {{"inRowDelayRange", {3600, 3600}},
                             {"newRowDelayRange", {3600, 3600}},
                             {"enemies", {{{"id", "Walker"}, {"speed", 0.01}, {"poolSize", 2}}}}};
            shop["combat"]["rows"] = {{{"start", {0, 0, 100}}, {"end", {0, 0, 0}}}};
            config["waves"] = {{{"unitsData", {{{"character", "Walker"}, {"amount", 2}}}}}};
        }
        if (!guided) harness.CompleteTutorials();
        harness.Start(config, shop, beforeStart);
    }
    // Leaves the level at once, as the level change does.
    void LeaveLevel() { harness.Destroy(); }

    // A module of the running level; throws without one.
    template <class T>
    static T& Module() {
        T* m = CoreSdk::Core::Modules::Get<T>();
        if (!m) throw std::runtime_error("the level has no such module");
        return *m;
    }
    // The first `T` built into the level, switched on or not; throws without one.
    template <class T>
    T& InLevel() const {
        T* c = harness.level().GetComponentInChildren<T>(true);
        if (!c) throw std::runtime_error("the level holds no such component");
        return *c;
    }

    GameCore::Game::Scripts::Level::GameLevel& level() {
        return Module<GameCore::Game::Scripts::Level::GameLevel>();
    }
    CoreSdk::Core::Currencies::SoftCurrencyModel& soft() {
        return Module<CoreSdk::Core::Currencies::SoftCurrencyModel>();
    }
    CoreSdk::Core::Analytics::IAnalytics* analytics() {
        return CoreSdk::Core::Modules::Get<CoreSdk::Core::Analytics::IAnalytics>();
    }
    std::vector<std::string> checkpoints() { return engine.System<Platform::PublisherSdk>().checkpoints(); }
    std::string LevelFile(const std::string& name) const {
        return Marvek::Core::Utilities::SavePaths::GetLevelFile(kLevelId, name);
    }
    // What is on disk, not in the save library's copy, once pending writes are done.
    template <class T>
    T OnDisk(const std::string& key, const std::string& file, T fallback) {
        Platform::SaveFiles::Flush();
        return Platform::SaveFiles::LoadDirect<T>(key, fallback, file);
    }

    LevelHarness harness;
    Platform::Engine& engine;
};

}  // namespace LevelTesting

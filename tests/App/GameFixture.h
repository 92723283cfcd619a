#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Headless/HeadlessGame.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Saves/SaveFiles.h"

namespace AppTesting {

using GameCore::Game::Loading::LevelLoader;
using Headless::HeadlessGame;
using Headless::HeadlessGameOptions;
using Headless::LoadingStep;

// The game booted headless on a fresh data folder, with the game's own assets unless a test
// points the assets elsewhere.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (skipTutorials) CompleteTutorials(data.path());
    }

    // Every tutorial step and the end screen's tutorial saved done in `folder`, as after a first
    // playthrough: the level plays without spotlights, waits or held buttons.
    static void CompleteTutorials(const std::filesystem::path& folder) {
        Platform::SaveFiles::dataPath(folder);
        for (const char* id : {"BuyZone", "UpgradePoint", "Perks", "DrawTalent", "StartLevel"}) {
            Platform::SaveFiles::SaveDirect<bool>(
                std::string("Tutorial_") + id + "_completed", true,
                Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile());
        }
        Platform::SaveFiles::SaveDirect<bool>("DrawTalentsTutorial", true,
                                              Marvek::Core::Utilities::SavePaths::appDefaultFile());
        Platform::SaveFiles::dataPath({});
    }

    std::unique_ptr<HeadlessGame> MakeGame(const std::filesystem::path& dataFolder = {}) {
        HeadlessGameOptions options;
        options.dataFolder = dataFolder.empty() ? data.path() : dataFolder;
        return std::make_unique<HeadlessGame>(options);
    }
    std::unique_ptr<HeadlessGame> Booted(const std::filesystem::path& dataFolder = {}) {
        auto game = MakeGame(dataFolder);
        game->Boot();
        return game;
    }

    // No level change or loading runs.
    static bool Idle(HeadlessGame& game) {
        const LevelLoader* loader = game.levelLoader();
        const auto* screen = CoreSdk::Core::Scenes::SceneLoadManager::instance();
        return loader && !loader->isLoadingLevel() && !loader->isPreparing() && screen && !screen->isLoading;
    }
    static bool RunUntilIdle(HeadlessGame& game, int maxFrames = 600) {
        return game.engine().StepUntil([&game] { return Idle(game); }, maxFrames);
    }
    // A perk selection holds the battle until a card is picked (the waves give free ones): when
    // one is open, lets its reels stop and taps the first card offered. Answers whether it picked.
    static bool PickOfferedPerk(HeadlessGame& game) {
        using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
        auto* perks = CoreSdk::Core::Modules::Get<SelectUpgradePopUp>();
        if (!perks || perks->isHidden()) return false;
        auto& engine = game.engine();
        engine.StepSeconds(5.0);
        for (const auto& card : perks->upgradeViews()) {
            if (!card || !card->sceneObject().activeInHierarchy()) continue;
            auto& input = Platform::ScriptedInput::current();
            return input.TapUi(card->sceneObject()) && input.RunUntilIdle(engine) && perks->isHidden();
        }
        return false;
    }

    // Rolls the open selection again until a card offers the perk `id` (the shipped catalogue holds
    // more perks of a rarity than there are cards); the card, or null after 30 rolls.
    static CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectableUpgradeView* RollUntilOffered(
        HeadlessGame& game, CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp& popup,
        const std::string& id) {
        int ends = 0;
        auto counter = popup.onRotateEnd.On([&ends] { ++ends; });
        CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectableUpgradeView* found = nullptr;
        for (int attempt = 0; attempt < 30 && !found; ++attempt) {
            if (attempt > 0) popup.StartRotate();
            const int target = ends + 1;
            if (!game.engine().StepUntil([&ends, target] { return ends >= target; }, 600)) break;
            for (const auto& view : popup.upgradeViews()) {
                if (view && view->sceneObject().activeInHierarchy() && view->config() &&
                    view->config()->id == id)
                    found = view.get();
            }
        }
        popup.onRotateEnd.Off(counter);
        return found;
    }

    static std::vector<std::string> Captions(const std::vector<LoadingStep>& steps, std::size_t from = 0) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < steps.size(); ++i) out.push_back(steps[i].caption);
        return out;
    }

    // What is on disk once every pending write has reached it.
    bool OnDisk(const std::string& file) const {
        Platform::SaveFiles::Flush();
        return std::filesystem::exists(data.path() / file);
    }
    // A value on disk, read without any copy (also when no game runs).
    template <class T>
    T Disk(const std::string& key, const std::string& file, const T& missing) const {
        Platform::SaveFiles::Flush();
        Platform::SaveFiles::dataPath(data.path());
        T value = Platform::SaveFiles::LoadDirect<T>(key, missing, file);
        Platform::SaveFiles::dataPath({});
        return value;
    }
    template <class T>
    void WriteDisk(const std::string& key, const std::string& file, const T& value) const {
        Platform::SaveFiles::dataPath(data.path());
        Platform::SaveFiles::SaveDirect<T>(key, value, file);
        Platform::SaveFiles::dataPath({});
    }

    // Cleared (in a constructor) by the tests that play the tutorials.
    bool skipTutorials = true;
    TestSupport::TempDataFolder data;
};

}  // namespace AppTesting

// A level root prepared while another level runs (after a level end, or at any moment through the
// loader) must not read or keep any saved value before it starts: whatever the running level changes
// meanwhile is what the quit's flush leaves on disk and what the prepared level reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "App/GameFixture.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Saves/ISaveProperty.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "GameCore/Game/BuyObjects/Box/BuyBox.h"
#include "GameCore/Game/BuyObjects/Box/FirstShowBox.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/Scripts/Tutorial/DrawTalentStep.h"

using namespace AppTesting;
using CoreSdk::AutoBattlers::Talents::DrawTalentButton;
using CoreSdk::AutoBattlers::Talents::TalentsManager;
using Marvek::Core::Saves::ISaveProperty;
using Marvek::Core::Saves::SavesStorage;
using Platform::SceneObject;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBoxName = "BurgerBox";

class PreparedRootSavesTest : public GameTest {
protected:
    // The shipped assets, with a first-show box over the first level's burger producer.
    fs::path AssetsWithABox() {
        const fs::path assets = scratch.path() / "assets";
        fs::copy(SHOPLANES_ASSETS_DIR, assets, fs::copy_options::recursive);
        const fs::path shop = assets / "Shop" / "Level1.json";
        nlohmann::json level = nlohmann::json::parse(std::ifstream(shop));
        level["boxes"] = nlohmann::json::array({{{"name", kBoxName}, {"target", "Producer_Burger"}}});
        std::ofstream(shop, std::ios::trunc) << level.dump(2);
        return assets;
    }
    std::unique_ptr<HeadlessGame> BootedWith(const fs::path& assets) {
        HeadlessGameOptions options;
        options.dataFolder = data.path();
        options.assetsFolder = assets;
        auto game = std::make_unique<HeadlessGame>(options);
        game->Boot();
        return game;
    }
    // Prepares the next root beside the running level and waits until it is ready.
    static bool PrepareNext(HeadlessGame& game) {
        Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.f);
        return game.engine().StepUntil([&prepare] { return prepare.IsCompleted(); }, 300) &&
               game.levelLoader()->cashedLevelObject() != nullptr;
    }
    template <class T>
    static T* InLevel(HeadlessGame& game, bool inactive = true) {
        SceneObject* level = game.levelLoader()->currentLevelObject();
        return level ? level->GetComponentInChildren<T>(inactive) : nullptr;
    }

    TestSupport::TempDataFolder scratch;
};

TEST_F(PreparedRootSavesTest, PreparingARootBuildsNoSaveProperty) {
    auto game = BootedWith(AssetsWithABox());
    ASSERT_TRUE(RunUntilIdle(*game));
    game->engine().StepSeconds(3.0);  // the running level's own properties are all built by now
    const std::uint64_t built = ISaveProperty::built();
    const std::size_t registered = SavesStorage::count();
    ASSERT_TRUE(PrepareNext(*game));
    EXPECT_EQ(ISaveProperty::built(), built) << "the prepared root built save properties";
    EXPECT_EQ(SavesStorage::count(), registered);
}

// Every kind of saved value, changed after the next root was prepared: the quit's flush keeps the
// change, and the prepared level, once started, plays with it.
TEST_F(PreparedRootSavesTest, ValuesChangedAfterThePreparationSurviveTheQuitAndReachTheNextLevel) {
    auto game = BootedWith(AssetsWithABox());
    ASSERT_TRUE(RunUntilIdle(*game));
    ASSERT_TRUE(PrepareNext(*game));  // the same level again: nothing was decided yet

    auto* draw = CoreSdk::Core::Modules::Get<DrawTalentButton>();
    auto* talents = CoreSdk::Core::Modules::Get<TalentsManager>();
    auto* hard = CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::HardCurrencyModel>();
    auto* zone = InLevel<Game::BuyObjects::BuyZone>(*game);
    auto* box = InLevel<Game::BuyObjects::Box::BuyBox>(*game, false);
    auto* step = InLevel<GameCore::Game::Scripts::Tutorial::DrawTalentStep>(*game);
    ASSERT_TRUE(draw && talents && hard && zone && box && step);

    hard->Earn(20.f);
    const float firstPrice = draw->GetPrice();
    ASSERT_NE(draw->Draw(), nullptr);
    const float nextPrice = draw->GetPrice();
    ASSERT_GT(nextPrice, firstPrice) << "the shipped prices rise";
    game->softCurrency()->Earn(static_cast<float>(zone->price()));
    zone->Buy();
    ASSERT_TRUE(zone->completed());
    box->button()->onClick.Dispatch();
    step->completed(true);
    const std::string zoneId = zone->config()->id;
    const float soft = game->softCurrency()->amount();

    game->Quit();
    EXPECT_EQ(Disk<int>("Draws_Count", "Saves/Game/Default.save", 0), 1);
    int copies = 0;
    for (const auto& model : talents->models())
        copies += Disk<int>(model->id(), "Saves/Game/Talents.save", 0);
    EXPECT_EQ(copies, 1);
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", "Saves/CrossLevel/Currencies.save", -1.f),
                    20.f - firstPrice);
    EXPECT_FLOAT_EQ(Disk<float>("SoftCurrencyAmount", "Saves/CrossLevel/Currencies.save", -1.f), soft);
    EXPECT_TRUE(Disk<bool>(zoneId, "Saves/Level1/BuyZones.save", false));
    EXPECT_TRUE(Disk<bool>(kBoxName, "Saves/Level1/FirstShowBoxes.save", false));
    EXPECT_TRUE(Disk<bool>("Tutorial_DrawTalent_completed", "Saves/CrossLevel/Default.save", false));

    // The prepared root starts: it reads the values of now, not those of its preparation.
    LevelLoader::NextLevel().Forget();
    ASSERT_TRUE(RunUntilIdle(*game, 1200));
    auto* nextDraw = CoreSdk::Core::Modules::Get<DrawTalentButton>();
    ASSERT_TRUE(nextDraw && nextDraw != draw);
    EXPECT_FLOAT_EQ(nextDraw->GetPrice(), nextPrice);
    EXPECT_FLOAT_EQ(CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::HardCurrencyModel>()->amount(),
                    20.f - firstPrice);
    int nextCopies = 0;
    for (const auto& model : CoreSdk::Core::Modules::Get<TalentsManager>()->models())
        nextCopies += model->count();
    EXPECT_EQ(nextCopies, 1);
    auto* nextStep = InLevel<GameCore::Game::Scripts::Tutorial::DrawTalentStep>(*game);
    ASSERT_TRUE(nextStep && nextStep != step);
    EXPECT_TRUE(nextStep->completed());
    auto* nextZone = InLevel<Game::BuyObjects::BuyZone>(*game);
    ASSERT_NE(nextZone, nullptr);
    EXPECT_TRUE(nextZone->completed());
    auto* nextBox = InLevel<Game::BuyObjects::Box::FirstShowBox>(*game);
    ASSERT_NE(nextBox, nullptr);
    EXPECT_TRUE(nextBox->showed());
    EXPECT_TRUE(nextBox->_gameObject->activeSelf()) << "seen once: shown without a box";
    EXPECT_EQ(InLevel<Game::BuyObjects::Box::BuyBox>(*game, false), nullptr) << "no box thrown";
}

// The quit's flush writes every value that was read, not only those that were set: a level left
// untouched still leaves each of its values on disk.
TEST_F(PreparedRootSavesTest, TheQuitWritesEveryValueTheLevelRead) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    game->engine().StepSeconds(1.0);
    game->Quit();
    struct Case {
        std::string key, file;
    };
    for (const Case& c : {
             Case{"Zone_Soda", "Saves/Level1/BuyZones.save"},
             Case{"Burger_upgradeLevel", "Saves/Level1/ProducersUpgrade.save"},
             Case{"Damage", "Saves/Level1/TowerDamage"},
             Case{"Perks", "Saves/Level1/Perks.save"},
             Case{"Renovate_Level_Burger", "Saves/Level1/Renovate"},
             Case{"Renovate_Level", "Saves/CrossLevel/Default.save"},
         }) {
        Platform::SaveFiles::Flush();
        Platform::SaveFiles::dataPath(data.path());
        EXPECT_TRUE(Platform::SaveFiles::HasKeyDirect(c.key, c.file)) << c.key << " in " << c.file;
        Platform::SaveFiles::dataPath({});
    }
}

}  // namespace

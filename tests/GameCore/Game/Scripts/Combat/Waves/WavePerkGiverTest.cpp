#include <string>
#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/PerksBuilder.h"
#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"
#include "GameCore/Game/Loading/Levels/WavePerksBuilder.h"
#include "GameCore/Game/Perks/PerkExecutors.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkGiver.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkProgressSlider.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/UI/Label.h"
#include "WaveLevelTest.h"

namespace WaveTesting {
namespace {

using Combat::Waves::WavePerkGiver;
using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;

// The waves' level with the wave perks part, a perk popup and, as the level data says, the
// costs [2, 3]. Waves are started by the driver's own hand-over call, without waiting for kills.
class WavePerkGiverTest : public WaveLevelTest {
protected:
    void SetUp() override {
        WaveLevelTest::SetUp();
        harness.ShippedAssets();
        levelData["wavePerks"] = {{"levelCost", {2, 3}}};
    }

    void BuildLevel() {
        Build(Waves(std::vector<int>(12, 1)));
        if (HasFatalFailure()) return;
        giver = level->GetComponentInChildren<WavePerkGiver>(true);
        popup = level->GetComponentInChildren<SelectUpgradePopUp>(true);
        ASSERT_TRUE(giver && popup);
        ASSERT_TRUE(giver->waveStarter && giver->gameLevel && giver->perksPopup);
        engine.StepSeconds(2.1);  // the driver replays the saved wave: that start never counts
        ASSERT_FLOAT_EQ(giver->progress(), 0.f);
        popup->showStarted.On(*popup, [this] { ++opened; });
    }

    // Starts the next wave; answers whether the perk popup opened at it.
    bool NextWave() {
        const int before = opened;
        starter->StartNextWave();
        engine.Step();
        return opened > before;
    }
    void ClosePopup() {
        popup->Hide();
        engine.StepSeconds(1.0);
        ASSERT_TRUE(popup->isHidden());
    }
    int savedIndex() {
        Platform::SaveFiles::Flush();
        return Platform::SaveFiles::LoadDirect<int>(WavePerkGiver::kIndexKey, -1, kLevelId);
    }

    WavePerkGiver* giver = nullptr;
    SelectUpgradePopUp* popup = nullptr;
    int opened = 0;
};

// [2, 3]: the first perk at the second counted wave, then every third; the index is saved in a
// file named by the level id and survives the level reload, which deletes the level's saves.
TEST_F(WavePerkGiverTest, GivesAPerkEveryFewWavesAtAGrowingCostThatSurvivesAReload) {
    BuildLevel();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> openedAt;
    for (int wave = 1; wave <= 8; ++wave) {
        if (NextWave()) {
            openedAt.push_back(wave);
            ClosePopup();
        }
    }
    EXPECT_EQ(openedAt, (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(savedIndex(), 3);
    EXPECT_EQ(giver->cost(), 3) << "the last entry repeats";

    TearDownLevel();
    BuildLevel();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(giver->indexSave().value(), 3);
    std::vector<int> afterReload;
    for (int wave = 1; wave <= 3; ++wave) {
        if (NextWave()) afterReload.push_back(wave);
    }
    EXPECT_EQ(afterReload, (std::vector<int>{3}));
}

// A show the popup refuses gives nothing and costs nothing: the perk stays due and opens at the
// next new wave that the popup accepts.
TEST_F(WavePerkGiverTest, ARefusedShowKeepsThePerkDueForTheNextWave) {
    BuildLevel();
    ASSERT_FALSE(HasFatalFailure());
    auto* storage = CoreSdk::Core::Modules::Get<Marvek::Core::UI::Popups::PopupStorage>();
    ASSERT_TRUE(storage);
    Platform::Object tutorial;
    storage->showBlocker.Add(tutorial);  // a tutorial's hold
    EXPECT_FALSE(NextWave());
    EXPECT_FALSE(NextWave());
    EXPECT_EQ(savedIndex(), -1) << "nothing given, nothing saved";
    EXPECT_FLOAT_EQ(giver->progress(), 1.f);
    EXPECT_FALSE(NextWave()) << "still held";
    storage->showBlocker.Remove(tutorial);
    EXPECT_TRUE(NextWave());
    EXPECT_EQ(savedIndex(), 1);
    EXPECT_FLOAT_EQ(giver->progress(), 0.f);

    // The popup still open from that perk refuses the next one (cost 3) until it is closed.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(NextWave());
    EXPECT_EQ(savedIndex(), 1);
    ClosePopup();
    EXPECT_TRUE(NextWave());
    EXPECT_EQ(savedIndex(), 2);
}

// The slider fills with counted waves and with the wave in play, in floating point, and shows
// the next perk's level.
TEST_F(WavePerkGiverTest, TheSliderFollowsCountedWavesAndTheWaveInPlay) {
    BuildLevel();
    ASSERT_FALSE(HasFatalFailure());
    auto* view = level->GetComponentInChildren<Combat::Waves::WavePerkProgressSlider>(true);
    ASSERT_TRUE(view && view->_slider && view->_levelLabel);
    EXPECT_EQ(view->_levelLabel->text(), "Lvl 1");

    ASSERT_FALSE(NextWave());
    EXPECT_FLOAT_EQ(giver->progress(), 0.5f);
    EXPECT_FLOAT_EQ(view->_slider->value(), 0.5f);
    starter->onWaveProgressChange.Dispatch(0.5f);
    EXPECT_FLOAT_EQ(view->_slider->value(), 0.75f);
    starter->onWaveProgressChange.Dispatch(7.f);
    EXPECT_FLOAT_EQ(view->_slider->value(), 1.f) << "the wave's share is clamped";

    ASSERT_TRUE(NextWave());
    EXPECT_FLOAT_EQ(view->_slider->value(), 0.f);
    EXPECT_EQ(view->_levelLabel->text(), "Lvl 2");
    starter->onWaveProgressChange.Dispatch(0.5f);
    EXPECT_NEAR(view->_slider->value(), 1.f / 6.f, 1e-6f);
}

TEST(WavePerkGiverFileTest, TheIndexFileIsTheBareLevelIdUnlessThatNamesSomethingElse) {
    struct Case {
        std::string id, path;
    };
    for (const Case& c : std::vector<Case>{{"Level1", "Level1"},
                                           {"", ""},
                                           {"../Level1", ""},
                                           {"a/b", ""},
                                           {"Saves", ""},
                                           {"saves", ""},
                                           {"data.lock", ""},
                                           {"Game", ""}}) {
        EXPECT_EQ(WavePerkGiver::IndexFilePath(c.id), c.path) << c.id;
    }
}

// Every shipped level gives wave perks (registering runs the level data rules).
TEST(WavePerkDataTest, EveryShippedLevelHasAGiverWithItsCosts) {
    Platform::Assets::root(SHOPLANES_ASSETS_DIR);
    Platform::Engine engine;
    GameCore::Game::Loading::GameContent::Register(engine);
    for (const auto& config : GameCore::Game::Loading::GameContent::LoadLevelConfigs()) {
        SCOPED_TRACE(config->id);
        SceneObject* level = engine.templates().Get(config->levelTemplate.name());
        ASSERT_NE(level, nullptr);
        const auto* giver = level->GetComponentInChildren<WavePerkGiver>(true);
        ASSERT_NE(giver, nullptr);
        EXPECT_FALSE(giver->_levelCost.empty());
    }
}

}  // namespace
}  // namespace WaveTesting

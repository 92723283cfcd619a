#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Support/SelectionSupport.h"
#include "../../Support/ShopFixture.h"
#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Modules/Installers.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/UI/Popups/DefaultPopup.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "CoreSdk/Core/Utilities/WorldButtonsContainer.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/Loading/Levels/TutorialBuilder.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "GameCore/Game/Scripts/Tutorial/BuyZoneStep.h"
#include "GameCore/Game/Scripts/Tutorial/DrawTalentStep.h"
#include "GameCore/Game/Scripts/Tutorial/LevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/PerksTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/StartLevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/TalentsTutorial.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"

namespace {

using namespace GameCore::Game::Scripts::Tutorial;
using Marvek::Core::UI::Popups::PopupStorage;
using Platform::Ref;
using Platform::SceneObject;

// A step the test completes by hand; `learnt` stands for the game state showing the lesson.
class ManualStep : public TutorialStep {
    PLATFORM_OBJECT(ManualStep, TutorialStep)
    bool learnt = false;
    bool IsCompleted() override { return learnt; }
};

class TutorialInstaller : public CoreSdk::Core::Modules::SceneModulesInstaller {
    PLATFORM_OBJECT(TutorialInstaller, CoreSdk::Core::Modules::SceneModulesInstaller)
    std::vector<CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>> GetModules()
        override {
        using Info = CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>;
        return {Info(std::make_shared<PopupStorage>()),
                Info(std::make_shared<CoreSdk::Core::Pause::PauseManager>())};
    }
};

// The level's storage and pause manager (a container of their own), a main camera over the
// world origin and the spotlight on a screen canvas.
class TutorialTest : public ShopTest::ShopFixture {
protected:
    TutorialTest() {
        SceneObject& modules = SceneObject::Create("modules");
        auto& container = modules.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
        container._autoRun = false;
        container._scope = {Ref(&modules.transform())};
        modules.AddComponent<TutorialInstaller>();
        ShopTest::AddPerkCatalogue(modules);
        container.Run();

        auto& cam = SceneObject::Create("camera");
        cam.transform().position({0.f, 0.f, -10.f});
        camera = &cam.AddComponent<Platform::Camera>();
        camera->isMain(true);
        canvas = &SceneObject::Create("canvas", nullptr, true);
        canvas->AddComponent<Platform::Canvas>();
        mask = &GameCore::Game::Loading::Levels::BuildTutorialMask(*canvas);
        engine.Step();
    }

    PopupStorage& storage() { return *CoreSdk::Core::Modules::Get<PopupStorage>(); }
    bool paused() { return CoreSdk::Core::Modules::Get<CoreSdk::Core::Pause::PauseManager>()->isPaused(); }

    template <class T>
    T& Step(SceneObject& runner, const std::string& id) {
        auto& step = SceneObject::CreateChild(runner, id + "Step").AddComponent<T>();
        step._id = id;
        step.analytics = Ref(analytics());
        step.level = Ref(level);
        step.popupStorage = Ref(&storage());
        step.tutorialMask = Ref(mask);
        return step;
    }
    bool Saved(const std::string& id) {
        return OnDisk<bool>(TutorialStep::CompletedKey(id),
                            Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(), false);
    }
    std::vector<std::string> TutorialCheckpoints() {
        std::vector<std::string> out;
        for (const std::string& c : checkpoints())
            if (c.rfind("Tutorial_", 0) == 0) out.push_back(c);
        return out;
    }
    // Where the spotlight's hole has settled, in screen pixels.
    glm::vec2 Hole() {
        engine.StepSeconds(1.0);
        const glm::vec3 p = mask->_mask->rectTransform()->position();
        return {p.x, p.y};
    }
    bool SpotlightShown() {
        engine.StepSeconds(1.0);
        return mask->_mask->sceneObject().activeSelf() && mask->_mask->canvasGroup()->alpha() > 0.5f;
    }
    void ExpectHoleOnWorld(const Platform::Transform& target, const char* what) {
        const glm::vec3 screen = camera->WorldToScreenPoint(target.position());
        const glm::vec2 hole = Hole();
        EXPECT_NEAR(hole.x, screen.x, 1.f) << what;
        EXPECT_NEAR(hole.y, screen.y, 1.f) << what;
    }

    Platform::Camera* camera = nullptr;
    SceneObject* canvas = nullptr;
    Marvek::Core::UI::TutorialMask::TutorialMask* mask = nullptr;
};

TEST_F(TutorialTest, TheRunnerPlaysPendingStepsInTreeOrderAndSavesEachWithItsCheckpoints) {
    SceneObject& root = SceneObject::Create("tutorial");
    auto& runner = root.AddComponent<LevelTutorial>();
    ManualStep& learnt = Step<ManualStep>(root, "Learnt");
    learnt.learnt = true;
    ManualStep& first = Step<ManualStep>(root, "First");
    ManualStep& off = Step<ManualStep>(root, "Off");
    off.sceneObject().SetActive(false);
    ManualStep& second = Step<ManualStep>(root, "Second");

    runner.Run();
    EXPECT_FALSE(learnt.launched()) << "a lesson the game already shows is skipped silently";
    EXPECT_TRUE(first.launched());
    EXPECT_FALSE(Saved("First"));
    first.Complete();
    EXPECT_TRUE(Saved("First"));
    EXPECT_TRUE(second.launched()) << "the next one starts inside the completion";
    second.Complete();
    EXPECT_FALSE(runner.running());
    EXPECT_FALSE(off.launched()) << "switched off at first use: not a step of this runner";
    EXPECT_EQ(TutorialCheckpoints(),
              (std::vector<std::string>{"Tutorial_First_Start", "Tutorial_First_Complete",
                                        "Tutorial_Second_Start", "Tutorial_Second_Complete"}));

    // A new run (the next level) finds both saved and does nothing.
    SceneObject& again = SceneObject::Create("again");
    auto& next = again.AddComponent<LevelTutorial>();
    ManualStep& firstAgain = Step<ManualStep>(again, "First");
    Step<ManualStep>(again, "Second");
    next.Run();
    EXPECT_FALSE(firstAgain.launched());
    EXPECT_FALSE(next.running());
}

TEST_F(TutorialTest, TheLevelTutorialHoldsAShutStartGateUntilItsLastStepAndHidesThePerksButton) {
    // No producers yet: the gate is shut by itself, and the tutorial holds it too.
    auto& starter =
        SceneObject::Create("starter").AddComponent<GameCore::Game::Scripts::Level::LevelStarter>();
    auto& perks = SceneObject::Create("perks").AddComponent<Game::Boosters::PerksButton>();
    SceneObject& root = SceneObject::Create("tutorial");
    auto& tutorial = root.AddComponent<LevelTutorial>();
    tutorial._startDelay = 2.f;
    tutorial.levelStarter = Ref(&starter);
    tutorial.perksButton = Ref(&perks);
    ManualStep& step = Step<ManualStep>(root, "Only");
    engine.Step();  // the deferred start schedules the run

    engine.StepSeconds(1.5);
    EXPECT_FALSE(step.launched()) << "waits its start delay";
    engine.StepSeconds(1.0);
    ASSERT_TRUE(step.launched());
    EXPECT_TRUE(starter.startBlocker.Contains(tutorial));
    EXPECT_FALSE(perks.sceneObject().activeSelf());
    step.Complete();
    EXPECT_FALSE(starter.startBlocker.isBlocked());
    EXPECT_FALSE(perks.sceneObject().activeSelf()) << "only the perks step brings the button back";
}

TEST_F(TutorialTest, ALevelTutorialWithEveryStepDoneNeverHoldsTheGate) {
    auto& starter =
        SceneObject::Create("starter").AddComponent<GameCore::Game::Scripts::Level::LevelStarter>();
    SceneObject& root = SceneObject::Create("tutorial");
    auto& tutorial = root.AddComponent<LevelTutorial>();
    tutorial._startDelay = 0.5f;
    tutorial.levelStarter = Ref(&starter);
    int blocks = 0;
    starter.startBlocker.onBlock.On([&blocks] { ++blocks; });
    Step<ManualStep>(root, "Done").completed(true);
    engine.StepSeconds(1.0);
    EXPECT_EQ(blocks, 0);
    EXPECT_FALSE(tutorial.running());
    EXPECT_TRUE(TutorialCheckpoints().empty());
}

// A buy zone with its world popup and the box thrower, as the shop builds them.
class BuyZoneStepTest : public TutorialTest {
protected:
    BuyZoneStepTest() {
        engine.templates().Register("Box", [](SceneObject& o) {
            o.AddComponent<Game::BuyObjects::Box::BuyBox>();
            o.AddComponent<ShopTest::TestButton>();
        });
        thrower = &SceneObject::Create("thrower").AddComponent<Game::BuyObjects::Box::BoxThrower>();
        thrower->_boxPool._itemTemplate =
            Ref(engine.templates().Get("Box")->GetComponent<Game::BuyObjects::Box::BuyBox>());
        thrower->Initialize();
        thrower->onThrow.On(
            [this](std::shared_ptr<Game::BuyObjects::Box::BoxData> d) { thrown.push_back(d); });

        auto config = std::make_shared<Game::BuyObjects::BuyZoneConfig>();
        config->id = "Zone_A";
        config->name = "Kitchen";
        config->price = 50;
        SceneObject& o = SceneObject::Create("zone");
        o.transform().position({2.f, 0.f, 0.f});
        zone = &o.AddComponent<Game::BuyObjects::BuyZone>();
        zone->_config = config;
        zone->_gameObjects.emplace_back(&SceneObject::Create("kitchen"));
        zone->analytics = Ref(analytics());
        zone->level = Ref(level);
        zone->currencyModel = Ref(&soft);
        zone->boxThrower = Ref(thrower);
        zone->Initialize();

        SceneObject& p = SceneObject::CreateChild(o, "popup", true);
        p.AddComponent<Platform::Canvas>().renderMode(Platform::RenderMode::WorldSpace);
        popup = &p.AddComponent<Game::BuyObjects::BuyZonePopup>();
        popup->_world = true;
        popup->_content = Ref(&SceneObject::CreateChild(p, "content", true));
        SceneObject& unlock = SceneObject::CreateChild(*popup->_content, "unlock", true);
        unlock.transform().position({2.f, 1.f, 0.f});
        unlock.AddComponent<Platform::Button>();
        popup->_unlockButton = Ref(&unlock.AddComponent<CoreSdk::Core::Utilities::UiButton>());
        popup->zone = Ref(zone);
        popup->popupStorage = Ref(&storage());
        popup->Initialize();
        zone->popup = Ref(popup);

        other = &SceneObject::Create("other").AddComponent<Marvek::Core::UI::Popups::DefaultPopup>();
        other->popupStorage = Ref(&storage());
        other->Initialize();

        SceneObject& root = SceneObject::Create("tutorial");
        runner = &root.AddComponent<LevelTutorial>();
        step = &Step<BuyZoneStep>(root, "BuyZone");
        step->_buyZone = Ref(zone);
        step->thrower = Ref(thrower);
        step->_zoneMask = MaskData({0.f, 0.f}, 300.f);
        engine.Step();
    }

    Game::BuyObjects::Box::BoxThrower* thrower = nullptr;
    Game::BuyObjects::BuyZone* zone = nullptr;
    Game::BuyObjects::BuyZonePopup* popup = nullptr;
    Marvek::Core::UI::Popups::DefaultPopup* other = nullptr;
    LevelTutorial* runner = nullptr;
    BuyZoneStep* step = nullptr;
    std::vector<std::shared_ptr<Game::BuyObjects::Box::BoxData>> thrown;
};

TEST_F(BuyZoneStepTest, PointsAtTheZoneThenItsUnlockButtonAndCompletesWhenTheBoxIsOpened) {
    soft.amount(80.f);
    runner->Run();
    ASSERT_TRUE(step->launched());
    ExpectHoleOnWorld(zone->transform(), "first on the zone");
    other->Show();
    EXPECT_TRUE(other->isHidden()) << "only the zone's popup may show meanwhile";

    popup->Show();
    ExpectHoleOnWorld(popup->_unlockButton->transform(), "then on the unlock button");
    popup->Hide();
    EXPECT_FALSE(popup->isHidden()) << "held open while the step runs";
    other->Show();
    EXPECT_FALSE(other->isHidden()) << "the wait ended when the zone's popup showed";
    other->Hide();

    zone->Buy();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_FALSE(Saved("BuyZone")) << "the box is still closed";
    thrown[0]->box->button()->onClick.Dispatch();
    EXPECT_TRUE(Saved("BuyZone"));
    EXPECT_TRUE(popup->isHidden());
    EXPECT_FALSE(SpotlightShown());
    EXPECT_EQ(TutorialCheckpoints(),
              (std::vector<std::string>{"Tutorial_BuyZone_Start", "Tutorial_BuyZone_Complete"}));
}

TEST_F(BuyZoneStepTest, AZoneBoughtBeforeTheStepComesIsSkippedWithoutCheckpoints) {
    soft.amount(80.f);
    zone->Buy();
    runner->Run();
    EXPECT_FALSE(step->launched());
    EXPECT_FALSE(storage().showBlocker.isBlocked());
    EXPECT_TRUE(TutorialCheckpoints().empty());
}

// The perks button beside the perk selection and another screen popup.
class PerksTutorialTest : public TutorialTest {
protected:
    PerksTutorialTest() {
        selection = &ShopTest::MakeSelection(storage());
        other = &SceneObject::Create("other").AddComponent<Marvek::Core::UI::Popups::DefaultPopup>();
        other->popupStorage = Ref(&storage());
        other->Initialize();

        SceneObject& b = SceneObject::CreateChild(*canvas, "perks", true);
        b.rectTransform()->anchoredPosition({-300.f, -700.f});
        clicker = &b.AddComponent<ShopTest::TestButton>();
        auto& presenter = b.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
        perks = &b.AddComponent<Game::Boosters::PerksButton>();
        perks->_view = Ref(&presenter);
        perks->softCurrencyModel = Ref(&soft);
        perks->level = Ref(level);
        perks->popupStorage = Ref(&storage());
        b.SetActive(false);  // as the level tutorial leaves it

        buttons =
            &SceneObject::Create("buttons").AddComponent<CoreSdk::Core::Utilities::WorldButtonsContainer>();
        SceneObject& root = SceneObject::Create("tutorial");
        runner = &root.AddComponent<LevelTutorial>();
        step = &Step<PerksTutorial>(root, "Perks");
        step->perksButton = Ref(perks);
        step->currencyModel = Ref(&soft);
        step->buttonsContainer = Ref(buttons);
        engine.Step();
    }

    CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp* selection = nullptr;
    Marvek::Core::UI::Popups::DefaultPopup* other = nullptr;
    ShopTest::TestButton* clicker = nullptr;
    Game::Boosters::PerksButton* perks = nullptr;
    CoreSdk::Core::Utilities::WorldButtonsContainer* buttons = nullptr;
    LevelTutorial* runner = nullptr;
    PerksTutorial* step = nullptr;
};

TEST_F(PerksTutorialTest, OffersOneFreeSelectionWithTheGamePausedAndCompletesWhenItIsTaken) {
    soft.amount(500.f);
    other->Show();
    runner->Run();
    EXPECT_TRUE(other->isHidden()) << "every other screen popup is put away";
    EXPECT_TRUE(paused());
    EXPECT_TRUE(perks->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(perks->price(), 0.f);
    const glm::vec2 hole = Hole();
    EXPECT_NEAR(hole.x, perks->transform().position().x, 1.f) << "the spotlight is on the perks button";
    EXPECT_NEAR(hole.y, perks->transform().position().y, 1.f);

    clicker->onClick.Dispatch();
    EXPECT_FLOAT_EQ(soft.amount(), 500.f) << "free";
    EXPECT_FALSE(selection->isHidden());
    EXPECT_TRUE(Saved("Perks"));
    EXPECT_FALSE(paused());
    EXPECT_FALSE(SpotlightShown());
}

TEST_F(PerksTutorialTest, WaitsForAnOpenSelectionToCloseBeforeItsOffer) {
    selection->Show();
    runner->Run();
    EXPECT_FALSE(selection->isHidden()) << "a selection in progress stays";
    EXPECT_FALSE(perks->sceneObject().activeSelf());
    selection->Hide();
    engine.StepSeconds(0.5);
    EXPECT_TRUE(perks->sceneObject().activeSelf());
    EXPECT_TRUE(paused());
}

// The end screen's tutorial with the reload button it holds.
class TalentsTutorialTest : public TutorialTest {
protected:
    TalentsTutorialTest() {
        reload =
            &SceneObject::Create("reload").AddComponent<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
        SceneObject& root = SceneObject::Create("talentsTutorial");
        tutorial = &root.AddComponent<TalentsTutorial>();
        tutorial->reloadLevelButton = Ref(reload);
        draw = &Step<DrawTalentStep>(root, "DrawTalent");
        drawButton =
            &SceneObject::Create("draw").AddComponent<CoreSdk::AutoBattlers::Talents::DrawTalentButton>();
        draw->perksButton = Ref(drawButton);
        engine.Step();
    }

    GameCore::Game::Scripts::Misc::ReloadLevelButton* reload = nullptr;
    TalentsTutorial* tutorial = nullptr;
    DrawTalentStep* draw = nullptr;
    CoreSdk::AutoBattlers::Talents::DrawTalentButton* drawButton = nullptr;
};

TEST_F(TalentsTutorialTest, ADrawOutOfReachGivesTheReloadButtonBackAndSavesNothing) {
    // Without the end screen's reward the hold is given back at once.
    EXPECT_FALSE(reload->blocker.isBlocked());
    reload->blocker.Add(*tutorial);
    tutorial->Run();  // no hard currency: the draw cannot be paid
    EXPECT_FALSE(draw->launched());
    EXPECT_FALSE(reload->blocker.isBlocked());
    EXPECT_FALSE(tutorial->completed());
    EXPECT_FALSE(Saved("DrawTalent"));
}

TEST_F(TalentsTutorialTest, WithNothingPendingTheReloadButtonIsFreeAgain) {
    draw->completed(true);
    reload->blocker.Add(*tutorial);
    tutorial->Run();
    EXPECT_FALSE(reload->blocker.isBlocked());
    EXPECT_FALSE(tutorial->completed()) << "nothing was completed here";
}

// A talent that does nothing when applied.
class QuietExecutor : public CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor {
    PLATFORM_OBJECT(QuietExecutor, CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor)
    void Execute(const Platform::Object&) override {}
    std::vector<FloatModifier> GetModifiers() const override { return {}; }
    void Read(const nlohmann::json&) override {}
};

// The end screen: the menu with the level and talents tabs, the draw button over one talent, its
// popup, the reload button and the reward that starts the tutorial.
class TalentsFlowTest : public TutorialTest {
protected:
    TalentsFlowTest() {
        using namespace CoreSdk::AutoBattlers;
        SelectUpgrade::UpgradeExecutorKinds::Register<QuietExecutor>();
        auto group = std::make_shared<SelectUpgrade::Configs::SelectableUpgradeConfigsGroup>(
            Platform::Assets::Parse<SelectUpgrade::Configs::SelectableUpgradeConfigsGroup>(
                R"({"items": [{"id": "Speed", "rarity": "Epic", "description": "{value}",
                               "executor": {"type": "QuietExecutor"}}]})",
                "talents"));
        auto& manager = SceneObject::Create("talents").AddComponent<Talents::TalentsManager>();
        manager._collection = group;
        manager.Initialize();
        auto& drawer = SceneObject::Create("drawer").AddComponent<Talents::TalentDrawer>();
        drawer._dropChances = std::make_shared<SelectUpgrade::Settings::UpgradeDropChances>(
            Platform::Assets::Parse<SelectUpgrade::Settings::UpgradeDropChances>(
                R"({"_chances": [{"rarity": "Epic", "chance": 0.1}, {"rarity": "Rare", "chance": 0.3},
                                 {"rarity": "Fine", "chance": 0.6}]})",
                "chances"));
        drawer.upgradeManager = Ref(&manager);
        SceneObject& d = SceneObject::CreateChild(*canvas, "draw", true);
        d.rectTransform()->anchoredPosition({0.f, -300.f});
        d.AddComponent<Platform::Button>();
        drawButton = &d.AddComponent<Talents::DrawTalentButton>();
        drawButton->_prices = {5.f};
        drawButton->_drawer = Ref(&drawer);
        drawButton->currencyModel = Ref(&hard);
        drawButton->upgradeManager = Ref(&manager);

        drawPopup = &SceneObject::Create("drawPopup").AddComponent<Talents::TalentCardDrawPopup>();
        drawPopup->popupStorage = Ref(&storage());
        drawPopup->Initialize();

        SceneObject& bar = SceneObject::CreateChild(*canvas, "bar", true);
        selector = &bar.AddComponent<Menu::MenuUiSelector>();
        levelTab = &Tab(bar, "level", {-300.f, -800.f});
        levelTab->_selectByDefault = true;
        talentsTab = &Tab(bar, "talents", {300.f, -800.f});
        selector->_tabs = {Ref(levelTab), Ref(talentsTab)};

        SceneObject& r = SceneObject::CreateChild(*canvas, "reload", true);
        r.rectTransform()->anchoredPosition({0.f, -600.f});
        reload = &r.AddComponent<GameCore::Game::Scripts::Misc::ReloadLevelButton>();

        SceneObject& end = SceneObject::Create("end");
        auto& complete = end.AddComponent<::Game::Level::LevelCompletePopup>();
        reward = &end.AddComponent<::Game::Level::Fx::LevelRewardView>();
        complete._rewardView = Ref(reward);

        SceneObject& root = SceneObject::Create("talentsTutorial");
        tutorial = &root.AddComponent<TalentsTutorial>();
        tutorial->completePopup = Ref(&complete);
        tutorial->reloadLevelButton = Ref(reload);
        drawStep = &Step<DrawTalentStep>(root, "DrawTalent");
        drawStep->_targetTab = Ref(talentsTab);
        drawStep->_selector = Ref(selector);
        drawStep->perksButton = Ref(drawButton);
        startStep = &Step<StartLevelTutorial>(root, "StartLevel");
        startStep->_targetTab = Ref(levelTab);
        startStep->_selector = Ref(selector);
        startStep->_drawStep = Ref<TutorialStep>(drawStep);
        startStep->perksButton = Ref(reload);
        engine.StepFrames(2);
    }

    CoreSdk::AutoBattlers::Menu::MenuSelectorTab& Tab(SceneObject& bar, const std::string& title,
                                                      glm::vec2 at) {
        SceneObject& o = SceneObject::CreateChild(bar, title, true);
        o.rectTransform()->anchoredPosition(at);
        auto& tab = o.AddComponent<CoreSdk::AutoBattlers::Menu::MenuSelectorTab>();
        tab._title = title;
        return tab;
    }
    // The draw button's click: the draw, then its popup.
    void DrawClick() {
        ASSERT_NE(drawButton->Draw(), nullptr);
        drawPopup->Show();
    }
    // The menu steps point after 1 s of their own.
    void ExpectHoleOn(const Platform::Transform& target, const char* what) {
        engine.StepSeconds(1.0);
        const glm::vec2 hole = Hole();
        EXPECT_NEAR(hole.x, target.position().x, 1.f) << what;
        EXPECT_NEAR(hole.y, target.position().y, 1.f) << what;
    }

    CoreSdk::Core::Currencies::HardCurrencyModel hard;
    CoreSdk::AutoBattlers::Talents::DrawTalentButton* drawButton = nullptr;
    CoreSdk::AutoBattlers::Talents::TalentCardDrawPopup* drawPopup = nullptr;
    CoreSdk::AutoBattlers::Menu::MenuUiSelector* selector = nullptr;
    CoreSdk::AutoBattlers::Menu::MenuSelectorTab* levelTab = nullptr;
    CoreSdk::AutoBattlers::Menu::MenuSelectorTab* talentsTab = nullptr;
    GameCore::Game::Scripts::Misc::ReloadLevelButton* reload = nullptr;
    ::Game::Level::Fx::LevelRewardView* reward = nullptr;
    TalentsTutorial* tutorial = nullptr;
    DrawTalentStep* drawStep = nullptr;
    StartLevelTutorial* startStep = nullptr;
};

TEST_F(TalentsFlowTest, AfterTheFirstRewardItShowsTheDrawAndTheWayBackIntoTheLevel) {
    hard.SetNewAmount(5.f);
    EXPECT_TRUE(reload->blocker.Contains(*tutorial)) << "held from the end screen's start";
    reward->onApply.Dispatch();
    engine.StepSeconds(0.5);
    EXPECT_FALSE(drawStep->launched()) << "0.65 s after the reward";
    engine.StepSeconds(0.3);
    ASSERT_TRUE(drawStep->launched());
    ExpectHoleOn(talentsTab->transform(), "first on the talents tab");

    selector->OnSelect(talentsTab);
    EXPECT_TRUE(selector->blocker.Contains(*drawStep)) << "the tabs hold still";
    ExpectHoleOn(drawButton->transform(), "then on the draw button");
    DrawClick();
    EXPECT_TRUE(Saved("DrawTalent"));
    EXPECT_FALSE(selector->blocker.isBlocked());
    ASSERT_TRUE(startStep->launched());
    engine.StepFrames(2);
    EXPECT_TRUE(startStep->launched()) << "waits for the draw's popup";

    drawPopup->Hide();
    ExpectHoleOn(levelTab->transform(), "back on the level tab");
    selector->OnSelect(levelTab);
    ExpectHoleOn(reload->transform(), "then on the reload button");
    EXPECT_FALSE(reload->blocker.isBlocked()) << "every hold of the reload button is cleared";
    EXPECT_FALSE(tutorial->completed());
    reload->onClick.Dispatch();
    EXPECT_TRUE(Saved("StartLevel"));
    EXPECT_TRUE(tutorial->completed());
    EXPECT_TRUE(OnDisk<bool>(TalentsTutorial::kCompletedKey,
                             Marvek::Core::Utilities::SavePaths::appDefaultFile(), false));
    EXPECT_FALSE(selector->blocker.isBlocked());
    EXPECT_EQ(TutorialCheckpoints(),
              (std::vector<std::string>{"Tutorial_DrawTalent_Start", "Tutorial_DrawTalent_Complete",
                                        "Tutorial_StartLevel_Start", "Tutorial_StartLevel_Complete"}));
}

TEST_F(TalentsFlowTest, ResumedWithoutADrawShowingTheWayBackStepGivesTheButtonBack) {
    drawStep->completed(true);
    reward->onApply.Dispatch();
    engine.StepSeconds(1.0);
    EXPECT_FALSE(startStep->launched()) << "no draw popup to wait for on this screen";
    EXPECT_FALSE(reload->blocker.isBlocked());
    EXPECT_FALSE(Saved("StartLevel"));
}

TEST_F(TalentsFlowTest, ATabAlreadyCurrentIsNotAskedForAgain) {
    hard.SetNewAmount(5.f);
    selector->OnSelect(talentsTab);
    tutorial->Run();
    ExpectHoleOn(drawButton->transform(), "straight to the draw button");
}

}  // namespace

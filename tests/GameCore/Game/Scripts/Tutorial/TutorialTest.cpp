/*
 * Plays tutorial guides inside a started level and checks which step launches, where the spotlight
 * points, what is held meanwhile and what gets saved. A runner takes the steps under its object in
 * tree order; completing one saves its flag, sends its checkpoint and launches the next within the
 * same call. TutorialTest supplies the level, the step factory and the spotlight readers, and the
 * fixtures derived from it add either a guide of the level that was kept on or one built by hand.
 * The start gate, pause, popup and reload button holds are shared by the whole level, so tests
 * check both that a guide takes them and that it lets go. Helpers such as Hole() move game time
 * themselves, which counts towards any delay under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/UI/Popups/DefaultPopup.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Utilities/WorldButtonsContainer.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/Loading/Levels/MenuBuilder.h"
#include "GameCore/Game/Loading/Levels/TutorialBuilder.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelRelay.h"
#include "GameCore/Game/Scripts/Tutorial/BuyZoneStep.h"
#include "GameCore/Game/Scripts/Tutorial/DrawTalentStep.h"
#include "GameCore/Game/Scripts/Tutorial/LevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/PerksTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/StartLevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/TalentsTutorial.h"
#include "GameCore/Game/Support/StartedLevelTest.h"
#include "Platform/Rendering/Camera.h"

namespace {

using namespace GameCore::Game::Scripts::Tutorial;
using Marvek::Core::UI::Popups::PopupStorage;
using Platform::Ref;
using Platform::SceneObject;

// A step the test completes by hand; `learnt` stands for the game state showing the lesson.
class ManualStep : public TutorialStep {
    PLATFORM_OBJECT(ManualStep, TutorialStep)
    bool learnt = false;
    // Read by the runner before it launches a step: true means the step is passed over with no
    // checkpoint. Setting `learnt` doesn't finish a launched step; tests call Complete() for that.
    bool IsCompleted() override { return learnt; }
};

// Steps and runners made by the test in a level whose own guides are switched off (but the one
// `keepOn` names), over the level's popups, pause, camera and spotlight.
class TutorialTest : public LevelTesting::StartedLevelTest {
protected:
    // With no `keepOn` both of the level's guides are switched off, which leaves the popups, pause
    // and spotlight to the steps the test makes.
    explicit TutorialTest(const nlohmann::json& shop = nlohmann::json::object(),
                          const char* keepOn = nullptr) {
        harness.ShippedAssets();
        // A null pointer can't be turned into a std::string, so it becomes an empty name, which
        // matches neither guide. The lambda then keeps its own copy of the name.
        const std::string kept = keepOn ? keepOn : "";
        // The callback works on the built level, where a guide switched off here doesn't get to
        // start by itself. A guide the level doesn't have is passed over.
        StartLevel(shop, true, [kept](SceneObject& built) {
            for (const char* name : {"LevelTutorial", "TalentsTutorial"}) {
                if (SceneObject* guide = built.FindChild(name); guide && name != kept)
                    guide->SetActive(false);
            }
        });
        // One frame lets the deferred starts of the level run before the test adds anything of its
        // own.
        engine.Step();
    }

    PopupStorage& storage() { return Module<PopupStorage>(); }
    bool paused() { return Module<CoreSdk::Core::Pause::PauseManager>().isPaused(); }
    Marvek::Core::UI::TutorialMask::TutorialMask& mask() {
        return Module<Marvek::Core::UI::TutorialMask::TutorialMask>();
    }
    Platform::Camera& camera() { return InLevel<Platform::Camera>(); }

    // Makes a step as a child of the runner's object, so the order of these calls is the order of
    // play. The references are filled in by hand because the step is added after the level was
    // built. `id` ends up in both the save key and the checkpoint names, so steps with the same id
    // share their completed flag even under different runners. Steps have to be made, and switched
    // off if need be, before the runner first uses them.
    template <class T>
    T& Step(SceneObject& runner, const std::string& id) {
        auto& step = SceneObject::CreateChild(runner, id + "Step").AddComponent<T>();
        step._id = id;
        step.analytics = Ref(analytics());
        step.level = Ref(&level());
        step.popupStorage = Ref(&storage());
        step.tutorialMask = Ref(&mask());
        return step;
    }
    // A key that was not written reads as false, so "not saved yet" and "saved as not done" look
    // the same here.
    bool Saved(const std::string& id) {
        return OnDisk<bool>(TutorialStep::CompletedKey(id),
                            Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(), false);
    }
    // Keeps only names that begin with "Tutorial_": rfind from position 0 can match nowhere but at
    // the start. Checkpoints sent by the level itself are left out, and the order of sending is
    // kept.
    std::vector<std::string> TutorialCheckpoints() {
        std::vector<std::string> out;
        for (const std::string& c : checkpoints())
            if (c.rfind("Tutorial_", 0) == 0) out.push_back(c);
        return out;
    }
    // Where the spotlight's hole has settled, in screen pixels.
    glm::vec2 Hole() {
        // Gives the hole 1 s to reach its target before it is read. Each call therefore costs a
        // second of game time.
        engine.StepSeconds(1.0);
        const glm::vec3 p = mask()._mask->rectTransform()->position();
        return {p.x, p.y};
    }
    // Both conditions are needed: a mask that has faded out may still be active, and an inactive
    // one may still have its alpha. The second before the check lets a fade finish.
    bool SpotlightShown() {
        engine.StepSeconds(1.0);
        return mask()._mask->sceneObject().activeSelf() && mask()._mask->canvasGroup()->alpha() > 0.5f;
    }
    // For targets placed in the world: their position goes through the camera to get pixels, and
    // one pixel of difference is allowed. The target is projected before Hole() steps the engine,
    // so it and the camera have to stand still for that second.
    void ExpectHoleOnWorld(const Platform::Transform& target, const char* what) {
        const glm::vec3 screen = camera().WorldToScreenPoint(target.position());
        const glm::vec2 hole = Hole();
        EXPECT_NEAR(hole.x, screen.x, 1.f) << what;
        EXPECT_NEAR(hole.y, screen.y, 1.f) << what;
    }
};

TEST_F(TutorialTest, TheRunnerPlaysPendingStepsInTreeOrderAndSavesEachWithItsCheckpoints) {
    SceneObject& root = SceneObject::Create("tutorial");
    auto& runner = root.AddComponent<LevelTutorial>();
    ManualStep& learnt = Step<ManualStep>(root, "Learnt");
    learnt.learnt = true;
    ManualStep& first = Step<ManualStep>(root, "First");
    ManualStep& off = Step<ManualStep>(root, "Off");
    // Switched off before Run(), as the runner settles its list of steps at first use.
    off.sceneObject().SetActive(false);
    ManualStep& second = Step<ManualStep>(root, "Second");

    runner.Run();
    EXPECT_FALSE(learnt.launched()) << "a lesson the game already shows is skipped silently";
    EXPECT_TRUE(first.launched());
    EXPECT_FALSE(Saved("First"));
    // This one call saves "First", sends its checkpoint and launches "Second", so no engine step
    // is needed before the checks.
    first.Complete();
    EXPECT_TRUE(Saved("First"));
    EXPECT_TRUE(second.launched()) << "the next one starts inside the completion";
    second.Complete();
    EXPECT_FALSE(runner.running());
    EXPECT_FALSE(off.launched()) << "switched off at first use: not a step of this runner";
    // The whole list is compared: "Learnt" and "Off" must leave no trace, and the completion of
    // one step must come before the start of the next.
    EXPECT_EQ(TutorialCheckpoints(),
              (std::vector<std::string>{"Tutorial_First_Start", "Tutorial_First_Complete",
                                        "Tutorial_Second_Start", "Tutorial_Second_Complete"}));

    // A new run (the next level) finds both saved and does nothing.
    SceneObject& again = SceneObject::Create("again");
    auto& next = again.AddComponent<LevelTutorial>();
    // Same ids under a new root, hence the same save keys: both steps are found completed although
    // these objects have not run.
    ManualStep& firstAgain = Step<ManualStep>(again, "First");
    Step<ManualStep>(again, "Second");
    next.Run();
    EXPECT_FALSE(firstAgain.launched());
    EXPECT_FALSE(next.running());
}

TEST_F(TutorialTest, TheLevelTutorialHoldsAShutStartGateUntilItsLastStepAndHidesThePerksButton) {
    // No producers yet: the gate is shut by itself, and the tutorial holds it too.
    auto& starter = Module<GameCore::Game::Scripts::Level::LevelStarter>();
    auto& perks = InLevel<Game::Boosters::PerksButton>();
    SceneObject& root = SceneObject::Create("tutorial");
    auto& tutorial = root.AddComponent<LevelTutorial>();
    // The waits below go around this delay: 1.5 s is short of it, and 2.5 s in total is past it.
    tutorial._startDelay = 2.f;
    tutorial.levelStarter = Ref(&starter);
    tutorial.perksButton = Ref(&perks);
    ManualStep& step = Step<ManualStep>(root, "Only");
    engine.Step();  // the deferred start schedules the run

    engine.StepSeconds(1.5);
    EXPECT_FALSE(step.launched()) << "waits its start delay";
    engine.StepSeconds(1.0);
    ASSERT_TRUE(step.launched());
    // Asks for this tutorial's own hold. A plain isBlocked() would also be true for a gate shut by
    // something else.
    EXPECT_TRUE(starter.startBlocker.Contains(tutorial));
    EXPECT_FALSE(perks.sceneObject().activeSelf());
    step.Complete();
    // Here any holder counts, so the gate has to be wholly open once the last step is done.
    EXPECT_FALSE(starter.startBlocker.isBlocked());
    EXPECT_FALSE(perks.sceneObject().activeSelf()) << "only the perks step brings the button back";
}

TEST_F(TutorialTest, ALevelTutorialWithEveryStepDoneNeverHoldsTheGate) {
    auto& starter = Module<GameCore::Game::Scripts::Level::LevelStarter>();
    SceneObject& root = SceneObject::Create("tutorial");
    auto& tutorial = root.AddComponent<LevelTutorial>();
    tutorial._startDelay = 0.5f;
    tutorial.levelStarter = Ref(&starter);
    // Counts the block events because a hold taken and given back within the second would leave no
    // sign in the final state.
    int blocks = 0;
    starter.startBlocker.onBlock.On([&blocks] { ++blocks; });
    // Marked completed before the first frame, so the run that comes due after 0.5 s finds nothing
    // pending.
    Step<ManualStep>(root, "Done").completed(true);
    engine.StepSeconds(1.0);
    EXPECT_EQ(blocks, 0);
    EXPECT_FALSE(tutorial.running());
    EXPECT_TRUE(TutorialCheckpoints().empty());
}

// The level tutorial's buy zone step over the level's one buy zone (it unlocks a counter) and
// another screen popup; the guide's other steps are saved done and it waits for the test to run.
class BuyZoneStepTest : public TutorialTest {
protected:
    // The level's own tutorial is kept on, but its start delay of 3600 s is far longer than a test
    // steps through, so it runs only when the test calls Run().
    BuyZoneStepTest() : TutorialTest(Shop(), "LevelTutorial") {
        // The boxes are kept so that a test can open one later; buying the zone and opening its
        // box are separate events for the step.
        thrower().onThrow.On(
            [this](std::shared_ptr<Game::BuyObjects::Box::BoxData> d) { thrown.push_back(d); });
        other = &SceneObject::Create("other").AddComponent<Marvek::Core::UI::Popups::DefaultPopup>();
        // The popup gets its storage before Initialize(), which puts it under the level's common
        // popup rules: that is how the step can stop it from showing.
        other->popupStorage = Ref(&storage());
        other->Initialize();
        // Leaves "BuyZone" as the one pending step, so Run() goes straight to it. The flags are
        // written under the same keys the steps read.
        for (const char* done : {"UpgradePoint", "Perks"}) {
            Marvek::Core::Saves::TheSaveProperty<bool>(
                TutorialStep::CompletedKey(done), Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(),
                false)
                .value(true);
        }
    }

    // Static because its result is passed to the base constructor, before this fixture exists. The
    // order point starts inactive and is what the zone unlocks; OrderPoint0 is the first entry of
    // "points". The price of 50 is below the 80 that the tests hand out.
    static nlohmann::json Shop() {
        return nlohmann::json::parse(R"({
            "orders": {"points": [{"position": [2, 0, 4], "active": false}]},
            "buyZones": [{"id": "Zone_A", "name": "Kitchen", "price": 50, "position": [2, 0, 0],
                          "unlocks": ["OrderPoint0"]}],
            "tutorial": {"startDelay": 3600}
        })");
    }

    Game::BuyObjects::Box::BoxThrower& thrower() { return Module<Game::BuyObjects::Box::BoxThrower>(); }
    Game::BuyObjects::BuyZone& zone() { return InLevel<Game::BuyObjects::BuyZone>(); }
    Game::BuyObjects::BuyZonePopup& popup() { return InLevel<Game::BuyObjects::BuyZonePopup>(); }
    LevelTutorial& runner() { return InLevel<LevelTutorial>(); }
    BuyZoneStep& step() { return InLevel<BuyZoneStep>(); }

    Ref<Marvek::Core::UI::Popups::DefaultPopup> other;
    std::vector<std::shared_ptr<Game::BuyObjects::Box::BoxData>> thrown;
};

TEST_F(BuyZoneStepTest, PointsAtTheZoneThenItsUnlockButtonAndCompletesWhenTheBoxIsOpened) {
    soft().amount(80.f);
    runner().Run();
    // Fatal, since the checks below mean nothing without a running step.
    ASSERT_TRUE(step().launched());
    ExpectHoleOnWorld(zone().transform(), "first on the zone");
    other->Show();
    EXPECT_TRUE(other->isHidden()) << "only the zone's popup may show meanwhile";

    popup().Show();
    // This popup stands in the world, so its button is projected through the camera as the zone
    // was.
    ExpectHoleOnWorld(popup()._unlockButton->transform(), "then on the unlock button");
    // The step refuses to let the popup go, so the player can't lose the button the spotlight is
    // on. Other popups are free again from this point, as the next check shows.
    popup().Hide();
    EXPECT_FALSE(popup().isHidden()) << "held open while the step runs";
    other->Show();
    EXPECT_FALSE(other->isHidden()) << "the wait ended when the zone's popup showed";
    other->Hide();

    // The purchase throws the box within the call. It doesn't complete the step: the flag waits
    // for the click on the box, which also lets the zone's popup hide.
    zone().Buy();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_FALSE(Saved("BuyZone")) << "the box is still closed";
    thrown[0]->box->button()->onClick.Dispatch();
    EXPECT_TRUE(Saved("BuyZone"));
    EXPECT_TRUE(popup().isHidden());
    EXPECT_FALSE(SpotlightShown());
    EXPECT_EQ(TutorialCheckpoints(),
              (std::vector<std::string>{"Tutorial_BuyZone_Start", "Tutorial_BuyZone_Complete"}));
}

TEST_F(BuyZoneStepTest, AZoneBoughtBeforeTheStepComesIsSkippedWithoutCheckpoints) {
    soft().amount(80.f);
    // Bought before Run(), so the step finds its lesson done and is not launched. The popup
    // storage must then be left without a hold, or no other popup could show.
    zone().Buy();
    runner().Run();
    EXPECT_FALSE(step().launched());
    EXPECT_FALSE(storage().showBlocker.isBlocked());
    EXPECT_TRUE(TutorialCheckpoints().empty());
}

// The level tutorial's perks step over the level's perks button and perk selection, beside
// another screen popup; the guide's other steps are saved done and it waits for the test to run.
class PerksTutorialTest : public TutorialTest {
protected:
    // "BuyZone" and "UpgradePoint" are saved as done, which leaves "Perks" as the first pending
    // step. As with the buy zone fixture, the long start delay leaves the start to the test.
    PerksTutorialTest()
        : TutorialTest(nlohmann::json::parse(R"({"tutorial": {"startDelay": 3600}})"), "LevelTutorial") {
        other = &SceneObject::Create("other").AddComponent<Marvek::Core::UI::Popups::DefaultPopup>();
        other->popupStorage = Ref(&storage());
        other->Initialize();
        for (const char* done : {"BuyZone", "UpgradePoint"}) {
            Marvek::Core::Saves::TheSaveProperty<bool>(
                TutorialStep::CompletedKey(done), Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(),
                false)
                .value(true);
        }
    }

    Game::Boosters::PerksButton& perks() { return InLevel<Game::Boosters::PerksButton>(); }
    CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp& selection() {
        return InLevel<CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp>();
    }
    LevelTutorial& runner() { return InLevel<LevelTutorial>(); }
    PerksTutorial& step() { return InLevel<PerksTutorial>(); }
    // Goes through the button's own click event, so the price is applied and the selection opened
    // just as for a player's press.
    void Click() {
        perks().sceneObject().GetComponent<CoreSdk::Core::Utilities::UiButton>()->onClick.Dispatch();
    }

    Ref<Marvek::Core::UI::Popups::DefaultPopup> other;
};

TEST_F(PerksTutorialTest, OffersOneFreeSelectionWithTheGamePausedAndCompletesWhenItIsTaken) {
    soft().amount(500.f);
    // Shown before Run() so that the step has an open popup to put away.
    other->Show();
    runner().Run();
    EXPECT_TRUE(other->isHidden()) << "every other screen popup is put away";
    EXPECT_TRUE(paused());
    // The perks button is kept hidden by the level tutorial until this step shows it, at a price
    // of 0 for this one press.
    EXPECT_TRUE(perks().sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(perks().price(), 0.f);
    const glm::vec2 hole = Hole();
    // The perks button is part of the screen's UI, so its position is compared with the hole
    // directly, without the camera.
    EXPECT_NEAR(hole.x, perks().transform().position().x, 1.f) << "the spotlight is on the perks button";
    EXPECT_NEAR(hole.y, perks().transform().position().y, 1.f);

    // One click does three things at once: it takes nothing from the 500, opens the selection and
    // completes the step.
    Click();
    EXPECT_FLOAT_EQ(soft().amount(), 500.f) << "free";
    EXPECT_FALSE(selection().isHidden());
    EXPECT_TRUE(Saved("Perks"));
    // Looks for the step among the pausers, because isPaused() can't tell: the open selection
    // holds the pause too.
    EXPECT_FALSE(Module<CoreSdk::Core::Pause::PauseManager>().pausers.Contains(step())) << "the step lets go";
    EXPECT_TRUE(paused()) << "the selection pauses the game while it is open";
    EXPECT_FALSE(SpotlightShown());
    selection().Hide();
    // The pause ends with the closing of the selection, which gets half a second to finish.
    engine.StepSeconds(0.5);
    EXPECT_FALSE(paused()) << "nothing holds the game once the selection is taken";
}

TEST_F(PerksTutorialTest, WaitsForAnOpenSelectionToCloseBeforeItsOffer) {
    // Opened ahead of Run(), so the step has to put its offer off: the perks button stays hidden
    // until the selection has closed, and only then do the button and the step's pause appear.
    selection().Show();
    runner().Run();
    EXPECT_FALSE(selection().isHidden()) << "a selection in progress stays";
    EXPECT_FALSE(perks().sceneObject().activeSelf());
    selection().Hide();
    engine.StepSeconds(0.5);
    EXPECT_TRUE(perks().sceneObject().activeSelf());
    EXPECT_TRUE(paused());
}

// A talents tutorial with the HUD's reload button and the end screen's draw button.
class TalentsTutorialTest : public TutorialTest {
protected:
    // Both of the level's guides are off here, and this one is built by hand from a runner and its
    // single step, with references to the level's real buttons.
    TalentsTutorialTest() {
        SceneObject& root = SceneObject::Create("talentsTutorial");
        tutorial = &root.AddComponent<TalentsTutorial>();
        tutorial->reloadLevelButton = Ref(&reload());
        draw = &Step<DrawTalentStep>(root, "DrawTalent");
        // The field is called perksButton but takes the button that draws talents; the step asks
        // it whether a draw can be paid for.
        draw->perksButton = Ref(&InLevel<CoreSdk::AutoBattlers::Talents::DrawTalentButton>());
        engine.Step();
    }

    GameCore::Game::Scripts::Misc::ReloadLevelButton& reload() {
        return Module<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
    }

    Ref<TalentsTutorial> tutorial;
    Ref<DrawTalentStep> draw;
};

TEST_F(TalentsTutorialTest, ADrawOutOfReachGivesTheReloadButtonBackAndSavesNothing) {
    // Without the end screen's reward the hold is given back at once.
    EXPECT_FALSE(reload().blocker.isBlocked());
    // Puts the hold on by hand, as the end screen would have, to see that Run() gives it back when
    // no step can launch. Otherwise the player would be left with a dead reload button.
    reload().blocker.Add(*tutorial);
    tutorial->Run();  // no hard currency: the draw cannot be paid
    EXPECT_FALSE(draw->launched());
    EXPECT_FALSE(reload().blocker.isBlocked());
    EXPECT_FALSE(tutorial->completed());
    EXPECT_FALSE(Saved("DrawTalent"));
}

TEST_F(TalentsTutorialTest, WithNothingPendingTheReloadButtonIsFreeAgain) {
    // The other way for Run() to launch nothing: the step is already done. The hold is given back
    // here too, and the guide's own completed flag stays false because no step finished in this
    // run.
    draw->completed(true);
    reload().blocker.Add(*tutorial);
    tutorial->Run();
    EXPECT_FALSE(reload().blocker.isBlocked());
    EXPECT_FALSE(tutorial->completed()) << "nothing was completed here";
}

// The level's end screen with its talents tutorial: the menu with the level and talents tabs,
// the draw button, its popup, the way back into the level and the reward that starts the guide.
class TalentsFlowTest : public TutorialTest {
protected:
    // The level keeps its talents tutorial, so the guide, its steps and their references are those
    // the level built itself.
    TalentsFlowTest() : TutorialTest(nlohmann::json::object(), "TalentsTutorial") {}

    // The level is won: its end screen shows, with the reward on offer.
    void EndLevel() {
        // The second after the win gives the end screen time to appear before the reward is taken.
        level().Complete();
        engine.StepSeconds(1.0);
    }
    // As the end screen's button takes it.
    void TakeTheReward() { reward().Apply(); }
    // Finds a component on a named object of the level. A missing object and an object without the
    // component both throw with the name in the text, so a renamed menu part fails with a readable
    // message and not on a null pointer.
    template <class T>
    T& Named(const char* name) {
        SceneObject* o = harness.level().FindChild(name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("the end screen has no ") + name);
        return *c;
    }
    CoreSdk::AutoBattlers::Menu::MenuSelectorTab& levelTab() {
        return Named<CoreSdk::AutoBattlers::Menu::MenuSelectorTab>(
            GameCore::Game::Loading::Levels::MenuNames::kLevelTab);
    }
    CoreSdk::AutoBattlers::Menu::MenuSelectorTab& talentsTab() {
        return Named<CoreSdk::AutoBattlers::Menu::MenuSelectorTab>(
            GameCore::Game::Loading::Levels::MenuNames::kTalentsTab);
    }
    // Where the way back points: the level screen's relay to the HUD's reload button.
    Platform::Transform& reloadTarget() {
        return Named<GameCore::Game::Scripts::Misc::ReloadLevelRelay>(
                   GameCore::Game::Loading::Levels::MenuNames::kReloadButton)
            .transform();
    }
    CoreSdk::AutoBattlers::Menu::MenuUiSelector& selector() {
        return InLevel<CoreSdk::AutoBattlers::Menu::MenuUiSelector>();
    }
    CoreSdk::AutoBattlers::Talents::DrawTalentButton& drawButton() {
        return InLevel<CoreSdk::AutoBattlers::Talents::DrawTalentButton>();
    }
    CoreSdk::AutoBattlers::Talents::TalentCardDrawPopup& drawPopup() {
        return InLevel<CoreSdk::AutoBattlers::Talents::TalentCardDrawPopup>();
    }
    GameCore::Game::Scripts::Misc::ReloadLevelButton& reload() {
        return Module<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
    }
    ::Game::Level::Fx::LevelRewardView& reward() { return InLevel<::Game::Level::Fx::LevelRewardView>(); }
    TalentsTutorial& tutorial() { return InLevel<TalentsTutorial>(); }
    DrawTalentStep& drawStep() { return InLevel<DrawTalentStep>(); }
    StartLevelTutorial& startStep() { return InLevel<StartLevelTutorial>(); }
    CoreSdk::Core::Currencies::HardCurrencyModel& hard() {
        return Module<CoreSdk::Core::Currencies::HardCurrencyModel>();
    }

    // The draw button's click: the draw, then its popup.
    void DrawClick() {
        // A fatal assertion leaves only this helper, so after a failed draw the popup is not shown
        // and the test goes on to its own checks. The draw comes first, since it completes the
        // draw step and launches the next one, which then waits for the popup shown here.
        ASSERT_NE(drawButton().Draw(), nullptr);
        drawPopup().Show();
    }
    // The menu steps point after 1 s of their own.
    void ExpectHoleOn(const Platform::Transform& target, const char* what) {
        // Two seconds pass in all: one until the step points, and one inside Hole() for the
        // spotlight to settle. Positions are compared directly, as these targets are screen UI.
        engine.StepSeconds(1.0);
        const glm::vec2 hole = Hole();
        EXPECT_NEAR(hole.x, target.position().x, 1.f) << what;
        EXPECT_NEAR(hole.y, target.position().y, 1.f) << what;
    }
};

TEST_F(TalentsFlowTest, AfterTheFirstRewardItShowsTheDrawAndTheWayBackIntoTheLevel) {
    // Enough to pay for the draw. With no hard currency the draw step would not launch, as the
    // tests above show.
    hard().SetNewAmount(5.f);
    EndLevel();
    EXPECT_TRUE(reload().blocker.Contains(tutorial())) << "held from the end screen's start";
    TakeTheReward();
    engine.StepSeconds(0.5);
    EXPECT_FALSE(drawStep().launched()) << "0.65 s after the reward";
    // 0.5 s is short of the 0.65 s wait and 0.8 s in total is past it.
    engine.StepSeconds(0.3);
    ASSERT_TRUE(drawStep().launched());
    ExpectHoleOn(talentsTab().transform(), "first on the talents tab");

    // Selects the tab as a press would. From here the step holds the selector so that the draw
    // button can't be switched out of view.
    selector().OnSelect(&talentsTab());
    EXPECT_TRUE(selector().blocker.Contains(drawStep())) << "the tabs hold still";
    ExpectHoleOn(drawButton().transform(), "then on the draw button");
    DrawClick();
    EXPECT_TRUE(Saved("DrawTalent"));
    EXPECT_FALSE(selector().blocker.isBlocked());
    // Launched inside the draw step's completion, which also gave up its hold on the tabs.
    ASSERT_TRUE(startStep().launched());
    // Two frames with the popup still open show that the step keeps waiting and neither ends nor
    // gives up.
    engine.StepFrames(2);
    EXPECT_TRUE(startStep().launched()) << "waits for the draw's popup";

    drawPopup().Hide();
    ExpectHoleOn(levelTab().transform(), "back on the level tab");
    selector().OnSelect(&levelTab());
    // The hole is on the level screen's relay, while the click below goes to the HUD's reload
    // button that the relay stands for.
    ExpectHoleOn(reloadTarget(), "then on the reload button");
    EXPECT_FALSE(reload().blocker.isBlocked()) << "every hold of the reload button is cleared";
    EXPECT_FALSE(tutorial().completed());
    // This press completes the last step and with it the whole guide. The step's flag goes to the
    // cross-level file and the guide's to the app file.
    reload().onClick.Dispatch();
    EXPECT_TRUE(Saved("StartLevel"));
    EXPECT_TRUE(tutorial().completed());
    EXPECT_TRUE(OnDisk<bool>(TalentsTutorial::kCompletedKey,
                             Marvek::Core::Utilities::SavePaths::appDefaultFile(), false));
    EXPECT_FALSE(selector().blocker.isBlocked());
    EXPECT_EQ(TutorialCheckpoints(),
              (std::vector<std::string>{"Tutorial_DrawTalent_Start", "Tutorial_DrawTalent_Complete",
                                        "Tutorial_StartLevel_Start", "Tutorial_StartLevel_Complete"}));
}

TEST_F(TalentsFlowTest, ResumedWithoutADrawShowingTheWayBackStepGivesTheButtonBack) {
    // With the draw saved as done, the way back is the first pending step. No draw popup is open
    // for it to wait on, so it isn't launched; it stays unsaved and the reload button is freed.
    drawStep().completed(true);
    EndLevel();
    TakeTheReward();
    // Past the 0.65 s between the reward and the guide's start, so the step has had its chance to
    // launch.
    engine.StepSeconds(1.0);
    EXPECT_FALSE(startStep().launched()) << "no draw popup to wait for on this screen";
    EXPECT_FALSE(reload().blocker.isBlocked());
    EXPECT_FALSE(Saved("StartLevel"));
}

TEST_F(TalentsFlowTest, ATabAlreadyCurrentIsNotAskedForAgain) {
    hard().SetNewAmount(5.f);
    EndLevel();
    selector().OnSelect(&talentsTab());
    // Run directly, without the reward. The talents tab is already current, so the first target
    // has to be the draw button within the usual two seconds.
    tutorial().Run();
    ExpectHoleOn(drawButton().transform(), "straight to the draw button");
}

}  // namespace

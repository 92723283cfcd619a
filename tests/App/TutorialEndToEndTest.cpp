/*
 * Plays the game's tutorials from outside through scripted taps and checks both the live objects
 * and the saved flags. One test walks the level tutorial's three steps, one goes from a completed
 * level through a talent draw into the next level, and the last runs the built executable and
 * judges it by its exit code and save files. In the first two, order is everything: a spotlight
 * tap lands wherever the mask's hole is at that moment, so each step must have finished before the
 * next tap makes sense.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "GameCore/Game/Scripts/Tutorial/BuyZoneStep.h"
#include "GameCore/Game/Scripts/Tutorial/DrawTalentStep.h"
#include "GameCore/Game/Scripts/Tutorial/LevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/PerksTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/TalentsTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/UpgradePointStep.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"

using namespace AppTesting;
using namespace GameCore::Game::Scripts::Tutorial;
using Platform::SceneObject;

namespace {

// Holds the steps' completed flags, relative to the data folder. The tests read it to confirm
// finished steps and write it to start with some already done.
constexpr const char* kCrossLevelDefault = "Saves/CrossLevel/Default.save";

// A first launch in a fresh data folder: the player does what the spotlight shows.
class TutorialEndToEndTest : public GameTest {
protected:
    // Set in the constructor, so it already holds when a test body calls Booted().
    TutorialEndToEndTest() { skipTutorials = false; }

    // Searches active objects under the current level only. Null can therefore mean no level, no
    // such component, or one that is switched off; the perks button check relies on that last
    // case.
    template <class T>
    static T* Find(HeadlessGame& game) {
        SceneObject* level = game.levelLoader()->currentLevelObject();
        return level ? level->GetComponentInChildren<T>(false) : nullptr;
    }
    // Unlike Find, this walk takes in inactive objects too, so a hit says nothing about
    // visibility. It needs a loaded level, and the first match wins if a name occurs twice.
    static SceneObject* Named(HeadlessGame& game, const std::string& name) {
        for (auto* t : game.level()->sceneObject().GetComponentsInChildren<Platform::Transform>(true)) {
            if (t->sceneObject().name() == name) return &t->sceneObject();
        }
        return nullptr;
    }
    // Lets the spotlight settle, then taps the middle of its hole.
    static bool TapSpotlight(HeadlessGame& game) {
        auto* mask = Find<Marvek::Core::UI::TutorialMask::TutorialMask>(game);
        if (!mask) return false;
        // The position is read after this second, not before it, because the hole may still be
        // moving to its new target.
        game.engine().StepSeconds(1.0);
        // A mask that is off after the wait points at nothing, so the helper fails here instead of
        // tapping a leftover position.
        if (!mask->_mask->sceneObject().activeInHierarchy()) return false;
        const glm::vec3 hole = mask->_mask->rectTransform()->position();
        auto& input = Platform::ScriptedInput::current();
        return input.TapScreen({hole.x, hole.y}) && input.RunUntilIdle(game.engine());
    }
    // The limit is turned into frames at 60 to the second: 3.0 allows 180 frames and 10.0 allows
    // 600. The result is false if the condition never came true in that time.
    static bool StepUntil(HeadlessGame& game, const std::function<bool()>& done, double seconds) {
        return game.engine().StepUntil(done, static_cast<int>(seconds * 60.0));
    }
};

TEST_F(TutorialEndToEndTest, AFirstLaunchWalksThroughTheLevelTutorialByTheSpotlight) {
    // Seeded before the boot, so random choices made while loading repeat as well.
    Platform::Math::Random::InitState(20261227);
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    auto* wallet = game->softCurrency();
    auto* zoneStep = Find<BuyZoneStep>(*game);
    auto* pointStep = Find<UpgradePointStep>(*game);
    auto* perksStep = Find<PerksTutorial>(*game);
    auto* starter = Find<GameCore::Game::Scripts::Level::LevelStarter>(*game);
    ASSERT_TRUE(wallet && zoneStep && pointStep && perksStep && starter);

    ASSERT_TRUE(StepUntil(
        *game, [&] { return zoneStep->launched(); }, 3.0))
        << "the tutorial starts by itself";
    EXPECT_TRUE(starter->startBlocker.isBlocked()) << "the start gate waits for the tutorial";
    EXPECT_FALSE(Find<Game::Boosters::PerksButton>(*game)) << "the perks button is away meanwhile";

    // The buy zone: the zone, its unlock button, then the box that falls from the purchase.
    auto* zone = zoneStep->_buyZone.get();
    ASSERT_NE(zone, nullptr);
    // Adds exactly the zone's price to whatever the wallet holds, so the purchase cannot fail for
    // lack of money.
    wallet->Earn(static_cast<float>(zone->price()));
    ASSERT_TRUE(TapSpotlight(*game)) << "on the zone";
    ASSERT_FALSE(zone->popup->isHidden()) << "the tap opened the zone's popup";
    ASSERT_TRUE(TapSpotlight(*game)) << "on the unlock button";
    ASSERT_TRUE(zone->completed()) << "the zone is bought";
    game->engine().StepSeconds(2.0);  // the box lands
    ASSERT_TRUE(TapSpotlight(*game)) << "on the box";
    // Polled, since the step may end some frames after the tap that opens the box.
    ASSERT_TRUE(StepUntil(
        *game, [&] { return !zoneStep->launched(); }, 3.0))
        << "the box opened";
    EXPECT_TRUE(zoneStep->completed());

    // The producer upgrade, once it is affordable.
    ASSERT_TRUE(pointStep->launched());
    auto* point = pointStep->_upgradePoint.get();
    ASSERT_NE(point, nullptr);
    const int level = point->upgradeLevel();
    wallet->Earn(point->GetPrice());
    ASSERT_TRUE(TapSpotlight(*game)) << "on the producer";
    ASSERT_FALSE(point->popup->isHidden());
    ASSERT_TRUE(TapSpotlight(*game)) << "on the upgrade button";
    EXPECT_EQ(point->upgradeLevel(), level + 1);
    EXPECT_TRUE(pointStep->completed());
    // The two calls answer differently here: completed() is true once the step has been walked
    // through, while IsCompleted() still says no after a single upgrade.
    EXPECT_FALSE(pointStep->IsCompleted()) << "a producer counts as learnt only above its second level";

    // The perks button comes back with one selection for free; taking it ends the tutorial.
    ASSERT_TRUE(perksStep->launched());
    // The same search came back null at the start, so finding the button now proves it is active
    // again.
    auto* perks = Find<Game::Boosters::PerksButton>(*game);
    ASSERT_NE(perks, nullptr);
    EXPECT_FLOAT_EQ(perks->price(), 0.f);
    EXPECT_TRUE(starter->startBlocker.isBlocked());
    // Taken just before the tap, so equality afterwards shows that nothing was spent, whatever the
    // earlier purchases left over.
    const float money = wallet->amount();
    ASSERT_TRUE(TapSpotlight(*game)) << "on the perks button";
    EXPECT_TRUE(perksStep->completed());
    EXPECT_FLOAT_EQ(wallet->amount(), money) << "the first selection is free";
    // The start gate opens at the tap on the button, before any card has been picked.
    EXPECT_FALSE(starter->startBlocker.isBlocked()) << "the level tutorial is over";
    auto* selection =
        CoreSdk::Core::Modules::Get<CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp>();
    ASSERT_TRUE(selection && !selection->isHidden()) << "the free selection opened";
    int ends = 0;
    // The handler writes to a local variable, which is still in scope when the game quits below.
    selection->onRotateEnd.On([&ends] { ++ends; });
    ASSERT_TRUE(StepUntil(
        *game, [&] { return ends > 0; }, 10.0));
    CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectableUpgradeView* card = nullptr;
    // There is no break, so the last active view is taken; which card it is makes no difference
    // here. Inactive views are passed over.
    for (const auto& view : selection->upgradeViews()) {
        if (view && view->sceneObject().activeInHierarchy()) card = view.get();
    }
    ASSERT_NE(card, nullptr);
    auto& input = Platform::ScriptedInput::current();
    // The card is tapped as an object, not through the spotlight, because the tutorial has already
    // ended.
    ASSERT_TRUE(input.TapUi(card->sceneObject()) && input.RunUntilIdle(game->engine()));
    ASSERT_TRUE(StepUntil(
        *game, [&] { return selection->isHidden(); }, 3.0))
        << "the pick closes it";
    game->engine().StepSeconds(1.0);
    EXPECT_GT(perks->price(), 0.f) << "the button is back with a price";
    EXPECT_TRUE(perks->sceneObject().activeInHierarchy());

    // Quitting comes before the disk reads, since the save writer may hold changes back until
    // then.
    game->Quit();
    for (const char* id : {"BuyZone", "UpgradePoint", "Perks"}) {
        EXPECT_TRUE(Disk<bool>(TutorialStep::CompletedKey(id), kCrossLevelDefault, false)) << id;
    }
}

// After the first reward the end screen's tutorial points through the talent draw and back into
// the next level; the level tutorial's steps are done already.
TEST_F(TutorialEndToEndTest, AfterTheFirstRewardTheTalentsTutorialLeadsThroughADrawIntoTheNextLevel) {
    // The flags are written before the boot, so the game comes up with these three steps done. The
    // path is reset afterwards, before Booted() runs.
    Platform::SaveFiles::dataPath(data.path());
    for (const char* id : {"BuyZone", "UpgradePoint", "Perks"}) {
        Platform::SaveFiles::SaveDirect<bool>(TutorialStep::CompletedKey(id), true, kCrossLevelDefault);
    }
    Platform::SaveFiles::dataPath({});
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    // Kept as a copy, because the level it came from is replaced by the reload.
    const std::string first = game->level()->id();
    auto* reload = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
    ASSERT_NE(reload, nullptr);
    game->engine().StepSeconds(3.0);
    game->level()->Complete();
    game->engine().StepSeconds(2.0);
    auto* talents = Find<TalentsTutorial>(*game);
    ASSERT_NE(talents, nullptr);
    // Contains() asks for this one holder by name; the later isBlocked() check is stricter and
    // wants no holder left at all.
    EXPECT_TRUE(reload->blocker.Contains(*talents)) << "the end screen holds the next level";

    SceneObject* take = Named(*game, "TakeReward");
    ASSERT_NE(take, nullptr);
    auto& input = Platform::ScriptedInput::current();
    ASSERT_TRUE(input.TapUi(*take) && input.RunUntilIdle(game->engine()));
    game->engine().StepSeconds(1.0);
    auto* drawStep = Find<DrawTalentStep>(*game);
    ASSERT_TRUE(drawStep && drawStep->launched());

    ASSERT_TRUE(TapSpotlight(*game)) << "on the talents tab";
    game->engine().StepSeconds(1.0);
    ASSERT_TRUE(TapSpotlight(*game)) << "on the draw button";
    // The step is complete at the click on the draw button, while the draw popup is still open.
    EXPECT_TRUE(drawStep->completed());
    auto* drawPopup = CoreSdk::Core::Modules::Get<Marvek::Core::UI::Popups::PopupStorage>()
                          ->Get<CoreSdk::AutoBattlers::Talents::TalentCardDrawPopup>();
    ASSERT_TRUE(drawPopup && !drawPopup->isHidden()) << "the draw was paid and shown";
    SceneObject* close = Named(*game, "CloseDrawButton");
    ASSERT_NE(close, nullptr);
    game->engine().StepSeconds(1.0);
    ASSERT_TRUE(input.TapUi(*close) && input.RunUntilIdle(game->engine()));
    game->engine().StepSeconds(1.0);

    ASSERT_TRUE(TapSpotlight(*game)) << "on the level tab";
    game->engine().StepSeconds(1.0);
    EXPECT_FALSE(reload->blocker.isBlocked()) << "the way back is open";
    ASSERT_TRUE(TapSpotlight(*game)) << "on the reload button";
    // No Quit() precedes these two reads: both flags must be readable as soon as the tap on the
    // reload button has been handled.
    EXPECT_TRUE(
        Disk<bool>("DrawTalentsTutorial", Marvek::Core::Utilities::SavePaths::appDefaultFile(), false));
    EXPECT_TRUE(Disk<bool>(TutorialStep::CompletedKey("StartLevel"), kCrossLevelDefault, false));
    ASSERT_TRUE(RunUntilIdle(*game, 1200));
    EXPECT_NE(game->level()->id(), first) << "the next level runs";
}

// The executable's own first launch over two levels, played by its scripted player: every step of
// both tutorials is either completed, saved with both its checkpoints, or skipped as already
// learnt by the game state (only the buy-zone and producer steps can be), and the end screen's
// tutorial is saved done once its reload has been tapped. Every paid draw is counted.
TEST_F(TutorialEndToEndTest, TheExecutablesFirstLaunchOverTwoLevelsCompletesBothTutorials) {
    // Both paths are quoted so that spaces survive the shell, LC_ALL=C keeps the machine's locale
    // out, and the seed makes the run repeatable. Output is discarded.
    const std::string command = "LC_ALL=C '" + std::string(SHOPLANES_BINARY) + "' --data '" +
                                data.path().string() + "' --levels 2 --seed 7 >/dev/null 2>&1";
    const int rc = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS means something only when
    // the process ended normally.
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0);

    // A missing list reads as empty, which then fails each completed step below.
    const auto checkpoints = Disk<std::vector<std::string>>("Checkpoint", "Saves/App/Analytics.save", {});
    auto sent = [&checkpoints](const std::string& name) {
        return std::find(checkpoints.begin(), checkpoints.end(), name) != checkpoints.end();
    };
    // The loop variable is a std::string so that the names below can be joined with +, as in
    // "Tutorial_BuyZone_Start".
    for (const std::string id : {"BuyZone", "UpgradePoint", "Perks", "DrawTalent", "StartLevel"}) {
        SCOPED_TRACE(id);
        const bool completed = Disk<bool>(TutorialStep::CompletedKey(id), kCrossLevelDefault, false);
        if (completed) {
            EXPECT_TRUE(sent("Tutorial_" + id + "_Start"));
            EXPECT_TRUE(sent("Tutorial_" + id + "_Complete"));
        } else {
            EXPECT_TRUE(id == "BuyZone" || id == "UpgradePoint")
                << "only a shop step can be learnt by playing";
            // A step that started but never finished fails here, so a skipped step must have left
            // no trace.
            EXPECT_FALSE(sent("Tutorial_" + id + "_Start"));
        }
    }
    EXPECT_TRUE(
        Disk<bool>("DrawTalentsTutorial", Marvek::Core::Utilities::SavePaths::appDefaultFile(), false));

    // Each draw grants one copy at its click.
    Platform::SaveFiles::dataPath(data.path());
    Platform::SaveFiles::Prime("Saves/Game/Talents.save");
    // The save's own keys serve as the list of talent ids. The file is primed before they are
    // asked for, then dropped and the path reset before Disk() reads again.
    const std::vector<std::string> talents = Platform::SaveFiles::Keys("Saves/Game/Talents.save");
    Platform::SaveFiles::DropAll();
    Platform::SaveFiles::dataPath({});
    int copies = 0;
    // Values are summed, not keys counted, because a repeated talent raises its number: two
    // talents with 1 and 2 copies make 3, and Draws_Count must then be 3.
    for (const std::string& id : talents) copies += Disk<int>(id, "Saves/Game/Talents.save", 0);
    EXPECT_GE(copies, 2) << "a draw on each end screen";
    EXPECT_EQ(Disk<int>("Draws_Count", "Saves/Game/Default.save", 0), copies);
}

}  // namespace

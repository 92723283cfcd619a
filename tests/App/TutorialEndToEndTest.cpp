#include <gtest/gtest.h>

#include <string>

#include "App/GameFixture.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "GameCore/Game/Scripts/Tutorial/BuyZoneStep.h"
#include "GameCore/Game/Scripts/Tutorial/LevelTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/PerksTutorial.h"
#include "GameCore/Game/Scripts/Tutorial/UpgradePointStep.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"

using namespace AppTesting;
using namespace GameCore::Game::Scripts::Tutorial;
using Platform::SceneObject;

namespace {

constexpr const char* kCrossLevelDefault = "Saves/CrossLevel/Default.save";

// A first launch in a fresh data folder: the player does what the spotlight shows.
class TutorialEndToEndTest : public GameTest {
protected:
    TutorialEndToEndTest() { skipTutorials = false; }

    template <class T>
    static T* Find(HeadlessGame& game) {
        SceneObject* level = game.levelLoader()->currentLevelObject();
        return level ? level->GetComponentInChildren<T>(false) : nullptr;
    }
    // Lets the spotlight settle, then taps the middle of its hole.
    static bool TapSpotlight(HeadlessGame& game) {
        auto* mask = Find<Marvek::Core::UI::TutorialMask::TutorialMask>(game);
        if (!mask) return false;
        game.engine().StepSeconds(1.0);
        if (!mask->_mask->sceneObject().activeInHierarchy()) return false;
        const glm::vec3 hole = mask->_mask->rectTransform()->position();
        auto& input = Platform::ScriptedInput::current();
        return input.TapScreen({hole.x, hole.y}) && input.RunUntilIdle(game.engine());
    }
    static bool StepUntil(HeadlessGame& game, const std::function<bool()>& done, double seconds) {
        return game.engine().StepUntil(done, static_cast<int>(seconds * 60.0));
    }
};

TEST_F(TutorialEndToEndTest, AFirstLaunchWalksThroughTheLevelTutorialByTheSpotlight) {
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
    wallet->Earn(static_cast<float>(zone->price()));
    ASSERT_TRUE(TapSpotlight(*game)) << "on the zone";
    ASSERT_FALSE(zone->popup->isHidden()) << "the tap opened the zone's popup";
    ASSERT_TRUE(TapSpotlight(*game)) << "on the unlock button";
    ASSERT_TRUE(zone->completed()) << "the zone is bought";
    game->engine().StepSeconds(2.0);  // the box lands
    ASSERT_TRUE(TapSpotlight(*game)) << "on the box";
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
    EXPECT_FALSE(pointStep->IsCompleted()) << "a producer counts as learnt only above its second level";

    // The perks button comes back with one selection for free.
    ASSERT_TRUE(perksStep->launched());
    auto* perks = Find<Game::Boosters::PerksButton>(*game);
    ASSERT_NE(perks, nullptr);
    EXPECT_FLOAT_EQ(perks->price(), 0.f);
    EXPECT_TRUE(starter->startBlocker.isBlocked());

    game->Quit();
    for (const char* id : {"BuyZone", "UpgradePoint"}) {
        EXPECT_TRUE(Disk<bool>(TutorialStep::CompletedKey(id), kCrossLevelDefault, false)) << id;
    }
}

}  // namespace

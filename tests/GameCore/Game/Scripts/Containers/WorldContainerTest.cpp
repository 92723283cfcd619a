/*
 * Checks how a container tracks scene places and how modifiers change production durations.
 * WorldContainer keeps a history, which grows with announcements and additions and is not
 * shortened by removal, beside a register of what is present now. ProducersContainer works a
 * duration out on request, from the item's own modifier and then the speed shared by all items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Containers/ProducersContainer.h"
#include "GameCore/Game/Scripts/Containers/WorldContainer.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace {

using GameCore::Game::Scripts::Containers::ProducersContainer;
using GameCore::Game::Scripts::Containers::WorldContainer;
using Platform::SceneObject;

class Place : public Platform::Component {
    PLATFORM_OBJECT(Place, Platform::Component)
};

class WorldContainerTest : public ::testing::Test {
protected:
    Place& Make(const std::string& name) { return SceneObject::Create(name).AddComponent<Place>(); }

    Platform::Engine engine;
    WorldContainer<Place> container;
    std::vector<std::string> log;
};

TEST_F(WorldContainerTest, AnnouncedThenAddedStandsTwiceInTheHistoryOnceInTheRegister) {
    container.onAdd.On([this](Place* p) { log.push_back("add " + p->sceneObject().name()); });
    container.onRemove.On([this](Place* p) { log.push_back("remove " + p->sceneObject().name()); });
    Place& p = Make("p");
    // An announcement enters the history but raises no signal and leaves the register alone, so
    // the later Add still counts as new.
    container.FutureAdd(p);
    EXPECT_TRUE(log.empty());
    container.Add(p);
    container.Add(p);  // registered already
    EXPECT_EQ(container.allItems().size(), 2u);
    EXPECT_EQ(container.items().size(), 1u);

    container.Remove(p);
    container.Remove(p);  // not registered: nothing
    container.Add(p);
    // Three entries: the announcement, the first Add and the Add after the removal. The repeated
    // Add left none.
    EXPECT_EQ(container.allItems().size(), 3u);
    EXPECT_EQ(container.items().size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"add p", "remove p", "add p"}));
}

TEST(ProducersContainerTest, DurationsGoThroughTheItemsEntryThenTheGlobalSpeed) {
    Platform::Engine engine;
    ProducersContainer producers;
    GameCore::Game::Scripts::Items::ItemConfig burger;
    burger.id = "Burger";
    GameCore::Game::Scripts::Items::ItemConfig soda;
    soda.id = "Soda";
    EXPECT_FLOAT_EQ(producers.GetDuration(burger, 4.f), 4.f);

    int changes = 0;
    producers.onDurationChange.On(
        [&changes](const GameCore::Game::Scripts::Items::ItemConfig*) { ++changes; });
    Place& sender = SceneObject::Create("sender").AddComponent<Place>();
    producers.Add(sender, FloatModifier(1.f, NumericAction::Add), burger);
    producers.Add(sender, FloatModifier(2.f, NumericAction::Add), burger);  // replaces the first
    producers.speed.AddModifier(sender, FloatModifier(0.5f, NumericAction::Multiply));
    // The two Add calls account for both signals, so the change to the shared speed is not
    // announced here.
    EXPECT_EQ(changes, 2);
    // (4 + 2) * 0.5 = 3: the item's addition comes before the multiplier, as the other order would
    // give 4. Soda has no entry of its own and gets 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(producers.GetDuration(burger, 4.f), 3.f);
    EXPECT_FLOAT_EQ(producers.GetDuration(soda, 4.f), 2.f);
}

}  // namespace

/*
 * Runs a single producer place in a built shop and checks that its computed duration, the target
 * time in its progress events and the frame of its completion all agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Orders/ShopLevelTest.h"

namespace {

using namespace ShopTesting;

class ProducerPlaceTest : public ShopLevelTest {};

TEST_F(ProducerPlaceTest, ProductionLastsTheStartDurationThroughTheItemsAndTheGlobalModifiers) {
    levelData["workers"]["spawnPoints"] = nlohmann::json::array();
    producers = {ProducerSetup{"Burger", {4.f, 0.f, -4.f}, 3.f}};
    Build();
    auto& place = ProducerPlace(0);
    // The addition must act before the multiplication: (3 + 1) * 0.5 = 2, while the other order
    // would give 3 * 0.5 + 1 = 2.5. The first modifier names an item, the second none.
    world->producersContainer.Add(*level, FloatModifier(1.f, NumericAction::Add), *Item("Burger"));
    world->producersContainer.Add(*field, FloatModifier(0.5f, NumericAction::Multiply));
    EXPECT_FLOAT_EQ(place.GetDuration(), 2.f);

    std::vector<float> targets;
    place.timeInteractionModel()->onTimeProgress.On(
        [&](const Marvek::Core::Utilities::Datas::TimeProgressData& d) {
            targets.push_back(d.targetTime());
        });
    bool done = false;
    place.onComplete.On([&] { done = true; });
    Workers::Worker* worker = workersFabric->Get();
    worker->sceneObject().SetActive(true);
    place.StartInteract(worker);
    // Stops one frame short of 2 s, so the single step after it pins the completion to its exact
    // frame.
    engine.StepSeconds(2.0 - kFrame);
    EXPECT_FALSE(done);
    engine.Step();
    EXPECT_TRUE(done) << "the run lasts 2 s";
    ASSERT_FALSE(targets.empty());
    for (float t : targets) EXPECT_FLOAT_EQ(t, 2.f);
}

}  // namespace

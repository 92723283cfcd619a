/*
 * Follows the customer side of the order loop, from the first arrival at a free point to the
 * served customer's walk away, and the bubble that shows an open order. Each test switches the
 * workers off, adjusts the level data or the producers, calls Build and only then steps the
 * engine, because Build reads those settings once. With no worker about, an order moves on only
 * when the test adds to it. Some tests draw orders straight from the customers manager and need no
 * engine time at all.
 */
#include <gtest/gtest.h>

#include <set>

#include "CoreSdk/CountingAllocator.h"
#include "GameCore/Game/Scripts/Orders/Customer.h"
#include "GameCore/Game/Scripts/Orders/OrderView.h"
#include "GameCore/Game/Scripts/Orders/ShopLevelTest.h"
#include "Platform/UI/Label.h"

namespace {

using namespace ShopTesting;

class CustomersTest : public ShopLevelTest {
protected:
    // No worker: orders stay open, so what the customer side does can be watched alone.
    void NoWorkers() { levelData["workers"]["spawnPoints"] = nlohmann::json::array(); }
};

TEST_F(CustomersTest, ACustomerWalksToAFreeActivePointAndOrdersTheProducedItem) {
    NoWorkers();
    Build();
    Orders::OrderPoint& point = Point(0);
    // The delay of 0.5 s is 32 frames. Starting the level has used one and this runs 30 more, so
    // the single step that follows is the 32nd and brings the customer.
    engine.StepSeconds(0.5 - 2 * kFrame);  // the level has run its start frame
    EXPECT_TRUE(customers->customers().empty()) << "the first customer comes one interval after the request";
    engine.Step();
    ASSERT_EQ(customers->customers().size(), 1u);
    Orders::Customer& customer = *customers->customers()[0];
    EXPECT_EQ(customer.id(), "Burger") << "the customer matches the producers' item";
    // The point lies at the origin: the spawn point (0, 0, 12) is 12 units away, the other one,
    // (20, 0, 12), more than 23.
    EXPECT_EQ(customer.transform().position(), glm::vec3(0.f, 0.f, 12.f))
        << "placed at the nearest spawn point";
    EXPECT_TRUE(point.reserved());
    EXPECT_FALSE(point.haveOrder()) << "the order is announced on arrival only";

    ASSERT_TRUE(RunUntil([&] { return point.haveOrder(); }));
    // The customer halts within its stop distance of 0.05, not on the spot itself, so the
    // tolerance is slightly larger than that.
    EXPECT_LT(glm::distance(customer.transform().position(), point.orderPlace()->interactPoint().position()),
              0.06f);
    ASSERT_TRUE(point.orderModel());
    EXPECT_EQ(point.orderModel()->config()->id, "Burger");
    EXPECT_EQ(point.orderModel()->amount(), 1) << "the order size starts at 1";
    auto* bubble = point.sceneObject().FindChild("OrderBubble")->GetComponent<Orders::OrderView>();
    EXPECT_EQ(bubble->_amount->text(), "1");

    // Six more customer intervals pass here, and the maximum of 1 has to hold through them.
    engine.StepSeconds(3.0);
    EXPECT_EQ(customers->customers().size(), 1u) << "never more customers than the maximum";
}

TEST_F(CustomersTest, OrderSizesCoverOneToTheMaximumInclusive) {
    NoWorkers();
    Build();
    customers->maxOrdersAmount().SetStartValue(3);
    std::set<int> sizes;
    std::set<std::string> kinds;
    // The sizes are drawn at random, and the fixture's fixed seed makes the 200 draws repeatable.
    // The sets drop duplicates, leaving just the values that occurred.
    for (int i = 0; i < 200; ++i) {
        Orders::OrderModelPtr order = customers->GenerateOrder();
        ASSERT_TRUE(order);
        sizes.insert(order->startAmount());
        kinds.insert(order->config()->id);
    }
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(kinds, std::set<std::string>{"Burger"}) << "one kind per producer place in the cycle";
}

TEST_F(CustomersTest, OrdersCycleOverTheRegisteredProducerPlaces) {
    NoWorkers();
    producers = {ProducerSetup{"Burger"}, ProducerSetup{"Soda", {8.f, 0.f, -4.f}},
                 ProducerSetup{"Burger", {12.f, 0.f, -4.f}}};
    Build();
    std::vector<std::string> kinds;
    for (int i = 0; i < 6; ++i) kinds.push_back(customers->GenerateOrder()->config()->id);
    // The cycle runs over places and not over kinds of item, so with two Burger places Burger gets
    // two of every three orders. The fourth order starts again at the first place.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Burger", "Soda", "Burger", "Burger", "Soda", "Burger"}));
}

TEST_F(CustomersTest, NoProducerPlaceMeansNoOrder) {
    NoWorkers();
    // The last value switches the place off before the level starts, so it is not registered and
    // the order cycle is empty.
    producers = {ProducerSetup{"Burger", {4.f, 0.f, -4.f}, 1.f, 1.f, 1.f, false}};
    Build();
    EXPECT_FALSE(customers->GenerateOrder()) << "an empty cycle yields no order";
    engine.StepSeconds(3.0);
    EXPECT_TRUE(customers->customers().empty());
    EXPECT_FALSE(Point(0).reserved());

    // The place comes on later: the loop asks again instead of stalling for good.
    ProducerPlace(0).sceneObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return Point(0).haveOrder(); }));
    EXPECT_EQ(customers->customers().size(), 1u);
}

TEST_F(CustomersTest, ASwitchedOffPointGetsNoCustomerUntilItComesOn) {
    NoWorkers();
    levelData["orders"]["points"] = nlohmann::json::parse(R"([
        {"position": [0, 0, 0], "active": false},
        {"position": [6, 0, 0]}])");
    // Two customers are allowed for two points, so the limit cannot be what keeps the second
    // customer away; only the switched-off point can.
    levelData["customers"]["maxCustomers"] = 2;
    Build();
    engine.StepSeconds(6.0);
    Orders::OrderPoint& locked = Point(0);
    Orders::OrderPoint& open = Point(1);
    EXPECT_FALSE(locked.reserved());
    EXPECT_FALSE(locked.haveOrder());
    EXPECT_TRUE(open.haveOrder());
    EXPECT_EQ(customers->customers().size(), 1u) << "the second callback found no free active point";

    locked.sceneObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return locked.haveOrder(); })) << "switching the point on asks again";
    EXPECT_EQ(customers->customers().size(), 2u);
}

TEST_F(CustomersTest, ServedCustomerLeavesForTheFieldsEnterPointAndIsReplaced) {
    NoWorkers();
    Build();
    Orders::OrderPoint& point = Point(0);
    ASSERT_TRUE(RunUntil([&] { return point.haveOrder(); }));
    // Keeps hold of the customer for the checks below, since the manager drops it from its list
    // once it is served.
    Ref<Orders::Customer> served(customers->customers()[0].get());
    std::vector<::Game::Characters::Core::Character*> arrived;
    field->onAllyArrived.On([&](::Game::Characters::Core::Character* c) { arrived.push_back(c); });

    // The order size is 1, so a single item completes it; this call takes the place of a worker's
    // delivery.
    point.orderModel()->Add();
    EXPECT_TRUE(point.completed());
    EXPECT_TRUE(point.haveOrder()) << "the customer waits out the place's pause";
    // This is the completeEffectsDuration of the level data, 16 frames. The point gives up its
    // order and its reservation only when that time is over.
    engine.StepSeconds(0.25);
    EXPECT_FALSE(point.haveOrder());
    EXPECT_FALSE(point.reserved());
    // The list may be empty or already hold the next customer; both are fine as long as the served
    // one is gone from it.
    EXPECT_TRUE(customers->customers().empty() || customers->customers()[0].get() != served.get());

    ASSERT_TRUE(RunUntil([&] { return !arrived.empty(); }));
    EXPECT_EQ(arrived[0], served.get());
    EXPECT_LT(glm::distance(served->transform().position(), glm::vec3(-10.f, 0.f, 0.f)), 0.06f);
    EXPECT_TRUE(RunUntil([&] { return point.haveOrder(); })) << "a new customer took the freed point";
}

// Every customer brings a new order: following it to its completion, as its point and its bubble
// do, allocates nothing once the engine's free lists are warm.
TEST_F(CustomersTest, FollowingANewOrderToItsCompletionAllocatesNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    NoWorkers();
    Build();
    Platform::Object follower;
    int completions = 0;
    auto follow = [&] {
        Orders::OrderModelPtr order = customers->GenerateOrder();
        ASSERT_TRUE(order);
        order->onComplete.On(follower, [&completions] { ++completions; });
        order->onComplete.Once(follower, [&completions] { completions += 10; });
        while (!order->completed()) order->Add();
    };
    // The first two rounds fill the free lists, so that the third, the only one counted, can take
    // what it needs from them. The completions are reset for the same reason.
    follow();
    follow();
    completions = 0;
    test_alloc::AllocationCount count;
    follow();
    EXPECT_EQ(count.Stop(), 0u);
    // The two listeners add different amounts, so the sum tells them apart: 1 + 10 = 11, while a
    // repeated On would give 12 and a repeated Once 21.
    EXPECT_EQ(completions, 11) << "each follower once";
}

TEST_F(CustomersTest, BubbleCountsDownOnceAcrossTogglesAndHidesWhenFull) {
    NoWorkers();
    Build();
    customers->maxOrdersAmount().SetStartValue(3);
    Orders::OrderPoint& point = Point(0);
    // A fresh order of 3 for the next customer.
    ASSERT_TRUE(RunUntil([&] { return point.haveOrder(); }));
    auto* bubble = point.sceneObject().FindChild("OrderBubble")->GetComponent<Orders::OrderView>();
    // An order made by hand has a known size of 3, and no point or customer listens to it, so the
    // listener counts below are the bubble's alone.
    auto order = std::make_shared<Orders::OrderModel>(Item("Burger"), 3);
    bubble->Show(&point, order);
    // Switching off and on and then showing the same order again are the moments at which the
    // bubble could subscribe twice. A double subscription would also report each added item twice.
    bubble->sceneObject().SetActive(false);
    bubble->sceneObject().SetActive(true);
    bubble->Show(&point, order);
    EXPECT_EQ(order->onChange.count(), 1) << "a new show lets go of the one before";
    EXPECT_EQ(order->onComplete.count(), 1);

    int changes = 0;
    bubble->onChange.On([&] { ++changes; });
    std::vector<std::string> labels{bubble->_amount->text()};
    for (int i = 0; i < 3; ++i) {
        order->Add();
        labels.push_back(bubble->_amount->text());
    }
    // The label shows what is still missing and not what was delivered, so it starts at 3 and ends
    // at 0.
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(changes, 3);
    // The bubble keeps itself in this blocker for as long as its view has to stay visible; leaving
    // it lets the view hide.
    EXPECT_FALSE(bubble->_view->hideBlocker.Contains(*bubble)) << "hidden when the order is full";
}

}  // namespace

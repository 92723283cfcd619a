/*
 * Plays small shop levels frame by frame and checks how orders reach workers, how long each stage
 * of a job lasts, and who holds a workers place meanwhile. Tests change the JSON level data or the
 * producer list first, because Build makes the level from them, and add further workers
 * afterwards. Orders are mostly left to arise from arriving customers, with RunUntil stepping the
 * engine to the moment of interest; a few tests give a job or start a hand-over directly to force
 * a rare overlap. Wallet balances are compared with an earlier reading, so the starting balance
 * does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "GameCore/Game/Scripts/Orders/Customer.h"
#include "GameCore/Game/Scripts/Orders/ShopLevelTest.h"
#include "GameCore/Game/Scripts/Orders/WorkersTakeInteraction.h"
#include "GameCore/Game/Scripts/Workers/WorkerModel.h"

namespace {

using namespace ShopTesting;

class WorkersTest : public ShopLevelTest {
protected:
    double Now() const { return engine.time().time; }
    // Two workers, one point with a long pause after each hand-over and a next customer who is
    // there before that pause ends.
    void BuildWithHandOverPause() {
        // The 1.5 s pause has to outlast the 0.25 s customer delay plus the walk, which the speed
        // of 20 keeps short. Lengthen either one too far and the overlap these tests need never
        // happens.
        levelData["orders"]["points"][0]["handOverEffectsDuration"] = 1.5;
        levelData["orders"]["points"][0]["completeEffectsDuration"] = 0;
        levelData["customers"]["newCustomerDelay"] = 0.25;
        levelData["customers"]["speed"] = 20;
        Build();
        // Build already brings one worker, so a single Add makes two.
        workersFabric->Add();
    }
    // Steps frame by frame until `done`; answers the game time it became true.
    std::optional<double> TimeOf(const std::function<bool()>& done, double seconds = 30.0) {
        // The time is read right after the step that made `done` true, so it is exact to one
        // frame. Running out of `seconds` gives nullopt rather than a time.
        if (!RunUntil(done, seconds)) return std::nullopt;
        return Now();
    }
};

TEST_F(WorkersTest, TheNearestIdleWorkerTakesANewOrderAndTiesGoToTheFirstRegistered) {
    struct Case {
        const char* name;
        nlohmann::json spawns;
    };
    for (const Case& c : {Case{"nearest", nlohmann::json::parse("[[0, 0, -12], [0, 0, -2], [0, 0, -20]]")},
                          Case{"tie", nlohmann::json::parse("[[-3, 0, 1.5], [3, 0, 1.5]]")}}) {
        SCOPED_TRACE(c.name);
        levelData["workers"]["spawnPoints"] = c.spawns;
        Build();
        // Counts from 1 because the first worker comes with Build: three spawn points need two
        // more.
        for (std::size_t i = 1; i < c.spawns.size(); ++i) workersFabric->Add();
        ASSERT_EQ(world->workers().size(), c.spawns.size());
        const glm::vec3 target = Point(0).orderPlace()->interactPoint().position();
        Workers::Worker* expected = nullptr;
        float best = INFINITY;
        for (const auto& w : world->workers()) {
            const float d = glm::distance(w->transform().position(), target);
            // The expected worker is worked out from the positions the workers really have, not
            // from the order of the JSON. The 1e-4 margin matters in the tie case: the spawns at x
            // = -3 and x = 3 may differ by rounding alone, and a plain less-than could then pick
            // the later worker.
            if (d < best - 1e-4f) {
                best = d;
                expected = w.get();
            }
        }
        ASSERT_TRUE(RunUntil([&] { return Point(0).haveOrder(); }));
        // Checked on the very frame the order appears, so the assignment must happen within that
        // frame. The other workers must stay idle.
        for (const auto& w : world->workers())
            EXPECT_EQ(w->inWork, w.get() == expected) << w->transform().position().x;
        level->Destroy();
        engine.Step();
    }
}

TEST_F(WorkersTest, AFinishingWorkerTakesTheWaitingOrderAQuarterSecondLaterOnlyIfStillIdle) {
    levelData["orders"]["points"] =
        nlohmann::json::parse(R"([{"position": [0, 0, 0]}, {"position": [6, 0, 0]}])");
    levelData["customers"]["maxCustomers"] = 2;
    Build();
    Workers::Worker& worker = WorkerAt(0);
    ASSERT_TRUE(RunUntil([&] { return Point(0).haveOrder() && Point(1).haveOrder(); }));
    ASSERT_TRUE(worker.inWork);
    Orders::OrderPoint* first = worker.job()->orderPoint();
    // Either point may get the first customer, so the waiting one is found from the job the worker
    // took.
    Orders::OrderPoint* second = first == &Point(0) ? &Point(1) : &Point(0);
    EXPECT_FALSE(second->workersPlace()->reserved()) << "the second order waits: no idle worker";

    ASSERT_TRUE(RunUntil([&] { return !worker.inWork; }));
    // Stops one frame short of the quarter second and then takes a single step, which pins the
    // retry to that frame: neither earlier nor later passes.
    engine.StepSeconds(0.25 - kFrame);
    EXPECT_FALSE(worker.inWork);
    engine.Step();
    ASSERT_TRUE(worker.inWork) << "the retry 0.25 s after the job";
    EXPECT_EQ(worker.job()->orderPoint(), second);

    // A job given inside the retry's window wins: the retry then does nothing.
    ASSERT_TRUE(RunUntil([&] { return !worker.inWork; }));
    ASSERT_TRUE(RunUntil([&] { return first->haveOrder() && !first->completed(); }));
    // Guards the setup: if the retry had already given the worker a job, the next call would no
    // longer test a job given inside the window.
    ASSERT_FALSE(worker.inWork);
    orders->CompleteOrder(worker, *first);
    auto given = worker.job();
    // Half a second is twice the retry delay, so a retry that replaced the job would have shown by
    // now.
    engine.StepSeconds(0.5);
    EXPECT_EQ(worker.job(), given);
}

TEST_F(WorkersTest, ProductionPausesTheHandOverDelayAndIncomePaidOnHandOver) {
    for (float pause : {0.1f, 0.5f}) {
        SCOPED_TRACE(pause);
        producers = {ProducerSetup{"Burger", {4.f, 0.f, -4.f}, 1.f, pause, 1.f}};
        Build();
        Pay("Burger", 12.5f);
        const float before = wallet->amount();
        auto& producerPlace = ProducerPlace(0);
        Workers::Worker& worker = WorkerAt(0);
        std::optional<double> produced, released, paid;
        // The listeners go on before the order arrives, so that no event is missed. They capture
        // this pass's locals by reference, which is why the level is destroyed before the pass
        // ends.
        producerPlace.onComplete.On([&] { produced = Now(); });
        producerPlace.onReserveChanged.On([&](bool reserved) {
            // Keeps the latest release, while `paid` below keeps the first change. It is read once
            // the worker carries the item, 1 s after production, when even the 0.5 s pause is
            // over.
            if (!reserved) released = Now();
        });
        wallet->onChange().On([&](float) {
            if (!paid) paid = Now();
        });
        Orders::OrderPoint& point = Point(0);

        ASSERT_TRUE(RunUntil([&] { return point.haveOrder(); }));
        auto carrying = TimeOf([&] { return !worker.container->items().empty(); });
        ASSERT_TRUE(produced && carrying);
        EXPECT_NEAR(*carrying - *produced, 1.0, 1e-6) << "the item is handed over 1 s after production";
        ASSERT_TRUE(released);
        // A pause of 0.1 s counts as none: the place is expected to be free at the moment of
        // production. With 0.5 the release comes 0.5 s later.
        EXPECT_NEAR(*released - *produced, pause > 0.1f ? pause : 0.0, 1e-6)
            << "the place's completion pause";

        ASSERT_TRUE(RunUntil([&] { return point.completed(); }));
        ASSERT_TRUE(paid);
        EXPECT_FLOAT_EQ(wallet->amount() - before, 12.5f) << "paid as a float on hand-over";
        EXPECT_GE(*paid, *carrying);
        EXPECT_TRUE(worker.container->items().empty());
        level->Destroy();
        engine.Step();
    }
}

TEST_F(WorkersTest, AJobServesOnlyTheOrderItWasMadeFor) {
    // A long pause after the hand-over, a customer who leaves at once and a slow new customer:
    // the next order is prepared at the point while the worker still waits out its pause.
    levelData["orders"]["points"][0]["handOverEffectsDuration"] = 1.5;
    levelData["orders"]["points"][0]["completeEffectsDuration"] = 0;
    levelData["customers"]["newCustomerDelay"] = 0.25;
    levelData["customers"]["speed"] = 1.5;
    Build();
    Pay("Burger", 10.f);
    Orders::OrderPoint& point = Point(0);
    Workers::Worker& worker = WorkerAt(0);
    ASSERT_TRUE(RunUntil([&] { return point.haveOrder(); }));
    auto firstOrder = point.orderModel();
    ASSERT_TRUE(RunUntil([&] { return firstOrder->completed(); }));
    const float afterFirst = wallet->amount();
    // The point swaps in the next order before its customer is there; `haveOrder` turns true only
    // later, on arrival. The test works in the gap between the two.
    ASSERT_TRUE(RunUntil([&] { return point.orderModel() != firstOrder; })) << "the next order is prepared";
    ASSERT_TRUE(worker.inWork) << "still in its pause";

    ASSERT_TRUE(RunUntil([&] { return !worker.inWork; })) << "the finished job ends";
    ASSERT_TRUE(RunUntil([&] { return point.haveOrder(); }));
    EXPECT_EQ(wallet->amount(), afterFirst) << "nothing was delivered before the new customer arrived";
    // An amount still at its start shows that the old job, running on past the swap, took no piece
    // off the new order.
    EXPECT_EQ(point.orderModel()->amount(), point.orderModel()->startAmount());
    EXPECT_TRUE(worker.inWork) << "the arrival gives the order to the idle worker";
}

// An order point has one worker at a time. With a pause after the hand-over, the next customer
// arrives while the worker that served the last order still holds the workers place: the new
// order waits for that worker's retry instead of going to the idle one: every order has one
// worker, who holds the workers place while it fills the order.
TEST_F(WorkersTest, AnOrderArrivingDuringTheHandOverPauseGetsOneWorker) {
    BuildWithHandOverPause();
    ASSERT_EQ(world->workers().size(), 2u);
    Pay("Burger", 10.f);
    Orders::OrderPoint& point = Point(0);
    Interactions::BaseInteractionPlace& place = *point.workersPlace();

    // A set per order, so a worker seen on many frames counts once and a second entry means two
    // workers served the same order.
    std::map<const Orders::OrderModel*, std::set<const Workers::Worker*>> servedBy;
    int ordersCompleted = 0;
    const Orders::OrderModel* counted = nullptr;
    const float start = wallet->amount();
    int pieces = 0;
    int placeLost = 0;  // frames where a job filling an order does not hold the workers place
    int shared = 0;     // frames where two unfinished jobs are at the point
    // Runs as the RunUntil condition, so it samples the level after each frame as well as deciding
    // when to stop.
    auto check = [&]() -> bool {
        int jobs = 0;
        for (const auto& w : world->workers()) {
            const auto& job = w->job();
            if (!w->inWork || !job || job->finished()) continue;
            ++jobs;
            servedBy[job->order().get()].insert(w.get());
            // The place matters only while the order is being filled; during the pause after
            // completion the job is not held to it. Being reserved is not enough, as the place
            // must be held by this very worker.
            if (!job->order()->completed() && !(place.reserved() && place.character() == w.get()))
                ++placeLost;
        }
        if (jobs > 1) ++shared;
        // A completed order stays at the point for several frames, so `counted` remembers the last
        // one and keeps it from being added again.
        if (auto order = point.orderModel(); order && order->completed() && order.get() != counted) {
            counted = order.get();
            ++ordersCompleted;
            pieces += order->startAmount();
        }
        return ordersCompleted >= 4;
    };
    ASSERT_TRUE(RunUntil(check, 60.0));
    for (const auto& [order, workers] : servedBy) EXPECT_EQ(workers.size(), 1u) << "one worker per order";
    EXPECT_EQ(placeLost, 0);
    EXPECT_EQ(shared, 0) << "the new order waited for the first worker's pause to end";
    // Four orders of 1, 2, 1 and 1 pieces, for example, must bring exactly 50.
    EXPECT_FLOAT_EQ(wallet->amount() - start, 10.f * static_cast<float>(pieces)) << "every piece paid once";
}

// A job that ends lets go of the workers place only while its own worker holds it: another
// worker given the point in the meantime keeps it.
TEST_F(WorkersTest, AFinishingJobLeavesAWorkersPlaceThatAnotherWorkerHolds) {
    BuildWithHandOverPause();
    Orders::OrderPoint& point = Point(0);
    Workers::Worker& first = WorkerAt(0);
    Workers::Worker& second = WorkerAt(1);
    ASSERT_TRUE(RunUntil([&] { return point.haveOrder() && first.inWork; }));
    auto order = point.orderModel();
    ASSERT_TRUE(RunUntil([&] { return point.orderModel() != order && point.haveOrder(); }));
    ASSERT_TRUE(first.inWork) << "still in its pause";
    // Gives the point to the second worker by hand, because the level itself would leave this
    // order waiting for the first. Now the first job ends while someone else holds the place.
    orders->CompleteOrder(second, point);
    ASSERT_TRUE(RunUntil([&] { return !first.inWork; }));
    EXPECT_TRUE(point.workersPlace()->reserved());
    // The reservation alone would not tell whose it is, so the holder is compared too.
    EXPECT_EQ(point.workersPlace()->character(), &second);
}

TEST_F(WorkersTest, AWaitingWorkerLeavesExactlyThePlacesItListenedTo) {
    levelData["orders"]["points"] =
        nlohmann::json::parse(R"([{"position": [0, 0, 0]}, {"position": [6, 0, 0]}])");
    levelData["customers"]["maxCustomers"] = 2;
    levelData["workers"]["spawnPoints"] = nlohmann::json::parse("[[0, 0, -4], [6, 0, -4]]");
    producers = {ProducerSetup{"Burger", {4.f, 0.f, -4.f}, 3.f},
                 ProducerSetup{"Burger", {8.f, 0.f, -4.f}, 1.f, 1.f, 1.f, false}};
    Build();
    workersFabric->Add();
    auto& busy = ProducerPlace(0);
    // Taken before any job waits, so listeners the level itself keeps on the place are not
    // mistaken for the job's.
    const int baseline = busy.onReserveChanged.count();
    ASSERT_TRUE(RunUntil([&] { return WorkerAt(0).inWork && WorkerAt(1).inWork; }));
    Workers::WorkerModel* waiting = nullptr;
    for (const auto& w : world->workers()) {
        // Dereferencing the job relies on the wait above, which made sure both workers are in
        // work.
        if (w->job()->waiting()) waiting = w->job().get();
    }
    ASSERT_TRUE(waiting) << "one job waits for the only place";
    EXPECT_EQ(busy.onReserveChanged.count(), baseline + 1);

    // The busy place leaves the register while the job waits, then a new place comes on.
    busy.sceneObject().SetActive(false);
    // Each switch gets its own frame, so the job goes through a moment with no place to use before
    // the new one appears.
    engine.Step();
    ProducerPlace(1).sceneObject().SetActive(true);
    engine.Step();
    EXPECT_FALSE(waiting->waiting()) << "the new place started the trip at once";
    EXPECT_TRUE(ProducerPlace(1).reserved());
    EXPECT_EQ(busy.onReserveChanged.count(), baseline) << "no listener left on the place that went";
}

TEST_F(WorkersTest, AHandOverWithEmptyHandsSellsAndCountsNothing) {
    // Keeps the level's own workers from filling the order before the test's worker does.
    levelData["workers"]["spawnPoints"] = nlohmann::json::array();
    Build();
    Pay("Burger", 12.5f);
    Orders::OrderPoint& point = Point(0);
    ASSERT_TRUE(RunUntil([&] { return point.haveOrder(); }));
    auto order = point.orderModel();
    Workers::Worker* worker = workersFabric->Get();
    worker->sceneObject().SetActive(true);
    int passed = 0;
    point._takeInteraction->onGetOut.On([&](Items::ItemView*) { ++passed; });
    const float before = wallet->amount();

    // Starts the hand-over directly, with no job behind it. The 0.6 s is long enough for it to
    // finish, as the second run below completes in the same time.
    point.workersPlace()->StartInteract(worker);
    engine.StepSeconds(0.6);
    EXPECT_EQ(wallet->amount(), before);
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(order->amount(), order->startAmount());

    // The same hand-over carrying the item pays and counts it.
    auto* view = CoreSdk::Core::Modules::Modules::Get<Items::ItemsPool>()->Get("Burger");
    ASSERT_TRUE(view);
    worker->container->Add(*view);
    point.workersPlace()->StartInteract(worker);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(wallet->amount() - before, 12.5f) << "the wallet grows by the float income";
    EXPECT_EQ(Messages(), std::vector<std::string>{"+12"}) << "the message shows it truncated";
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(order->completed());
}

TEST_F(WorkersTest, AThirdWorkerWithTwoSpawnPointsReusesOneFromARefilledRound) {
    levelData["workers"]["spawnPoints"] = nlohmann::json::parse("[[0, 0, -4], [6, 0, -4]]");
    Build();
    workersFabric->Add();
    // The third worker, one more than there are spawn points.
    workersFabric->Add();
    ASSERT_EQ(world->workers().size(), 3u);
    EXPECT_EQ(workersFabric->workersCount(), 3);
    const glm::vec3 a = WorkerAt(0).transform().position();
    const glm::vec3 b = WorkerAt(1).transform().position();
    const glm::vec3 c = WorkerAt(2).transform().position();
    EXPECT_NE(a, b) << "one round uses every spawn point once";
    // Which of the two points comes up again is left open, so either is accepted.
    EXPECT_TRUE(c == a || c == b);
}

}  // namespace

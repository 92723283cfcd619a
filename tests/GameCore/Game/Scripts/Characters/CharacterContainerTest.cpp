/*
 * Spawns pooled customers and checks what they carry and how they walk. Adding an item view to a
 * character's container raises the range and uses of its attack module and makes that item the
 * weapon. Taking one out, or switching the character off, undoes this and sends the remaining
 * views back to the items pool. The movement test reads the order of the start, move and stop
 * events, and the last test counts allocations over loading and walking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "CoreSdk/CountingAllocator.h"

namespace CharacterTesting {
namespace {

class CharacterContainerTest : public CharacterFixture {
protected:
    void SetUp() override {
        burger = Item("Burger", 2.f, 3);
        soda = Item("Soda", 5.f, 1);
        Build({Kind("Customer")}, {burger, soda});
        pool = CoreSdk::Core::Modules::Modules::Get<Items::ItemsPool>();
        ASSERT_NE(pool, nullptr);
    }

    // Takes a view out of the item factories, a different one on each call while earlier ones are
    // out. The id has to be one given to Build, as the result is dereferenced here.
    Items::ItemView& View(const std::string& id) { return *fabrics->Get<Items::ItemView>(id); }

    std::shared_ptr<Items::ItemConfig> burger;
    std::shared_ptr<Items::ItemConfig> soda;
    Items::ItemsPool* pool = nullptr;
};

TEST_F(CharacterContainerTest, EveryCarriedItemAddsItsRangeAndUsesAndTheLastIsTheWeapon) {
    Chars::Character& customer = Spawn("Customer");
    Chars::CharacterContainer& container = *customer.container;
    Items::ItemView& first = View("Burger");
    Items::ItemView& second = View("Burger");
    container.Add(first);
    container.Add(second);
    container.Add(second);  // held already
    EXPECT_EQ(container.items().size(), 2u);
    // Two Burgers make 2 + 2 = 4 and 3 + 3 = 6. The repeated Add changes nothing, or these would
    // be 6 and 9.
    EXPECT_FLOAT_EQ(customer.attackModule->attackRange.Value(), 4.f);
    EXPECT_EQ(customer.attackModule->useAmount.Value(), 6);
    EXPECT_EQ(customer.attackModule->config(), burger);
    // Stacked upward under the hand.
    EXPECT_EQ(second.transform().parent(), container._container.get());
    EXPECT_FLOAT_EQ(second.transform().localPosition().y, container._offset);
}

TEST_F(CharacterContainerTest, TakingTheTopItemSendsTheOthersBackAndDisarms) {
    Chars::Character& customer = Spawn("Customer");
    Chars::CharacterContainer& container = *customer.container;
    Items::ItemView& a = View("Burger");
    Items::ItemView& b = View("Soda");
    Items::ItemView& c = View("Burger");
    for (Items::ItemView* v : {&a, &b, &c}) container.Add(*v);

    // Get hands over the last item added and empties the whole stack, so the total range of 9 and
    // the 7 uses both fall to 0.
    EXPECT_EQ(container.Get(), &c);
    EXPECT_TRUE(container.items().empty());
    EXPECT_EQ(c.transform().parent(), nullptr);  // let go at the scene root
    EXPECT_TRUE(c.sceneObject().activeSelf());
    for (Items::ItemView* v : {&a, &b}) {
        EXPECT_FALSE(v->sceneObject().activeSelf()) << "back in its pool";
        EXPECT_EQ(v->transform().parent(), &pool->transform());
    }
    EXPECT_FLOAT_EQ(customer.attackModule->attackRange.Value(), 0.f);
    EXPECT_EQ(customer.attackModule->useAmount.Value(), 0);
    EXPECT_EQ(customer.attackModule->config(), nullptr);
    EXPECT_EQ(container.Get(), nullptr);  // empty: nothing
}

TEST_F(CharacterContainerTest, SwitchingTheCharacterOffReturnsWhatItCarries) {
    Chars::Character& customer = Spawn("Customer");
    Items::ItemView& a = View("Soda");
    customer.container->Add(a);
    // Returning the character to its pool switches it off, and that alone makes the container give
    // its items back.
    fabrics->Return<Chars::Character>(customer.id(), &customer);
    EXPECT_FALSE(a.sceneObject().activeSelf());
    EXPECT_EQ(a.transform().parent(), &pool->transform());
    EXPECT_EQ(customer.attackModule->useAmount.Value(), 0);
}

TEST_F(CharacterContainerTest, AThrownItemLandsOnTheStack) {
    Chars::Character& customer = Spawn("Customer");
    customer.transform().position({3.f, 0.f, 0.f});
    Items::ItemView& a = View("Burger");
    customer.container->AddAnimated(a);
    EXPECT_TRUE(customer.container->items().empty());  // in the air
    engine.StepSeconds(0.6);
    ASSERT_EQ(customer.container->items().size(), 1u);
    EXPECT_EQ(a.transform().parent(), customer.container->_container.get());
    // The first item rests at the container's origin. The customer stands at x = 3, so a position
    // kept in world space would fail this.
    EXPECT_NEAR(glm::length(a.transform().localPosition()), 0.f, 1e-4f);
}

TEST_F(CharacterContainerTest, ReplacingAMoveStartsAgainWithoutAStopAndABlockStopsTheCharacter) {
    Chars::Character& customer = Spawn("Customer");
    Chars::CharacterMovement& movement = *customer.movement;
    std::vector<std::string> log;
    movement.onStartMove.On([&log] { log.push_back("start"); });
    movement.onStopMove.On([&log] { log.push_back("stop"); });
    movement.onMove.On(
        [&log](CoreSdk::Idle::Scripts::Entities::Movement::MoveModel*) { log.push_back("move"); });

    movement.Move({0.f, 0.f, 50.f});
    engine.StepSeconds(0.5);
    // The second Move replaces a walk still under way: a start and a move follow, with no stop
    // between them.
    movement.Move({0.f, 0.f, -50.f});
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move", "start", "move"}));
    ASSERT_GT(movement.actualSpeed(), 0.f);

    log.clear();
    movement.blocker().Add(*customer.attackModule);
    EXPECT_FLOAT_EQ(movement.actualSpeed(), 0.f);
    movement.blocker().Remove(*customer.attackModule);
    // Two starts come from blocking and releasing, and no stop, though the speed was 0 in between.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start"}));

    // Arrival ends the move with a stop.
    log.clear();
    movement.Move(customer.transform().position());
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move", "stop"}));
}

// A pooled character is made ready at its first activation: its first load of a few items, a
// later load, and a walk after an ended one cost the frame no allocation.
TEST_F(CharacterContainerTest, APooledCharacterCarriesAndWalksOnWithoutAllocating) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    Chars::Character& customer = Spawn("Customer");
    Chars::CharacterContainer& container = *customer.container;
    std::vector<Items::ItemView*> views;
    for (const char* id : {"Burger", "Soda", "Burger", "Soda"}) views.push_back(&View(id));
    // This short walk has to end before the count at the bottom, which relies on an ended walk to
    // take up again.
    customer.movement->Move({0.f, 0.f, 0.1f});
    ASSERT_TRUE(engine.StepUntil([&] { return customer.movement->currentModel()->ended(); }, 64));

    for (int round = 0; round < 2; ++round) {
        // The views were taken out beforehand, so the count covers the Add calls alone. Two
        // Burgers and two Sodas give 2 * 7 = 14 and 2 * 4 = 8.
        test_alloc::AllocationCount count;
        for (Items::ItemView* v : views) container.Add(*v);
        EXPECT_EQ(count.Stop(), 0u) << "round " << round;
        EXPECT_FLOAT_EQ(customer.attackModule->attackRange.Value(), 14.f);
        EXPECT_EQ(customer.attackModule->useAmount.Value(), 8);
        container.Remove(*views.back());
        EXPECT_EQ(customer.attackModule->useAmount.Value(), 0);
        // The others went back to their pool: take them out again.
        for (std::size_t i = 0; i + 1 < views.size(); ++i) views[i] = &View(views[i]->config()->id);
    }

    test_alloc::AllocationCount count;
    customer.movement->Move({0.f, 0.f, 5.f});
    EXPECT_EQ(count.Stop(), 0u) << "the ended walk is the next one";
}

}  // namespace
}  // namespace CharacterTesting

/*
 * Runs allies against enemies in a small battle level and checks damage rolls, the choice of
 * targets, the spending of uses, removal after death and the reuse of ally models. The tests call
 * Build first, because the controllers are looked up there, then place their characters and step
 * the engine until a condition holds or a frame limit runs out. At 64 frames a second, a limit of
 * 64 * 5 means five seconds. Ally starts the fight at once, while Fighter leaves that to the test.
 */
#include "BattleLevelTest.h"

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "CoreSdk/CountingAllocator.h"

namespace BattleTesting {
namespace {

class AllyControllerTest : public BattleLevelTest {};

// Item damage 4 with a critical chance of 0 never changes, of 100 always makes 7; a further
// critical multiply of 1.2 makes 8.4.
TEST_F(AllyControllerTest, CriticalHitsOnItemDamage) {
    Build();
    auto item = Item(4, 1, 1.f);
    struct Case {
        int chance;
        float extra;
        float expected;
    };
    // The level's critical multiplier is 1.75: 4 * 1.75 = 7, and 7 * 1.2 = 8.4. A chance of 250
    // gives the same 7 as 100, so the excess adds nothing.
    for (const Case& c :
         {Case{0, 1.f, 4.f}, Case{100, 1.f, 7.f}, Case{100, 1.2f, 8.4f}, Case{250, 1.f, 7.f}}) {
        SCOPED_TRACE(c.chance);
        // Modifiers are added and removed by their sender, so taking both off at the end of the
        // pass keeps one case out of the next.
        Platform::Object sender;
        allies->criticalChance.AddModifier(sender, IntModifier(c.chance, NumericAction::Add));
        allies->criticalValue.AddModifier(sender, FloatModifier(c.extra, NumericAction::Multiply), "extra",
                                          false);
        for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(allies->GetDamageAmount(item), c.expected);
        allies->criticalChance.RemoveModifier(sender);
        allies->criticalValue.RemoveModifier(sender);
    }
    // Through the level's item modifiers first.
    Platform::Object perk;
    allies->itemsController->damageModifier.AddModifier(perk, FloatModifier(2.f, NumericAction::Add));
    EXPECT_FLOAT_EQ(allies->GetDamageAmount(item), 6.f);
}

TEST_F(AllyControllerTest, AnAllyHuntsTheNearestEnemyAndHitsItForTheItemsDamage) {
    Build();
    // Made first although farther away, so a choice by order of creation would pick the wrong one.
    auto& far = Enemy({3.f, 0.f, 6.f});
    auto& near = Enemy({0.f, 0.f, 3.f});
    Character& ally = Ally({0.f, 0.f, 0.f}, Item(3, 5, 1.5f));
    ASSERT_TRUE(engine.StepUntil([&] { return Health(near) < 10.f; }, 64 * 5));
    EXPECT_FLOAT_EQ(Health(near), 7.f);
    EXPECT_FLOAT_EQ(Health(far), 10.f);
    EXPECT_LT(glm::distance(ally.transform().position(), near.transform().position()), 1.5f);
    EXPECT_TRUE(near.GetComponent<Modules::ProvocationModule>()->provoked())
        << "the enemy stops and faces its attacker";
    EXPECT_EQ(ModelOf(ally)->target(), &near);
}

// The ally's blow carries the rolled damage: with a chance of 100 every hit is x1.75.
TEST_F(AllyControllerTest, AnAllysBlowsCarryTheCriticalRoll) {
    Build();
    Platform::Object perk;
    allies->criticalChance.AddModifier(perk, IntModifier(100, NumericAction::Add));
    auto& enemy = Enemy({0.f, 0.f, 1.f}, 20.f);
    Ally({0.f, 0.f, 0.f}, Item(4, 2, 1.5f));
    ASSERT_TRUE(engine.StepUntil([&] { return Health(enemy) < 20.f; }, 64 * 5));
    EXPECT_FLOAT_EQ(Health(enemy), 13.f);
}

// Three uses and a use modifier of +1: four hits, then the ally dies on the completion of its
// fourth, lets its target go, and is removed (switched off) after the remover's delays.
TEST_F(AllyControllerTest, AnAllySpendsItsUsesThenLeavesTheField) {
    Build();
    Platform::Object perk;
    allies->itemsController->useAmountModifier.AddModifier(perk, IntModifier(1, NumericAction::Add));
    auto& enemy = Enemy({0.f, 0.f, 1.f}, 100.f);
    Character& ally = Ally({0.f, 0.f, 0.f}, Item(2, 3, 1.5f));
    // Held weakly, because a shared pointer kept here would hold the model after the controller
    // let it go.
    std::weak_ptr<Chars::Ally::AllyModel> model = ModelOf(ally);
    ASSERT_EQ(model.lock()->maxAttacks(), 4);
    int died = 0;
    allies->onDie.On([&](Character* c) { died += c == &ally; });
    ASSERT_TRUE(engine.StepUntil([&] { return died > 0; }, 64 * 10));
    EXPECT_FLOAT_EQ(Health(enemy), 92.f) << "four hits of 2";
    EXPECT_FALSE(enemy.GetComponent<Modules::ProvocationModule>()->provoked());
    EXPECT_TRUE(allies->models().empty()) << "the controller let the model go";
    EXPECT_TRUE(model.expired() || !model.lock()->alive()) << "it reads as destroyed";
    EXPECT_TRUE(ally.sceneObject().activeSelf());
    engine.StepSeconds(0.5 + kFrame);
    EXPECT_FALSE(ally.sceneObject().activeSelf()) << "removed after 0.25 + 0.25 s";
}

TEST_F(AllyControllerTest, AnAllyWithNoUsesLeavesAtOnce) {
    Build();
    Enemy({0.f, 0.f, 1.f});
    // No item means no uses: StartFight already leaves the ally dead and without a model, which is
    // checked before the engine steps.
    Character& ally = Ally({0.f, 0.f, 0.f}, nullptr);
    EXPECT_TRUE(allies->models().empty());
    EXPECT_TRUE(ally.healthModule->isDead());
    engine.StepSeconds(0.5 + kFrame);
    EXPECT_FALSE(ally.sceneObject().activeSelf());
}

TEST_F(AllyControllerTest, AnAllyFollowsATargetThatWalkedOffAfterItsMoveEnded) {
    Build();
    // Inside the ally's stop distance: its walk ends on arrival at once.
    auto& enemy = Enemy({0.f, 0.f, 0.3f}, 100.f);
    Character& ally = Ally({0.f, 0.f, 0.f}, Item(1, 10, 1.f));
    ASSERT_TRUE(engine.StepUntil([&] { return Health(enemy) < 100.f; }, 64 * 5));
    auto model = ModelOf(ally);
    ASSERT_TRUE(model->moveModel()->ended());
    // While the blow finishes, the enemy is carried far out of range.
    enemy.transform().position({6.f, 0.f, 6.f});
    // The first blow has already lowered the health, so the wait needs a fresh mark. The enemy is
    // now about 8.5 away, a walk of roughly a second at the fighter's speed of 8.
    const float before = Health(enemy);
    ASSERT_TRUE(engine.StepUntil([&] { return Health(enemy) < before; }, 64 * 5)) << "it walks again";
    EXPECT_LT(glm::distance(ally.transform().position(), enemy.transform().position()), 1.f);
}

TEST_F(AllyControllerTest, AnAllyWhoseTargetDiesPicksTheNextOne) {
    Build();
    // One hit of 2 kills it, which leaves four of the five uses for the second enemy.
    auto& first = Enemy({0.f, 0.f, 1.f}, 2.f);
    auto& second = Enemy({0.f, 0.f, 4.f}, 10.f);
    Character& ally = Ally({0.f, 0.f, 0.f}, Item(2, 5, 1.5f));
    ASSERT_TRUE(engine.StepUntil([&] { return first.healthModule->isDead(); }, 64 * 5));
    ASSERT_TRUE(engine.StepUntil([&] { return Health(second) < 10.f; }, 64 * 5));
    EXPECT_EQ(ModelOf(ally)->target(), &second);
    EXPECT_TRUE(row->characters().size() == 1 && row->characters()[0].get() == &second)
        << "the dead one left its lane";
}

TEST_F(AllyControllerTest, RecentTargetsAreAvoidedAndTheListRestartsAtTen) {
    Build();
    auto& a = Enemy({0.f, 0.f, 1.f});
    auto& b = Enemy({0.f, 0.f, 1.5f});
    // A Fighter has no model in the controller, so nothing but the calls below asks for a target
    // and fills the used list.
    Character& seeker = Fighter({0.f, 0.f, 0.f}, nullptr);
    engine.Step();  // the allies' tick rebuilds the grid
    EXPECT_EQ(allies->TryGetTarget(seeker), &a);
    EXPECT_EQ(allies->TryGetTarget(seeker), &b) << "the nearest was handed out already";
    EXPECT_EQ(allies->TryGetTarget(seeker), &a) << "every one was: the nearest again";
    // Three calls were made above, so seven more bring the list to ten, repeats included. The
    // eleventh call clears it and records its own target, which leaves one entry.
    for (int i = 0; i < 7; ++i) allies->TryGetTarget(seeker);
    ASSERT_EQ(allies->usedTargets().size(), 10u);
    allies->TryGetTarget(seeker);
    EXPECT_EQ(allies->usedTargets().size(), 1u);

    // The two enemies drop out for different reasons, b through a damage block and a by being
    // switched off, and with neither attackable the search returns null.
    b.damageModule->damageBlocker.Add(seeker);
    EXPECT_FALSE(allies->CanAttack(b));
    a.sceneObject().SetActive(false);
    EXPECT_FALSE(allies->CanAttack(a));
    EXPECT_EQ(allies->TryGetTarget(seeker), nullptr);
}

// A dead ally's model is kept and taken by a later ally as a new one: a later identity, its own
// character and uses; a handle to it reads empty meanwhile, and one still held keeps it from reuse.
// Taking an ally in allocates nothing.
TEST_F(AllyControllerTest, AnAllysModelIsTakenAsANewOneWithoutAllocating) {
    Build();
    auto& enemy = Enemy({0.f, 0.f, 1.f}, 100.f);
    Character& first = Fighter({0.f, 0.f, 0.f}, Item(2, 1, 1.5f));
    // Instance ids grow with each object made, so before and after bracket the call: an id between
    // them was given out during StartFight.
    Platform::Object before;
    {
        test_alloc::AllocationCount count;
        allies->StartFight(&first);
        if (test_alloc::available()) EXPECT_EQ(count.Stop(), 0u);
    }
    Platform::Object after;
    // A raw pointer does not hold the model, so it can be taken again; the id is copied below
    // because reuse replaces it.
    const Chars::Ally::AllyModel* firstModel = ModelOf(first).get();
    ASSERT_NE(firstModel, nullptr);
    EXPECT_GT(firstModel->instanceId(), before.instanceId());
    EXPECT_LT(firstModel->instanceId(), after.instanceId());
    EXPECT_TRUE(firstModel->alive());
    const Platform::ObjectId firstId = firstModel->instanceId();
    ASSERT_TRUE(engine.StepUntil([&] { return first.healthModule->isDead(); }, 64 * 10));
    EXPECT_FLOAT_EQ(Health(enemy), 98.f);
    EXPECT_TRUE(allies->models().empty());

    Character& second = Fighter({0.f, 0.f, 0.f}, Item(2, 1, 1.5f));
    allies->StartFight(&second);
    std::shared_ptr<Chars::Ally::AllyModel> secondModel = ModelOf(second);
    ASSERT_EQ(secondModel.get(), firstModel);
    EXPECT_GT(secondModel->instanceId(), after.instanceId());
    EXPECT_NE(secondModel->instanceId(), firstId);
    EXPECT_TRUE(secondModel->alive());
    EXPECT_FALSE(secondModel->isDead());
    EXPECT_EQ(secondModel->perfomedAttacks(), 0);
    EXPECT_EQ(secondModel->attacksLeft(), 1);
    // The shared pointer is dropped once the handle exists, so from here on the handle is the
    // test's only hold on the model.
    Platform::Ref<Chars::Ally::AllyModel> held(secondModel.get());
    secondModel.reset();
    ASSERT_TRUE(engine.StepUntil([&] { return second.healthModule->isDead(); }, 64 * 10));
    EXPECT_FLOAT_EQ(Health(enemy), 96.f) << "the reused model struck for its own ally";
    EXPECT_FALSE(held) << "a handle to a dead ally's model reads empty";

    Character& third = Fighter({0.f, 0.f, 0.f}, Item(2, 1, 1.5f));
    allies->StartFight(&third);
    EXPECT_NE(ModelOf(third).get(), held.raw()) << "a model a handle holds is never made anew";
    EXPECT_FALSE(held);
    ASSERT_TRUE(engine.StepUntil([&] { return third.healthModule->isDead(); }, 64 * 10));
    EXPECT_FLOAT_EQ(Health(enemy), 94.f);
}

TEST_F(AllyControllerTest, AServedCustomerReachingTheEnterPointBecomesAnAlly) {
    Build();
    Character& customer = Fighter({-4.f, 0.f, 6.f}, Item(1, 1, 1.f));
    field->AllyStartFight(customer);
    // Not an ally yet: it first walks 6 units to the enter point at (-4, 0, 0), which takes about
    // 0.75 s at speed 8.
    EXPECT_TRUE(allies->models().empty());
    ASSERT_TRUE(engine.StepUntil([&] { return !allies->models().empty(); }, 64 * 5));
    EXPECT_EQ(allies->models()[0]->character(), &customer);
}

TEST_F(AllyControllerTest, ThePauseHoldsTheTicksAndTheBlowsInFlight) {
    Build();
    auto& enemy = Enemy({0.f, 0.f, 1.f}, 100.f);
    Character& ally = Ally({0.f, 0.f, 0.f}, Item(1, 10, 1.5f));
    // The attack has begun but its apply delay of 0.25 s has not run out, so no damage is done
    // yet.
    ASSERT_TRUE(engine.StepUntil([&] { return ModelOf(ally)->isAttack(); }, 64 * 2));
    Platform::Object popup;
    // The pause is held under the popup object, and Unpause has to name the same one. The 2 s
    // stepped meanwhile are eight times the apply delay.
    pause->Pause(popup);
    engine.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(Health(enemy), 100.f) << "the blow under way waits";
    pause->Unpause(popup);
    ASSERT_TRUE(engine.StepUntil([&] { return Health(enemy) < 100.f; }, 64));
}

}  // namespace
}  // namespace BattleTesting

/*
 * Follows a hit from the damage object through the health module to the character's model and its
 * controller, and checks which signals fire, in which order and how often. Small test doubles
 * record what reaches them: a model that logs and counts ticks, a controller that counts
 * pre-updates and an attack that leaves its hit uncompleted. Characters are spawned by the fixture
 * and enlisted in the controller, which ticks the models and reports kills and deaths. Most tests
 * share one log, so the order of events across separate objects can be compared as a single list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "GameCore/Game/Scripts/Characters/CharacterController.h"
#include "GameCore/Game/Scripts/Characters/CharacterModel.h"
#include "GameCore/Game/Scripts/Combat/Attacks/Attack.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"

namespace CharacterTesting {
namespace {

using GameCore::Game::Scripts::Combat::Damage;

// Writes its events under its own name to a log that it points to but does not own; the fixture
// holds the log.
class TestModel : public Chars::CharacterModel {
    PLATFORM_OBJECT(TestModel, Chars::CharacterModel)

    TestModel(Chars::Character& character, std::vector<std::string>& log, std::string name)
        : CharacterModel(character), _log(&log), _name(std::move(name)) {}

    // Counts the updates the controller passes on, not the engine's frames.
    int ticks = 0;

protected:
    // Runs after construction, so the model's own fields are there.
    void OnInit() override { _log->push_back(_name + " init"); }
    void OnUpdate() override { ++ticks; }
    void OnDie() override { _log->push_back(_name + " model die"); }

private:
    std::vector<std::string>* _log;
    std::string _name;
};

// An attack that completes its hit only when told.
class HeldAttack : public GameCore::Game::Scripts::Combat::Attacks::Attack {
    PLATFORM_OBJECT(HeldAttack, GameCore::Game::Scripts::Combat::Attacks::Attack)

    std::shared_ptr<Damage> last;
    // Applies the damage at once but never completes it, so the attacker stays in its attack until
    // a test calls Complete. Each call makes a new object, so comparing last with an earlier
    // pointer tells whether a second attack was started.
    std::shared_ptr<Damage> ApplyAttack(float amount, Chars::Character& target) override {
        last = std::make_shared<Damage>(amount, character(), target);
        last->Apply();
        return last;
    }
};

class TestController : public Chars::CharacterController<TestModel> {
    PLATFORM_OBJECT(TestController, Chars::CharacterController<TestModel>)

    int preUpdates = 0;

protected:
    // Counts separately from the models' ticks, so a test can see that this step runs even when
    // models are skipped.
    void OnPreUpdate() override { ++preUpdates; }
};

// Offers one kind with 5 health and one controller, with helpers to enlist, hit and listen to
// characters.
class HealthAndDamageTest : public CharacterFixture {
protected:
    // Frames of exactly 0.125 s, so a 0.5 s interval is four frames.
    HealthAndDamageTest() : CharacterFixture(0.125) {}

    void SetUp() override {
        Build({Kind("Enemy", 5.f)}, {}, 4);
        SceneObject& o = engine.Build("controller", [](SceneObject& c) { c.AddComponent<TestController>(); });
        controller = o.GetComponent<TestController>();
        engine.Step();  // its first frame hands it to the deferred callbacks
    }

    // Models are made through Create, not by a plain constructor call, so that OnInit runs on the
    // finished object. Enlisting writes an init entry to the log, so tests that compare the whole
    // log clear it afterwards.
    std::shared_ptr<TestModel> Enlist(Chars::Character& character, const std::string& name = "model") {
        auto model = Chars::CharacterModel::Create<TestModel>(character, log, name);
        controller->Add(model);
        return model;
    }

    // Records every signal of one character's hit path, in order.
    void Listen(Chars::Character& c) {
        c.damageModule->onTryToApplyDamage.On([this](Damage*) { log.push_back("try"); });
        c.damageModule->onApplyDamage.On([this](Damage*) { log.push_back("applied"); });
        // Amounts are cut to whole numbers in the log, so 4.995 would read as 4; the tests that
        // compare these entries use whole hits.
        c.healthModule->onDamage.On(
            [this](float x) { log.push_back("damage " + std::to_string(static_cast<int>(x))); });
        c.healthModule->onHealthChange.On(
            [this](float x) { log.push_back("health " + std::to_string(static_cast<int>(x))); });
        c.healthModule->onDie.On([this] { log.push_back("die"); });
        // These two listen on the shared controller, not on the character. They would record other
        // characters' deaths too, and a second call to Listen would log each one twice.
        controller->onKill.On([this](Chars::Character*) { log.push_back("kill"); });
        controller->onDie.On([this](Chars::Character*) { log.push_back("controller die"); });
    }

    // Sends a hit without an attacker through the full damage path, with its try, kill and applied
    // steps. Calling Damage on the health module directly starts further down that path.
    void Hit(Chars::Character& target, float amount) {
        Damage hit(amount, nullptr, target);
        hit.Apply();
    }

    TestController* controller = nullptr;
    std::vector<std::string> log;
};

TEST_F(HealthAndDamageTest, ModelsAreInitialisedAfterTheyAreBuilt) {
    // The name in the entry shows that the fields were set first. A virtual call from the base
    // constructor would not have reached TestModel's override at all.
    Enlist(Spawn("Enemy"), "first");
    EXPECT_EQ(log, std::vector<std::string>{"first init"});
}

TEST_F(HealthAndDamageTest, TheControllerTicksAtItsIntervalAndDropsTheRemainder) {
    struct Case {
        float delay;
        std::vector<int> ticksAfterFrame;  // after frames 1..n
    };
    const std::vector<Case> cases{
        {0.f, {1, 2, 3, 4, 5}},
        {0.5f, {0, 0, 0, 1, 1, 1, 1, 2}},
        {0.3f, {0, 0, 1, 1, 1, 2}},  // 0.375 reaches 0.3; the 0.075 over is not carried
    };
    for (const Case& c : cases) {
        // A new model for each case starts its count at 0. Each table also ends on a frame that
        // ticks, so no gathered time leaks into the next case; keep this when adding rows.
        auto model = Enlist(Spawn("Enemy"));
        controller->_updateDelay = c.delay;
        for (std::size_t f = 0; f < c.ticksAfterFrame.size(); ++f) {
            engine.Step();
            ASSERT_EQ(model->ticks, c.ticksAfterFrame[f]) << "delay " << c.delay << ", frame " << f + 1;
        }
        controller->Remove(*model);
    }
}

TEST_F(HealthAndDamageTest, AttackingDeadOrInactiveModelsAreSkippedButThePreUpdateRuns) {
    auto idle = Enlist(Spawn("Enemy"));
    auto off = Enlist(Spawn("Enemy"));
    auto dead = Enlist(Spawn("Enemy"));
    // Only the model is switched off here; its scene object is left alone.
    off->active(false);
    dead->character()->healthModule->Damage(100.f);
    engine.StepFrames(3);
    // The step in SetUp does not count, because the controller's updates begin with the frame
    // after it.
    EXPECT_EQ(controller->preUpdates, 3);
    EXPECT_EQ(idle->ticks, 3);
    EXPECT_EQ(off->ticks, 0);
    EXPECT_EQ(dead->ticks, 0);
    EXPECT_TRUE(dead->isDead());
}

TEST_F(HealthAndDamageTest, ALethalHitTellsOfTheKillFirstAndOfTheDeathInOrder) {
    Chars::Character& enemy = Spawn("Enemy");
    // Listening comes before enlisting, so the test's "die" entry stands ahead of the model's own
    // reaction. Swapping the two calls could change the expected order.
    Listen(enemy);  // as the effects that subscribe when the character is switched on
    Enlist(enemy, "enemy");
    log.clear();
    Hit(enemy, 5.f);
    // The kill is reported before health changes, and "applied" comes last, after the whole chain
    // of death has run.
    EXPECT_EQ(log, (std::vector<std::string>{"try", "kill", "damage 5", "health 0", "die", "enemy model die",
                                             "controller die", "applied"}));
    // A dead target refuses further hits, and no more kills are reported.
    log.clear();
    Hit(enemy, 5.f);
    EXPECT_EQ(log, std::vector<std::string>{"try"});
}

// Hits a character down to a remainder so small that ordinary changes of that size are ignored,
// and checks that it can still die, and only once.
TEST_F(HealthAndDamageTest, ASliverOfHealthCannotKeepAnEnemyAliveNorPayKillsTwice) {
    Chars::Character& enemy = Spawn("Enemy");
    Enlist(enemy);
    int kills = 0;
    int deaths = 0;
    controller->onKill.On([&kills](Chars::Character*) { ++kills; });
    enemy.healthModule->onDie.On([&deaths] { ++deaths; });

    Hit(enemy, 4.995f);  // leaves 0.005
    ASSERT_FALSE(enemy.healthModule->isDead());
    EXPECT_NEAR(enemy.healthModule->amount(), 0.005f, 1e-4f);
    // 0.005 - 0.004 leaves 0.001, which is above zero, so the hit is not lethal and the tolerance
    // drops the change.
    Hit(enemy, 0.004f);  // too small to change anything, and no kill is claimed
    EXPECT_EQ(kills, 0);
    EXPECT_NEAR(enemy.healthModule->amount(), 0.005f, 1e-4f);
    // 0.005 - 0.006 is below zero, so the amount is set to exactly 0.
    Hit(enemy, 0.006f);  // reaches zero: the write applies although it is below the tolerance
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(enemy.healthModule->isDead());
    EXPECT_FLOAT_EQ(enemy.healthModule->amount(), 0.f);
    for (int i = 0; i < 3; ++i) Hit(enemy, 1.f);
    EXPECT_EQ(kills, 1);
}

// The same objects are used again after their return to the pool, so whatever stops a second kill
// report must be cleared for the new life, or the total would stay below 3.
TEST_F(HealthAndDamageTest, APooledEnemyPaysOneKillInEachLife) {
    int kills = 0;
    controller->onKill.On([&kills](Chars::Character*) { ++kills; });
    Chars::Character* first = nullptr;
    for (int life = 0; life < 3; ++life) {
        Chars::Character& enemy = Spawn("Enemy");
        if (!first) first = &enemy;
        auto model = Enlist(enemy);
        Hit(enemy, 10.f);
        // The model leaves the controller before its character goes back to the pool, so the
        // controller does not keep ticking a model of an earlier life.
        controller->Remove(*model);
        fabrics->Return<Chars::Character>(enemy.id(), &enemy);
        // Spawn the other idle ones so that the first comes back in the next life.
        for (int i = 0; i < 3; ++i) fabrics->Return<Chars::Character>("Enemy", &Spawn("Enemy"));
    }
    EXPECT_EQ(kills, 3);
}

TEST_F(HealthAndDamageTest, HealthReadsItsMaximumUntilWrittenAndHealsOnlyWhatIsMissing) {
    Chars::Character& c = Spawn("Enemy");
    Modules::HealthModule& health = *c.healthModule;
    std::vector<float> heals;
    health.onHeal.On([&heals](float x) { heals.push_back(x); });
    int changes = 0;
    health.onHealthChange.On([&changes](float) { ++changes; });

    // Nothing has been written yet, so this is the kind's maximum.
    EXPECT_FLOAT_EQ(health.amount(), 5.f);
    health.Heal(3.f);  // at full health: nothing
    EXPECT_TRUE(heals.empty());
    EXPECT_EQ(changes, 0);
    health.Damage(4.f);
    // 1 of 5 is left, so a heal of 10 restores and reports only 4.
    health.Heal(10.f);
    EXPECT_EQ(heals, std::vector<float>{4.f});
    EXPECT_FLOAT_EQ(health.amount(), 5.f);
    health.Damage(0.005f);  // within the tolerance: no change
    EXPECT_FLOAT_EQ(health.amount(), 5.f);
    // A dead character is not healed back to life.
    health.Damage(5.f);
    // The amount is 0 here, so 5 is missing, yet the heal must be refused because the character is
    // dead.
    health.Heal(2.f);
    EXPECT_FLOAT_EQ(health.amount(), 0.f);
    EXPECT_TRUE(health.isDead());
}

TEST_F(HealthAndDamageTest, AnAttackHoldsTheAttackerUntilItsHitCompletes) {
    Chars::Character& attacker = Spawn("Enemy");
    Chars::Character& target = Spawn("Enemy");
    // The attack sits on a child of the attacker and is added before the model is created.
    auto& attack = SceneObject::CreateChild(attacker.sceneObject(), "Attack").AddComponent<HeldAttack>();
    auto model = Enlist(attacker);

    model->Attack(target);
    // The damage is used through this pointer below, so the test must end here if no attack was
    // made.
    ASSERT_TRUE(attack.last);
    EXPECT_TRUE(model->isAttack());
    EXPECT_TRUE(attacker.movement->blocker().isBlocked());
    EXPECT_FLOAT_EQ(target.healthModule->amount(), 4.f);  // no weapon: a hit of 1
    auto first = attack.last;
    model->Attack(target);  // one attack at a time
    // The same pointer means that ApplyAttack was not called a second time.
    EXPECT_EQ(attack.last, first);
    // Completing the hit ends the attack and lifts the block on movement that the attack had
    // placed.
    first->Complete();
    EXPECT_FALSE(model->isAttack());
    EXPECT_FALSE(attacker.movement->blocker().isBlocked());
}

}  // namespace
}  // namespace CharacterTesting

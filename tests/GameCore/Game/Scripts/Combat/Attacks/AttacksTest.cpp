#include "../../Characters/Ally/BattleLevelTest.h"

#include "CoreSdk/CountingAllocator.h"

#include "CoreSdk/AutoBattlers/Projectiles/Projectile.h"
#include "GameCore/Game/Scripts/Combat/Attacks/DelayedAttack.h"
#include "GameCore/Game/Scripts/Combat/Attacks/ProjectileAttack.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"

namespace BattleTesting {
namespace {

using Combat::Attacks::DelayedAttack;
using Combat::Attacks::ProjectileAttack;

class AttacksTest : public BattleLevelTest {
protected:
    // Calls the attack directly, without a character model deciding when to strike. The returned
    // damage is still pending, so a test can subscribe to its completion after the call and miss
    // nothing.
    std::shared_ptr<Combat::Damage> Strike(Character& attacker, Character& target, float amount) {
        auto* attack = attacker.attackModule->attack();
        EXPECT_NE(attack, nullptr);
        return attack->ApplyAttack(amount, target);
    }
};

// Applied 0.25 s after the start, completed 0.5 s after it, exactly once.
TEST_F(AttacksTest, ADelayedBlowLandsThenCompletes) {
    Build();
    auto& enemy = Enemy({0.f, 0.f, 1.f});
    Character& attacker = Fighter({0.f, 0.f, 0.f}, nullptr);
    engine.Step();
    auto damage = Strike(attacker, enemy, 3.f);
    int completed = 0;
    damage->onComplete.On([&] { ++completed; });
    EXPECT_EQ(damage->sender(), &attacker);
    // Stops one frame short of the apply delay, so the next single step must land the blow.
    engine.StepSeconds(0.25 - kFrame);
    EXPECT_FLOAT_EQ(Health(enemy), 10.f);
    engine.Step();
    EXPECT_FLOAT_EQ(Health(enemy), 7.f);
    EXPECT_TRUE(damage->applied);
    // The time since the strike is now 0.5 s less two frames: (0.25 - 1 frame) + 1 frame + (0.25 -
    // 2 frames). The blow has landed but the attack has not yet completed.
    engine.StepSeconds(0.25 - 2 * kFrame);
    EXPECT_EQ(completed, 0);
    engine.StepSeconds(2 * kFrame);
    EXPECT_EQ(completed, 1);
    // A further second shows that completion does not fire again.
    engine.StepSeconds(1.0);
    EXPECT_EQ(completed, 1);
}

// A fighter's blows reuse their hit lists and their spent hits: once warm, a blow allocates
// nothing, and a handle to a spent hit reads empty as if the hit had been destroyed (such a hit
// is never made anew).
TEST_F(AttacksTest, AWarmBlowAllocatesNothingAndASpentHitReadsGone) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    Build();
    auto& enemy = Enemy({0.f, 0.f, 1.f}, 100.f);
    Character& attacker = Fighter({0.f, 0.f, 0.f}, nullptr);
    engine.Step();
    Platform::Ref<Combat::Damage> spent;
    for (int blow = 0; blow < 3; ++blow) {
        auto damage = Strike(attacker, enemy, 1.f);
        if (blow == 0) spent = Platform::Ref<Combat::Damage>(damage.get());
        damage.reset();
        engine.StepSeconds(0.6);
    }
    EXPECT_FALSE(spent);

    test_alloc::AllocationCount count;
    Strike(attacker, enemy, 2.f);
    EXPECT_EQ(count.Stop(), 0u);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Health(enemy), 95.f);
}

// A fighter's very first blow, once another fighter has struck in the level, allocates nothing,
// with the area hit or without.
TEST_F(AttacksTest, AFightersFirstBlowAllocatesNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    Build();
    auto& enemy = Enemy({0.f, 0.f, 1.f}, 100.f);
    Enemy({0.3f, 0.f, 1.f}, 100.f);
    const auto area =
        nlohmann::json::parse(R"({"applyDelay": 0.25, "completeDelay": 0.5, "aoe": true, "angle": 60})");
    Character& warm = Fighter({0.f, 0.f, 0.f}, Item(1, 1, 2.f), area);
    engine.Step();  // the allies' grid
    Strike(warm, enemy, 1.f);
    engine.StepSeconds(0.6);
    for (const bool aoe : {false, true}) {
        SCOPED_TRACE(aoe);
        Character& fresh =
            aoe ? Fighter({0.f, 0.f, 0.f}, Item(1, 1, 2.f), area) : Fighter({0.f, 0.f, 0.f}, nullptr);
        engine.Step();
        test_alloc::AllocationCount count;
        Strike(fresh, enemy, 1.f);
        EXPECT_EQ(count.Stop(), 0u);
        engine.StepSeconds(0.6);
    }
}

// With the area hit, every enemy in the cone ahead (as far as the attack range) takes the full
// amount once; one behind the attacker takes nothing.
TEST_F(AttacksTest, TheAreaBlowHitsEveryEnemyInTheCone) {
    Build();
    // The left enemy stands about 23 degrees off the line to the target, and the right one about
    // 34, which is more than half of the 60 given as the angle and must still be hit. The one
    // behind is as near as the target, so only its direction spares it, while the last stands
    // ahead but too far away.
    auto& target = Enemy({0.f, 0.f, 1.f});
    auto& left = Enemy({-0.5f, 0.f, 1.2f});
    auto& right = Enemy({0.6f, 0.f, 0.9f});
    auto& behind = Enemy({0.f, 0.f, -1.f});
    auto& beyond = Enemy({0.f, 0.f, 3.f});
    Character& attacker = Fighter(
        {0.f, 0.f, 0.f}, Item(1, 1, 2.f),
        nlohmann::json::parse(R"({"applyDelay": 0.25, "completeDelay": 0.5, "aoe": true, "angle": 60})"));
    engine.Step();  // the allies' grid
    auto damage = Strike(attacker, target, 4.f);
    int completed = 0;
    damage->onComplete.On([&] { ++completed; });
    engine.StepSeconds(0.5 + kFrame);
    // 10 - 4 = 6 for each; a blow counted twice would leave 2.
    for (Character* hit : std::vector<Character*>{&target, &left, &right}) {
        EXPECT_FLOAT_EQ(Health(*hit), 6.f) << hit->sceneObject().name();
    }
    EXPECT_FLOAT_EQ(Health(behind), 10.f);
    EXPECT_FLOAT_EQ(Health(beyond), 10.f);
    EXPECT_EQ(completed, 1);
}

// A copy whose enemy went back to its pool and came out again before the blow landed passes it by.
TEST_F(AttacksTest, TheAreaBlowSparesARespawnedEnemy) {
    Build();
    auto& target = Enemy({0.f, 0.f, 1.f});
    // This enemy is close beside the target and inside the cone, so only its respawn can explain
    // why it is spared.
    auto& other = Enemy({0.3f, 0.f, 1.f});
    Character& attacker = Fighter(
        {0.f, 0.f, 0.f}, Item(1, 1, 2.f),
        nlohmann::json::parse(R"({"applyDelay": 0.25, "completeDelay": 0.5, "aoe": true, "angle": 60})"));
    engine.Step();
    Strike(attacker, target, 4.f);
    // Switching off and on between the strike and the blow at 0.25 s acts as the trip through the
    // pool.
    other.sceneObject().SetActive(false);
    other.sceneObject().SetActive(true);
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Health(target), 6.f);
    EXPECT_FLOAT_EQ(Health(other), 10.f);
}

// 6 units at 12 per second: the projectile lands after 0.5 s wherever the target went, and the
// attack completes 0.25 s later.
TEST_F(AttacksTest, AProjectileReachesItsMovingTargetOnTime) {
    Build();
    // The attack's launch point stands 1 up and 0.3 ahead of the attacker: 6 units to go.
    auto& enemy = Enemy({0.f, 1.f, 6.3f});
    Character& attacker =
        Fighter({0.f, 0.f, 0.f}, nullptr,
                nlohmann::json::parse(R"({"kind": "projectile", "shotDelay": 0, "completeDelay": 0.25})"));
    // The cast gives access to the projectile and its parent, which the checks below need.
    auto* attack = dynamic_cast<ProjectileAttack*>(attacker.attackModule->attack());
    ASSERT_NE(attack, nullptr);
    engine.Step();
    auto damage = Strike(attacker, enemy, 3.f);
    int completed = 0;
    damage->onComplete.On([&] { ++completed; });
    engine.Step();  // the shot leaves
    ASSERT_TRUE(attack->_projectile->sceneObject().activeSelf());
    // The straight path grows from 6 to about 6.32 units, yet the hit is still expected around 0.5
    // s, since the flight time is fixed when the shot leaves.
    enemy.transform().position({2.f, 1.f, 6.3f});
    engine.StepSeconds(0.5 - 3 * kFrame);
    EXPECT_FLOAT_EQ(Health(enemy), 10.f);
    EXPECT_TRUE(engine.StepUntil([&] { return Health(enemy) < 10.f; }, 4));
    EXPECT_FLOAT_EQ(Health(enemy), 7.f);
    EXPECT_FALSE(attack->_projectile->sceneObject().activeSelf()) << "back home, switched off";
    EXPECT_EQ(attack->_projectile->transform().parent(), attack->_projectileParent.get());
    EXPECT_FALSE(damage->applied) << "the projectile hits the target directly";
    // The 0.25 s before completion runs from the landing, not from the shot.
    EXPECT_EQ(completed, 0);
    engine.StepSeconds(0.25 + kFrame);
    EXPECT_EQ(completed, 1);
}

TEST_F(AttacksTest, AProjectileSparesATargetRespawnedMidFlight) {
    Build();
    auto& enemy = Enemy({0.f, 0.f, 6.f});
    Character& attacker =
        Fighter({0.f, 0.f, 0.f}, nullptr,
                nlohmann::json::parse(R"({"kind": "projectile", "shotDelay": 0, "completeDelay": 0})"));
    engine.Step();
    auto damage = Strike(attacker, enemy, 3.f);
    int completed = 0;
    damage->onComplete.On([&] { ++completed; });
    // The launch point is about 5.8 units from this enemy, or 0.48 s at 12 per second, so after
    // 0.25 s the projectile is still in the air.
    engine.StepSeconds(0.25);
    enemy.sceneObject().SetActive(false);
    enemy.sceneObject().SetActive(true);
    // Long enough for the flight to end, so unchanged health means the hit was dropped and not
    // merely late.
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Health(enemy), 10.f);
    EXPECT_EQ(completed, 1) << "the attack still ends";
}

TEST_F(AttacksTest, TheArcRisesByTheCurveTimesTheHeight) {
    Build();
    auto* mover = CoreSdk::Core::Modules::Modules::Get<CoreSdk::AutoBattlers::Projectiles::ProjectileMover>();
    mover->_yOffset = 2.f;
    mover->_speed = 8.f;
    // The curve runs from 0 up to 1 at half time and back to 0, so with a height of 2 the arc
    // peaks 2 units above the straight line.
    mover->_yOffsetCurve =
        Platform::Math::AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    SceneObject& start = engine.Build("start", [](SceneObject&) {});
    SceneObject& end = engine.Build("end", [](SceneObject&) {});
    // 8 units at a speed of 8 give exactly 1 s of flight.
    end.transform().position({0.f, 0.f, 8.f});
    SceneObject& thrown = engine.Build("projectile", [](SceneObject& p) {
        p.AddComponent<CoreSdk::AutoBattlers::Projectiles::Projectile>();
    });
    auto& projectile = *thrown.GetComponent<CoreSdk::AutoBattlers::Projectiles::Projectile>();
    int hits = 0;
    glm::vec3 hitAt{0.f};
    projectile.onHit.On([&](const glm::vec3& p) {
        ++hits;
        hitAt = p;
    });
    mover->Shot(projectile, start.transform(), end.transform());  // 1 s of flight
    // The position checked is that of half the flight, one frame before 0.5 s of stepping is over,
    // so the flight must count a frame that these steps do not.
    engine.StepSeconds(0.5 - kFrame);
    EXPECT_NEAR(thrown.transform().position().y, 2.f, 1e-3f) << "half time: the top of the arc";
    EXPECT_NEAR(thrown.transform().position().z, 4.f, 1e-3f);
    engine.StepSeconds(0.5 + kFrame);
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(glm::distance(hitAt, glm::vec3(0.f, 0.f, 8.f)), 0.f, 1e-3f);

    // A flight of no length lands inside the shot.
    mover->Shot(projectile, end.transform(), end.transform());
    // No engine step lies between the shot and this check, so the hit has to be signalled during
    // the call itself.
    EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace BattleTesting

/*
 * These tests cover a component that plays its object's particles on being switched on, and an
 * effect that flies an object along an arc to a destination. Both run on a real engine stepped by
 * hand, and the global log counters are cleared first so that a test can also assert that no error
 * was logged. The flight tests move or destroy the two ends midway to pin down where the object
 * lands and whom it belongs to.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "CoreSdk/Core/Fx/MoveFx.h"
#include "CoreSdk/Core/Fx/OnEnablePlayParticle.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Fx {
namespace {

using Platform::Engine;
using Platform::SceneObject;

// Compares each component on its own and prints both vectors on failure, since the condition alone
// would only report false.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(OnEnablePlayParticle, PlaysItsObjectsParticlesAtEverySwitchOn) {
    Engine engine;
    Platform::Log::ResetCounters();
    auto& object = SceneObject::Create("burst");
    // The component is added to an inactive object, so the first switch-on happens at the
    // SetActive(true) below and not while the scene is being set up.
    object.SetActive(false);
    auto& particles = object.AddComponent<Platform::ParticleSystem>();
    // Otherwise the system could start by itself and blur what playCount says about the component.
    particles.main().playOnAwake = false;
    particles.main().loop = false;
    object.AddComponent<OnEnablePlayParticle>();
    object.SetActive(true);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(particles.playCount(), 1);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(particles.playCount(), 2);

    SceneObject::Create("bare").AddComponent<OnEnablePlayParticle>();  // nothing to play
    EXPECT_EQ(Platform::Log::errorCount(), 0);
}

class MoveFxTest : public ::testing::Test {
protected:
    MoveFxTest() {
        Platform::Log::ResetCounters();
        fx._duration = 1.f;
        fx._yOffset = 2.f;
        destination.transform().position({10.f, 0.f, 0.f});
    }

    // The engine has to stay the first member: members are initialised in order of declaration,
    // and those after it create scene objects. The constructor body runs once they all exist.
    Engine engine;
    MoveFx& fx = SceneObject::Create("fx").AddComponent<MoveFx>();
    SceneObject& coin = SceneObject::Create("coin");
    SceneObject& destination = SceneObject::Create("wallet");
};

TEST_F(MoveFxTest, FliesAlongAnArcToTheMovingDestinationAndLandsThere) {
    int completions = 0;
    fx.Move(coin.transform(), destination.transform(), {0.f, 1.f, 0.f}, true, [&] { ++completions; });
    engine.StepSeconds(0.5);
    const glm::vec3 mid = coin.transform().position();
    // Halfway through the 1 s flight x is half of 10. The straight line to (10, 1, 0) would be at
    // y = 0.5 here.
    EXPECT_NEAR(mid.x, 5.f, 0.2f);
    EXPECT_GT(mid.y, 2.f);  // above the straight line by the arc
    destination.transform().position({10.f, 0.f, 6.f});
    // The total is 1.1 s, past the end. The landing point is the destination's new position plus
    // the offset: (10, 0, 6) + (0, 1, 0).
    engine.StepSeconds(0.6);
    EXPECT_EQ(completions, 1);
    ExpectNear(coin.transform().position(), {10.f, 1.f, 6.f});
    EXPECT_EQ(coin.parent(), &destination);
    ExpectNear(coin.transform().localPosition(), {0.f, 1.f, 0.f});
}

TEST_F(MoveFxTest, StopsWithItsTargetAndKeepsTheLastEndOfAGoneDestination) {
    auto flight = fx.Move(coin.transform(), destination.transform());
    engine.StepSeconds(0.3);
    coin.Destroy();
    // Leaves the engine frames in which to finish the destruction and let the flight notice it.
    engine.StepFrames(2);
    EXPECT_FALSE(flight.active());

    auto& second = SceneObject::Create("second");
    int completions = 0;
    fx.Move(second.transform(), destination.transform(), {}, true, [&] { ++completions; });
    engine.StepSeconds(0.3);
    // From here the flight has only the last known end, (10, 0, 0). It still lands there and
    // completes, but has no parent to attach to.
    destination.Destroy();
    engine.StepSeconds(1.0);
    EXPECT_EQ(completions, 1);
    ExpectNear(second.transform().position(), {10.f, 0.f, 0.f});
    EXPECT_EQ(second.parent(), nullptr);
    EXPECT_EQ(Platform::Log::errorCount(), 0);
}

}  // namespace
}  // namespace Marvek::Core::Fx

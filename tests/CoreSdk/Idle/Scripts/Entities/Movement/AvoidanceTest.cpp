/*
 * Checks how walkers slow down when others are close ahead, by running avoidance passes over small
 * hand-placed groups. The fixture builds a level, starts its container by hand and looks up the
 * avoidance module in it. A spawned walker carries an avoidance component that brings it into the
 * module's entity list on the next engine step. A test therefore spawns, steps once, and then
 * either calls the pass directly or steps until the module's interval triggers it. The outcome is
 * read from the modified speed: 4 when unhindered, 2 while avoiding.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidanceModule.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/EntityAvoidance.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/IMoveEntity.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

using namespace CoreSdk::Idle::Scripts::Entities::Movement;
using namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance;
using CoreSdk::Core::Modules::SceneModulesContainer;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// A walker standing still: only its speed matters here.
class Walker : public Platform::Component, public IMoveEntity {
    PLATFORM_OBJECT(Walker, Platform::Component, IMoveEntity)

    Walker() { frameCalls(Platform::FrameCalls::None); }
    Platform::Transform* moveTarget() const override { return &transform(); }
    Marvek::Core::Utilities::Blocker& blocker() override { return _blocker; }
    ModifiedValue<float>& speed() override { return _speed; }
    float actualSpeed() const override { return 0.f; }
    void actualSpeed(float) override {}
    EntityMovementConfig movementConfig() const override { return {_speed.Value(), 0.f, 0.1f}; }

private:
    Marvek::Core::Utilities::Blocker _blocker;
    ModifiedValue<float> _speed{4.f};
};

class AvoidanceTest : public ::testing::Test {
protected:
    // A frame of 0.125 s is exact in binary, so four frames add up to exactly 0.5 s and the
    // interval's boundary can be tested without rounding.
    AvoidanceTest() : engine(Platform::EngineSettings{0.125, 0.02, {}}) {}

    void SetUp() override {
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        SceneObject& level = engine.Build("level", [](SceneObject& r) {
            auto& c = r.AddComponent<SceneModulesContainer>();
            // With the automatic start off, the container runs where SetUp calls Run(), after the
            // child module exists and its delay is set.
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            SceneObject::BuildChild(r, "avoidance", [](SceneObject& m) {
                m.AddComponent<AvoidanceModule>()._updateDelay = 0.5f;
            });
        });
        level.GetComponent<SceneModulesContainer>()->Run();
        module = level.GetComponentInChildren<AvoidanceModule>();
    }

    // Facing +Z, slowed to half speed while someone is within 2 units and 30 degrees ahead.
    Walker& Spawn(const glm::vec3& at) {
        SceneObject& o = engine.Build("walker", [](SceneObject& w) {
            w.AddComponent<Walker>();
            auto& a = w.AddComponent<EntityAvoidance>();
            a._angle = 30.f;
            a._range = 2.f;
        });
        o.transform().position(at);
        return *o.GetComponent<Walker>();
    }

    Platform::Engine engine;
    AvoidanceModule* module = nullptr;
};

TEST_F(AvoidanceTest, WalkersWithCompanyAheadSlowDownUntilAPassFindsNobody) {
    Walker& back = Spawn({0.f, 0.f, 0.f});
    // Seen from the back walker this is sqrt(0.04 + 1) = 1.02 units away and about 11 degrees off
    // its heading, so inside both limits. The third walker is about 3 units from either of the
    // others, beyond the range of 2.
    Walker& front = Spawn({0.2f, 0.f, 1.f});
    Walker& aside = Spawn({3.f, 0.f, 0.f});
    engine.Step();  // the deferred switch-on registers them
    ASSERT_EQ(module->entities().size(), 3u);
    module->Pass();
    EXPECT_FLOAT_EQ(back.speed().Value(), 2.f) << "someone ahead";
    EXPECT_FLOAT_EQ(front.speed().Value(), 4.f) << "nobody ahead, only behind";
    EXPECT_FLOAT_EQ(aside.speed().Value(), 4.f);
    EXPECT_TRUE(module->entities()[0]->isAvoiding);
    // The stored distance is squared: 0.04 + 1 = 1.04.
    EXPECT_NEAR(module->entities()[0]->closestDistance, 0.2f * 0.2f + 1.f, 1e-5f);

    // A second pass with the same company keeps one modifier, not two.
    module->Pass();
    // Two stacked halvings would bring the speed down to 1.
    EXPECT_EQ(back.speed().modifiers().size(), 1u);
    EXPECT_FLOAT_EQ(back.speed().Value(), 2.f);

    front.transform().position({0.f, 0.f, 5.f});
    module->Pass();
    EXPECT_FLOAT_EQ(back.speed().Value(), 4.f);
    EXPECT_TRUE(back.speed().modifiers().empty());
}

TEST_F(AvoidanceTest, ThePassRunsOnTheFirstFrameAfterTheIntervalHasGathered) {
    Walker& back = Spawn({0.f, 0.f, 0.f});
    Spawn({0.f, 0.f, 1.f});
    engine.Step();  // registration; 0.125 s gathered
    // With the registration step this makes 4 * 0.125 = 0.5 s, and a sum equal to the delay does
    // not start a pass. The fifth frame brings it to 0.625 s and does.
    engine.StepFrames(3);
    EXPECT_FLOAT_EQ(back.speed().Value(), 4.f) << "exactly 0.5 s gathered: not yet";
    engine.Step();
    EXPECT_FLOAT_EQ(back.speed().Value(), 2.f);
}

TEST_F(AvoidanceTest, SwitchingAWalkerOffUnregistersItAndDropsItsSlowDown) {
    Walker& back = Spawn({0.f, 0.f, 0.f});
    Walker& front = Spawn({0.f, 0.f, 1.f});
    engine.Step();
    module->Pass();
    ASSERT_FLOAT_EQ(back.speed().Value(), 2.f);

    back.sceneObject().SetActive(false);
    // Only two frames, 0.25 s, have gathered by now, so no timed pass can have removed the
    // modifier: unregistering did.
    engine.Step();
    EXPECT_EQ(module->entities().size(), 1u);
    EXPECT_FLOAT_EQ(back.speed().Value(), 4.f) << "a pooled walker comes back at full speed";

    // Back on, it takes part again, and someone switched off is no company.
    back.sceneObject().SetActive(true);
    front.sceneObject().SetActive(false);
    engine.Step();
    ASSERT_EQ(module->entities().size(), 1u);
    // The count was also 1 before the swap, so the identity is what proves that the list now holds
    // the other walker. The cast is needed because the interface is a second base of the walker
    // and the stored pointer is to that base.
    EXPECT_EQ(module->entities()[0]->entity.get(), static_cast<IMoveEntity*>(&back));
    module->Pass();
    EXPECT_FLOAT_EQ(back.speed().Value(), 4.f);
}

}  // namespace

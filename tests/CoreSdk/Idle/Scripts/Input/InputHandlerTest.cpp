/*
 * Feeds axis values to a keyboard input handler and checks the start, move and stop events that
 * come out, then wires a handler into a walker to check that its velocity and the constraints of
 * its body follow. The fixture records event names in order, so a test sets the axes, steps the
 * engine and compares the list. Holds are counted by sender: the handler works again once each
 * sender that disabled it has released it. The last cases check that the movement configuration
 * has a positive turning speed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreSdk/Idle/Scripts/Input/KeyboardInputHandler.h"
#include "CoreSdk/Idle/Scripts/Player/MovementConfiguration.h"
#include "CoreSdk/Idle/Scripts/Player/WalkerController.h"
#include "CoreSdk/Idle/Scripts/Player/WalkerMovement.h"
#include "CoreSdk/Idle/Scripts/Player/WalkerRotateModel.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Input/Input.h"

namespace {

using Marvek::Idle::KeyboardInputHandler;
using Marvek::Idle::WalkerController;
using Marvek::Idle::WalkerMovement;
using MovementConfiguration = Game::Characters::Core::Movement::Data::MovementConfiguration;

// Carries no data; the handler tells one sender from another by the object alone.
class Sender : public Platform::Object {
    PLATFORM_OBJECT(Sender, Platform::Object)
};

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& o = engine.Build("input", [](Platform::SceneObject&) {});
        handler = &o.AddComponent<KeyboardInputHandler>();
        // This threshold works in two ways: the sum of both axes decides whether there is movement
        // at all, while MaximizeVector zeroes a single axis that lies within it.
        handler->_sensitivity = 0.1f;
        handler->OnStartMove.On([this] { events.push_back("start"); });
        handler->OnStopMove.On([this] { events.push_back("stop"); });
        handler->OnMove.On([this](glm::vec3 v) {
            events.push_back("move");
            last = v;
        });
    }
    // Runs two frames with constant axes, so a new direction gives one start and a move per frame,
    // while a release gives a single stop.
    void Axes(float h, float v) {
        Platform::Input::SetAxis("Horizontal", h);
        Platform::Input::SetAxis("Vertical", v);
        engine.StepFrames(2);
    }

    Platform::Engine engine;
    KeyboardInputHandler* handler = nullptr;
    std::vector<std::string> events;
    glm::vec3 last{0.f};
};

TEST_F(InputHandlerTest, MaximisedVectorMakesTheLargerAxisOneAndKeepsTheRatio) {
    struct Case {
        glm::vec3 in, out;
    };
    // In the second case |z| = 0.4 is the larger axis, so x becomes -0.2 / 0.4 = -0.5 and z
    // becomes 1. The y of 0.5 is dropped and takes no part in the comparison.
    const Case cases[] = {
        {{0.3f, 0.f, 0.2f}, {1.f, 0.f, 0.2f / 0.3f}},
        {{-0.2f, 0.5f, 0.4f}, {-0.5f, 0.f, 1.f}},
        {{0.3f, 0.f, -0.3f}, {1.f, 0.f, -1.f}},  // a tie: both full
        {{0.05f, 0.f, 0.6f}, {0.f, 0.f, 1.f}},   // within the dead zone: 0
    };
    for (const Case& c : cases) {
        const glm::vec3 v = handler->MaximizeVector(c.in);
        EXPECT_NEAR(v.x, c.out.x, 1e-4f);
        EXPECT_EQ(v.y, 0.f);
        EXPECT_NEAR(v.z, c.out.z, 1e-4f);
    }
}

TEST_F(InputHandlerTest, DeadZoneUsesTheSumOfAxesAndAnnouncesStartMoveAndStop) {
    handler->EnableMaximization();
    // With maximization on, 0.3 is scaled to 1 and 0.2 to 0.2 / 0.3 = 0.6667; the last move event
    // carries that vector.
    Axes(0.3f, 0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "move", "move"}));
    EXPECT_NEAR(last.x, 1.f, 1e-5f);
    EXPECT_NEAR(last.z, 0.6667f, 1e-4f);

    events.clear();
    Axes(0.05f, 0.04f);  // |x| + |z| = 0.09 < 0.1
    EXPECT_EQ(events, (std::vector<std::string>{"stop"}));
    events.clear();
    Axes(0.06f, 0.05f);  // 0.11: moving again, although each axis is inside the dead zone
    EXPECT_EQ(events.front(), "start");
}

TEST_F(InputHandlerTest, EveryHoldingSenderMustReleaseAndTheStopComesAfterReEnabling) {
    Sender a, b;
    int blocks = 0;
    handler->onBlockHandle.On([&] { ++blocks; });
    // Movement has to begin before the hold, otherwise no stop would be owed after the release.
    Axes(0.5f, 0.f);
    handler->DisableHandle(a);
    handler->DisableHandle(b);
    // A repeated sender announces the hold again but does not add a second one: a single
    // EnableHandle(a) below releases it.
    handler->DisableHandle(a);
    EXPECT_EQ(blocks, 3) << "each call announces the hold";
    events.clear();
    Axes(0.f, 0.f);
    EXPECT_TRUE(events.empty()) << "a disabled handler announces nothing, not even the stop";

    handler->EnableHandle(a);
    EXPECT_FALSE(handler->IsEnabled());
    handler->EnableHandle(b);
    EXPECT_TRUE(handler->IsEnabled());
    // The axes went to zero during the hold, so the first frame after it delivers the stop that
    // was held back.
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"stop"}));
}

TEST(WalkerMovementTest, TheEnteredVelocityFollowsTheHandlerAndTheHoldFreezesTheBody) {
    Platform::Engine engine;
    auto config = std::make_shared<MovementConfiguration>();
    config->movementSpeed = 6.f;
    config->maxMoveSpeed = 5.f;
    auto& o = engine.Build("avatar", [&](Platform::SceneObject& root) {
        // The root stays inactive until the references are set and the child handler exists, so
        // the components become active with everything in place.
        root.SetActive(false);
        auto& body = root.AddComponent<Platform::Rigidbody>();
        auto& walker = root.AddComponent<WalkerController>();
        walker._rigidbody = Platform::Ref(&body);
        auto& m = root.AddComponent<WalkerMovement>();
        m._configuration = config;
        m._rigidbody = Platform::Ref(&body);
        m._controller = Platform::Ref(&walker);
    });
    auto& input = Platform::SceneObject::CreateChild(o, "input", true);
    auto& handler = input.AddComponent<KeyboardInputHandler>();
    o.SetActive(true);
    auto& movement = *o.GetComponent<WalkerMovement>();
    auto& walker = *o.GetComponent<WalkerController>();
    auto& body = *o.GetComponent<Platform::Rigidbody>();
    movement.SetHandler(&handler);
    // The configured speed of 6 is cut to the maximum of 5.
    EXPECT_EQ(walker._speed.Value(), 5.f) << "the start speed is limited by the maximum";

    // The direction (0.6, 0.8) has length 1, so at speed 5 the velocity is 0.6 * 5 = 3 along x and
    // 0.8 * 5 = 4 along z.
    Platform::Input::SetAxis("Horizontal", 0.6f);
    Platform::Input::SetAxis("Vertical", 0.8f);
    engine.StepFrames(2);
    EXPECT_TRUE(movement.isMoving());
    EXPECT_NEAR(walker.inputVelocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(walker.inputVelocity().z, 4.f, 1e-4f);
    EXPECT_EQ(body.constraints(), Platform::RigidbodyConstraints::FreezePositionY |
                                      Platform::RigidbodyConstraints::FreezeRotation);

    Sender popup;
    // One call on the movement has to reach both sides: the body is frozen with its velocity
    // zeroed, and the keyboard handler is disabled for the same sender.
    movement.DisableHandle(&popup);
    EXPECT_EQ(body.constraints(), Platform::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(body.velocity(), glm::vec3(0.f));
    EXPECT_FALSE(handler.IsEnabled());
    movement.EnableHandle(&popup);
    EXPECT_EQ(body.constraints(), Platform::RigidbodyConstraints::FreezePositionY |
                                      Platform::RigidbodyConstraints::FreezeRotation);

    Platform::Input::SetAxis("Horizontal", 0.f);
    Platform::Input::SetAxis("Vertical", 0.f);
    engine.StepFrames(2);
    EXPECT_FALSE(movement.isMoving());
    EXPECT_EQ(walker.inputVelocity(), glm::vec3(0.f));
}

TEST(MovementConfigurationTest, TheShippedAvatarTurns) {
    auto config = Platform::Assets::Load<MovementConfiguration>("Characters/Player/PlayerMovement");
    ASSERT_TRUE(config);
    EXPECT_GT(config->angularSpeed, 0.f) << "a turning speed of 0 never turns the avatar";
    // A default-constructed configuration does not turn, so the speed has to come from the asset.
    EXPECT_EQ(MovementConfiguration{}.angularSpeed, 0.f);
}

TEST(MovementConfigurationTest, AConfigurationThatNeverTurnsIsRefusedAtLoad) {
    // A missing key counts the same as an explicit 0, because the field's default is 0; negative
    // speeds are refused too.
    for (const char* text : {R"({})", R"({"angularSpeed": 0})", R"({"angularSpeed": -3})"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<MovementConfiguration>(), nlohmann::json::exception)
            << text;
    }
    EXPECT_FLOAT_EQ(
        nlohmann::json::parse(R"({"angularSpeed": 0.5})").get<MovementConfiguration>().angularSpeed, 0.5f);
}

}  // namespace

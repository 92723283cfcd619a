/*
 * Drives world and UI buttons with scripted taps, clicks and drags, so an input has to pass the
 * ray cast, the UI in front, the blocks and the interactable flag before a handler runs. World
 * buttons write their name to a shared log, from onClick first and from events second, and the
 * tests compare whole logs. The fixture sets up the level, camera and callback executor before any
 * button exists. A button registers with the level's container at its first frame, so an engine
 * step follows its creation. The UI tests build their own engine and count clicks instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../Platform/UI/UiTestObjects.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Utilities/ButtonListener.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Utilities/WorldButton.h"
#include "CoreSdk/Core/Utilities/WorldButtonsContainer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Physics/Colliders.h"
#include "Platform/Rendering/Camera.h"

using namespace CoreSdk::Core::Utilities;
using CoreSdk::Core::Api::CallbackExecutor;
using CoreSdk::Core::Api::IButton;
using CoreSdk::Core::Modules::SceneModulesContainer;
using Platform::Engine;
using Platform::Ref;
using Platform::SceneObject;
using Platform::ScriptedInput;

namespace {

// Shared by the handlers of all world buttons, so it keeps the order of clicks across buttons.
// SetUp clears it because it outlives each test.
std::vector<std::string> g_log;

// Counts the clicks of the button on its object.
class ClickCounter : public ButtonListener {
    PLATFORM_OBJECT(ClickCounter, ButtonListener)
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

// A level with its WorldButtonsContainer, a main camera at z = -10 looking along +z, and the
// deferred lifecycle running.
class WorldButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        level = &engine.Build("level", [](SceneObject& root) {
            auto& c = root.AddComponent<SceneModulesContainer>();
            // Automatic running is turned off so that the modules start only at the explicit Run
            // call, once the scope has been filled.
            c._autoRun = false;
            // The scope is the root's own transform, which carries the WorldButtonsContainer added
            // next.
            c._scope = {Ref<Platform::Transform>(&root.transform())};
            root.AddComponent<WorldButtonsContainer>();
        });
        level->GetComponent<SceneModulesContainer>()->Run();
        auto& cam = SceneObject::Create("camera");
        // Places the origin 10 units in front of the camera, the base for the ray distances in the
        // tests.
        cam.transform().position({0.f, 0.f, -10.f});
        cam.AddComponent<Platform::Camera>().isMain(true);
        CallbackExecutor::Initialize();
    }

    WorldButton& MakeButton(const std::string& name, glm::vec3 position, float activateDelay = 0.f,
                            bool collider = true) {
        // The builder sets the delay along with adding the component, so it is known when the
        // button first activates. Its captures are copies and do not depend on the caller's
        // arguments.
        SceneObject& o = engine.Build(name, [=](SceneObject& b) {
            if (collider) b.AddComponent<Platform::BoxCollider>();
            b.AddComponent<WorldButton>()._activateDelay = activateDelay;
        });
        o.transform().position(position);
        auto& button = *o.GetComponent<WorldButton>();
        button.onClick.On([name] { g_log.push_back(name); });
        button.events.Add([name] { g_log.push_back(name + " events"); });
        return button;
    }

    // Returns what one complete tap logged. The driver's success means only that the tap was
    // carried out; a tap that reaches no button still succeeds and gives an empty log.
    std::vector<std::string> Tap(const SceneObject& target) {
        g_log.clear();
        EXPECT_TRUE(driver().TapWorldObject(target));
        EXPECT_TRUE(driver().RunUntilIdle(engine));
        // Hands the log over and leaves the global one empty, so later clicks do not mix with this
        // result.
        return std::exchange(g_log, {});
    }

    // Valid only while the level exists; a test that destroys the level must not call it.
    WorldButtonsContainer& container() { return *level->GetComponent<WorldButtonsContainer>(); }
    static ScriptedInput& driver() { return ScriptedInput::current(); }

    Engine engine;
    SceneObject* level = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(WorldButtonTest, OnlyTheButtonWhoseColliderTheRayHitsFirstIsClicked) {
    MakeButton("front", {0.f, 0.f, 0.f});
    WorldButton& behind = MakeButton("behind", {0.f, 0.f, 5.f});
    WorldButton& aside = MakeButton("aside", {3.f, 0.f, 0.f});
    WorldButton& bare = MakeButton("no collider", {-3.f, 0.f, 0.f}, 0.f, false);
    engine.Step();

    // Both buttons lie on the camera's axis, the front one 10 units away and the target 15, so a
    // tap aimed at the far one meets the near one first.
    EXPECT_EQ(Tap(behind.gameObject()), (Log{"front", "front events"}))
        << "the nearer collider takes the tap";
    EXPECT_EQ(Tap(aside.gameObject()), (Log{"aside", "aside events"}));
    EXPECT_TRUE(Tap(bare.gameObject()).empty()) << "a button without a collider of its own is never hit";

    // The ray reaches 100 units.
    aside.transform().position({20.f, 0.f, 80.f});
    // From the camera this is sqrt(20^2 + 90^2), about 92 units, and within reach. The sideways
    // offset keeps the ray clear of the buttons near the origin.
    EXPECT_EQ(Tap(aside.gameObject()), (Log{"aside", "aside events"}));
    // Now the distance is sqrt(20^2 + 105^2), about 107 units, beyond the ray's end.
    aside.transform().position({20.f, 0.f, 95.f});
    EXPECT_TRUE(Tap(aside.gameObject()).empty());

    // The mouse clicks on press, in the frame the button goes down.
    g_log.clear();
    ASSERT_TRUE(driver().ClickMouse(*ScriptedInput::ScreenPointOfWorld({0.f, 0.f, 0.f})));
    // A single step is enough because the press itself clicks; the release is still pending.
    engine.Step();
    EXPECT_EQ(g_log, (Log{"front", "front events"}));
    driver().RunUntilIdle(engine);
    EXPECT_EQ(g_log.size(), 2u) << "the release clicks nothing more";
}

TEST_F(WorldButtonTest, OneTapClicksOneButtonEvenWhenTheClickClearsTheWay) {
    WorldButton& front = MakeButton("front", {0.f, 0.f, 0.f});
    WorldButton& behind = MakeButton("behind", {0.f, 0.f, 5.f});
    // The front button's click takes its collider away within the frame of the tap.
    front.onClick.On([&front] { front.gameObject().GetComponent<Platform::BoxCollider>()->enabled(false); });
    engine.Step();

    // If the ray were cast again after the click within this tap, it would pass the disabled
    // collider and click the button behind as well.
    EXPECT_EQ(Tap(front.gameObject()), (Log{"front", "front events"}))
        << "the tap hit the front collider only";
    EXPECT_EQ(Tap(behind.gameObject()), (Log{"behind", "behind events"}))
        << "the next tap reaches the one behind";
}

TEST_F(WorldButtonTest, ATouchEndingOverUiNeverClicksTheButtonBelowButOneEndingOnTheButtonDoes) {
    WorldButton& button = MakeButton("box", {0.f, 0.f, 0.f});
    engine.Step();
    const glm::vec2 point = *ScriptedInput::ScreenPointOfWorld({0.f, 0.f, 0.f});

    auto& canvas = UiTest::MakeCanvas("hud");
    SceneObject& panel = UiTest::MakePanel(canvas, "panel", {0.f, 0.f}, {300.f, 300.f});
    // The panel lies over the button on the screen, so the tap ends on UI and the world ray must
    // not count.
    EXPECT_TRUE(Tap(button.gameObject()).empty());

    // The finger went down on the panel and was lifted on the button: only the release counts.
    panel.transform().position({point.x, point.y + 500.f, 0.f});
    g_log.clear();
    // The panel is 300 high and was moved up by 500, so it covers the press but no longer the
    // release point.
    ASSERT_TRUE(driver().Drag({point.x, point.y + 500.f}, point, 4));
    driver().RunUntilIdle(engine);
    EXPECT_EQ(g_log, (Log{"box", "box events"}));
}

TEST_F(WorldButtonTest, ContainerBlocksTheButtonsRegisteredSoFarUntilEverySenderLetsGo) {
    WorldButton& early = MakeButton("early", {0.f, 0.f, 0.f});
    engine.Step();  // registered at its first frame
    // A Blocker can itself act as a sender, and two of them show that the holds are kept apart.
    Marvek::Core::Utilities::Blocker tutorial, popup;
    container().Block(tutorial);
    container().Block(popup);
    WorldButton& late = MakeButton("late", {3.f, 0.f, 0.f});
    engine.Step();
    // Registration goes on during a block: the late button is listed, though the block does not
    // reach it.
    EXPECT_EQ(container().buttons().size(), 2u);

    EXPECT_TRUE(Tap(early.gameObject()).empty());
    EXPECT_EQ(Tap(late.gameObject()), (Log{"late", "late events"})) << "a block reaches only earlier buttons";
    container().UnBlock(tutorial);
    EXPECT_TRUE(Tap(early.gameObject()).empty()) << "the second sender still holds it";
    container().UnBlock(popup);
    EXPECT_EQ(Tap(early.gameObject()), (Log{"early", "early events"}));

    // The button's own flag works apart from the container's blocks: all senders have let go, yet
    // the button refuses the tap.
    early.interactable(false);
    EXPECT_TRUE(Tap(early.gameObject()).empty());
}

TEST_F(WorldButtonTest, AButtonWithoutAContainerStillClicks) {
    level->Destroy();
    // Destruction takes effect in the step, and the assertion below makes sure the container is
    // gone before a button is made.
    engine.Step();
    ASSERT_EQ(SceneModulesContainer::instance(), nullptr);
    WorldButton& button = MakeButton("box", {0.f, 0.f, 0.f});
    engine.Step();
    EXPECT_EQ(Tap(button.gameObject()), (Log{"box", "box events"}));
}

TEST_F(WorldButtonTest, ActivationDelayAboveFiftyMillisecondsLocksTapsAfterEachActivation) {
    struct Case {
        float delay;
        bool lockedAtOnce;
    };
    // The limit itself is excluded: a delay of 0.05 s does not lock, 0.06 s does.
    for (const Case c : {Case{0.05f, false}, Case{0.06f, true}}) {
        SCOPED_TRACE(c.delay);
        WorldButton& button = MakeButton("box", {0.f, 0.f, 0.f}, c.delay);
        engine.Step();
        EXPECT_EQ(!button.interactable(), c.lockedAtOnce);
        // Longer than both delays, so either button must be open by now.
        engine.StepSeconds(0.1f);
        EXPECT_TRUE(button.interactable());
        // Removed before the next round, which puts a button of the same name in the same place.
        button.gameObject().Destroy();
        engine.Step();
    }

    // Switched off and on again before the first delay ran out: the second delay counts in full.
    WorldButton& button = MakeButton("box", {0.f, 0.f, 0.f}, 0.5f);
    engine.Step();
    EXPECT_TRUE(Tap(button.gameObject()).empty());
    engine.StepSeconds(0.3f);
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    engine.StepSeconds(0.3f);
    // At least 0.6 s have passed since the first activation, more than its 0.5 s delay, but only
    // 0.3 s since the second. A leftover unlock from the first would show here.
    EXPECT_FALSE(button.interactable()) << "the first activation's call must not unlock it early";
    // Takes the second activation to 0.55 s, just past its own delay.
    engine.StepSeconds(0.25f);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(Tap(button.gameObject()), (Log{"box", "box events"}));
}

TEST(UiButtonTest, ClicksReachTheButtonAndItsListenersThroughTheDriver) {
    Engine engine;
    auto& canvas = UiTest::MakeCanvas("canvas");
    int engineClicks = 0;
    // The counter passed in records clicks of the engine button, so relayed clicks can be told
    // apart from the original ones.
    Platform::Button& uiButton = UiTest::MakeButton(canvas, "button", engineClicks, {100.f, -300.f});
    SceneObject& o = uiButton.sceneObject();
    auto& button = o.AddComponent<UiButton>();
    int clicks = 0, changes = 0;
    button.onClick.On([&] { ++clicks; });
    button.onInteractableChange.On([&] { ++changes; });
    // The listener sits on a parent object; it finds the button among its active descendants.
    SceneObject& holder = SceneObject::CreateChild(canvas, "holder", true);
    // Moved under the holder before the listener is added, so the button is already a descendant
    // when the listener looks for it.
    o.SetParent(&holder, true);
    auto& listener = holder.AddComponent<ClickCounter>();
    auto& driver = ScriptedInput::current();
    // Goes through the full UI input path. As with world taps, success does not mean that anything
    // was clicked.
    auto tap = [&] {
        EXPECT_TRUE(driver.TapUi(o));
        EXPECT_TRUE(driver.RunUntilIdle(engine));
    };

    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(listener.clicks, 1);
    EXPECT_EQ(&button.gameObject(), &o);

    button.interactable(true);
    EXPECT_EQ(changes, 0) << "setting the present value dispatches nothing";
    button.interactable(false);
    button.interactable(false);
    // Two identical writes dispatch once, because only a real change of the value signals.
    EXPECT_EQ(changes, 1);
    // The flag is passed down to the engine button, which is what stops the following tap.
    EXPECT_FALSE(uiButton.interactable());
    tap();
    EXPECT_EQ(clicks, 1);
    button.interactable(true);

    // Switching the listener off and on again leaves exactly one subscription.
    holder.SetActive(false);
    holder.SetActive(true);
    tap();
    EXPECT_EQ(listener.clicks, 2);
    // A listener that failed to unsubscribe on deactivation would make this 3 and count each tap
    // twice.
    EXPECT_EQ(button.onClick.count(), 2) << "the test's handler and the listener";

    listener.enabled(false);
    button.enabled(false);
    tap();
    EXPECT_EQ(clicks, 2) << "a switched-off UiButton relays nothing";
    EXPECT_EQ(listener.clicks, 2);
    // Four taps were made and the one during the non-interactable period is missing. The last tap
    // still counts here because only the UiButton was disabled, not the engine button.
    EXPECT_EQ(engineClicks, 3) << "the tap while not interactable did not click";
}

TEST(UiButtonTest, MissingCollaboratorsAreSkippedQuietly) {
    Engine engine;
    SceneObject& o = SceneObject::Create("plain");
    auto& button = o.AddComponent<UiButton>();
    // With no engine button to ask, the flag reads false, and the write below must have no ill
    // effect.
    EXPECT_FALSE(button.interactable());
    button.interactable(true);
    auto& listener = o.AddComponent<ClickCounter>();
    // The cast gives the address of the IButton base, the same kind of pointer that the listener
    // returns.
    EXPECT_EQ(listener.button(), &static_cast<IButton&>(button));
    SceneObject& lonely = SceneObject::Create("lonely");
    auto& orphan = lonely.AddComponent<ClickCounter>();
    EXPECT_EQ(orphan.button(), nullptr);
    // Runs the listener's deactivation and activation with no button found, which must not
    // dereference the null pointer.
    lonely.SetActive(false);
    lonely.SetActive(true);
    engine.Step();
}

/*
 * Exercises small UI components on a real engine: a counting label, button feedback and relays, a
 * safe-area fitter and a version label. Components that read their fields when switched on are
 * added to an inactive object, wired, and then activated; clicks are raised by hand, and time
 * passes only through the engine's steps. Results are read from what the components drive, such as
 * label texts, anchors, the haptics record, the sound pool's idle count and a counting effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Tools/Haptic/HapticService.h"
#include "CoreSdk/Core/UI/AppVersionDisplay.h"
#include "CoreSdk/Core/UI/Buttons/ButtonClickZoom.h"
#include "CoreSdk/Core/UI/Buttons/ButtonInteractableView.h"
#include "CoreSdk/Core/UI/Buttons/TextButton.h"
#include "CoreSdk/Core/UI/Buttons/UiButtonLinker.h"
#include "CoreSdk/Core/UI/ScreenSafeAreaCanvasAdapter.h"
#include "CoreSdk/Core/UI/TextCounter.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/Application/Application.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Engine.h"
#include "Platform/Devices/Haptics.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace Marvek::Core::UI;
using namespace Marvek::Core::UI::Buttons;
using CoreSdk::Core::Utilities::UiButton;
using Platform::SceneObject;

namespace {

class WidgetsTest : public ::testing::Test {
protected:
    Platform::Engine engine;

    UiButton& MakeButton(const std::string& name = "button") {
        SceneObject& o = SceneObject::Create(name, nullptr, true);
        // Platform::Button goes on first, so it is already present when UiButton is added to the
        // active object.
        o.AddComponent<Platform::Button>();
        return o.AddComponent<UiButton>();
    }
};

// Counts plays and stops.
class CountingEffect : public Platform::Component, public Marvek::Core::Fx::Effects::IEffect {
    PLATFORM_OBJECT(CountingEffect, Platform::Component, Marvek::Core::Fx::Effects::IEffect)
    int plays = 0;
    int stops = 0;
    void Play() override { ++plays; }
    void Stop() override { ++stops; }
};

}  // namespace

TEST_F(WidgetsTest, TextCounterRoundsHalvesToEven) {
    // 2.5 goes to 2 and 3.5 to 4: a half takes the even neighbour, where std::round would give 3
    // and 4. The same holds below zero, where -1.5 and -2.5 both give -2. Other fractions go to
    // the nearest number.
    const struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}, {-1.5f, -2}, {-2.5f, -2}};
    for (const auto& c : cases) EXPECT_EQ(TextCounter::Round(c.in), c.out) << c.in;
}

TEST_F(WidgetsTest, TextCounterShowsItsStartAndCountsToEachNewCount) {
    SceneObject& o = SceneObject::Create("counter", nullptr, true);
    auto& label = o.AddComponent<Platform::Label>();
    // The start amount is shown at the switch-on, so the label and the 5 have to be in place
    // before it.
    o.SetActive(false);
    auto& counter = o.AddComponent<TextCounter>();
    counter._targetText = &label;
    counter._startAmount = 5;
    counter._animationDuration = 1.f;
    o.SetActive(true);
    EXPECT_EQ(label.text(), "5");

    std::vector<std::string> events;
    counter.onChangeStarted.On([&] { events.push_back("started"); });
    counter.onChangeCompleted.On([&] { events.push_back("completed " + label.text()); });
    counter.SetCount(100);
    engine.StepSeconds(0.5);
    EXPECT_GT(counter.count(), 5);
    EXPECT_LT(counter.count(), 100);
    counter.SetCount(20);  // replaces the running count, from where it stands
    engine.StepSeconds(1.1);
    EXPECT_EQ(label.text(), "20");
    // Two starts but one completion: the count to 100 was replaced after 0.5 s of its 1 s, and a
    // replaced count does not complete. The completion handler reads the label, so the last number
    // must be written before the event is raised.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "started", "completed 20"}));
}

TEST_F(WidgetsTest, ButtonClickZoomGivesNoFeedbackToAClickWhileItsPunchRuns) {
    auto clip = Platform::AudioClip::Create("pop", 0.2);
    SceneObject& sounds = engine.Build("pops", [clip](SceneObject& r) {
        SceneObject::BuildChild(r, "sound", [clip](SceneObject& s) {
            auto& source = s.AddComponent<Platform::AudioSource>();
            source.playOnAwake(false);
            source.clip(clip);
            s.AddComponent<Marvek::Core::Fx::Effects::SoundEffect>();
        });
        r.AddComponent<CoreSdk::Core::Sounds::PopSound>()._startSize = 3;
    });
    auto* pop = sounds.GetComponent<CoreSdk::Core::Sounds::PopSound>();
    CoreSdk::Core::Tools::Haptic::HapticService haptics;
    auto& device = engine.System<Platform::Haptics>();
    // An emptied record lets the sizes below be read as the number of clicks that gave a haptic.
    device.ClearRecord();

    UiButton& button = MakeButton();
    // Switched off so that the haptic service and the sound are assigned before the zoom is
    // switched on.
    button.sceneObject().SetActive(false);
    auto& zoom = button.sceneObject().AddComponent<ButtonClickZoom>();
    zoom.hapticService = &haptics;
    zoom.sound = pop;
    button.sceneObject().SetActive(true);
    // The baseline for the pool: a sound that is playing is missing from the idle count, so one
    // click makes it `idle - 1`.
    const std::size_t idle = pop->pool()->idleCount();

    button.onClick.Dispatch();
    EXPECT_EQ(device.played().size(), 1u);
    EXPECT_EQ(pop->pool()->idleCount(), idle - 1);
    engine.StepSeconds(0.1);
    EXPECT_NE(button.transform().localScale(), glm::vec3(1.f));

    button.onClick.Dispatch();  // within 0.35 s: nothing
    EXPECT_EQ(device.played().size(), 1u);
    // The first click's clip lasts 0.2 s and only 0.1 s has passed, so its sound is still out. A
    // second sound would have made this `idle - 2`.
    EXPECT_EQ(pop->pool()->idleCount(), idle - 1);

    // 0.1 s and 0.3 s together pass the punch's 0.35 s. The scale is compared exactly, so the
    // punch has to end on 1 with no remainder, or repeated clicks would make the button drift.
    engine.StepSeconds(0.3);
    EXPECT_EQ(button.transform().localScale(), glm::vec3(1.f));
    button.onClick.Dispatch();
    EXPECT_EQ(device.played().size(), 2u);

    // With its flags off only the punch remains.
    engine.StepSeconds(0.4);
    // The flags are changed on a component that is already switched on, so they have to be read at
    // the click.
    zoom._haptic = false;
    zoom._sound = false;
    button.onClick.Dispatch();
    EXPECT_EQ(device.played().size(), 2u);
    // The punch is registered under the component's instance id, which is how a running one can be
    // found.
    EXPECT_TRUE(Platform::Tweening::Tweens::IsActive(zoom.instanceId()));
}

TEST_F(WidgetsTest, TextButtonRelaysClicksAndReadsItsLabelAsAWholeNumber) {
    SceneObject& o = SceneObject::Create("text button", nullptr, true);
    auto& ui = o.AddComponent<Platform::Button>();
    SceneObject& child = SceneObject::CreateChild(o, "label", true);
    auto& label = child.AddComponent<Platform::Label>();
    child.SetActive(false);  // found all the same
    auto& button = o.AddComponent<TextButton>();
    int clicks = 0;
    button.onClick.On([&] { ++clicks; });
    ui.onClick().Invoke();
    EXPECT_EQ(clicks, 1);
    // The platform button's event can still be invoked on an inactive object; it is the relay that
    // stops.
    o.SetActive(false);
    ui.onClick().Invoke();
    EXPECT_EQ(clicks, 1);

    button.SetText(42);
    EXPECT_EQ(label.text(), "42");
    // The whole text has to be one number: spaces around it and a single sign are accepted, while
    // trailing letters, a fraction or a second sign give 0. A number too large for an int gives 0
    // as well, yet the smallest int is still read. A 0 therefore does not tell a caller whether
    // the text was a number.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42},         {" -7 ", -7},
                 {"+3", 3},          {"", 0},
                 {"12ab", 0},        {"1.5", 0},
                 {"++1", 0},         {"+-1", 0},
                 {"99999999999", 0}, {"-2147483648", std::numeric_limits<int>::min()}};
    for (const auto& c : cases) {
        button.SetText(c.text);
        EXPECT_EQ(button.GetInt(), c.value) << '"' << c.text << '"';
    }
}

TEST_F(WidgetsTest, LinkerAndInteractableViewFollowTheLinkedButtonWhileSwitchedOn) {
    UiButton& button = MakeButton();
    SceneObject& other = SceneObject::Create("linker", nullptr, true);
    // Off until the linker, the view and the player are wired, because both the linker and the
    // view take up the button when switched on.
    other.SetActive(false);
    auto& linker = other.AddComponent<UiButtonLinker>();
    linker._button = &button;
    auto& player = other.AddComponent<Marvek::Core::Fx::Effects::EffectPlayer>();
    // The effect sits on a child of the player's object and exists before the switch-on.
    auto& effect = SceneObject::CreateChild(other, "effect").AddComponent<CountingEffect>();
    auto& view = other.AddComponent<ButtonInteractableView>();
    view._button = &button;
    view._player = &player;
    other.SetActive(true);

    int clicks = 0;
    linker.onClick.On([&] { ++clicks; });
    button.onClick.Dispatch();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(linker.interactable());
    EXPECT_EQ(effect.plays + effect.stops, 0) << "the state at the switch-on is not shown";

    // Set through the linker, the state lands on the linked button, and the view hears of it from
    // there. Losing interactability stops the effect and regaining it plays the effect.
    linker.interactable(false);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(effect.stops, 1);
    button.interactable(true);
    EXPECT_EQ(effect.plays, 1);

    other.SetActive(false);
    button.onClick.Dispatch();
    // A real change, since the button was interactable until here. The stop count staying at 1
    // shows that the view no longer listens.
    button.interactable(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(effect.stops, 1);
}

TEST_F(WidgetsTest, SafeAreaAdapterFitsThePanelAndLeavesItOnAZeroScreen) {
    using ZelvoCore::Tools::LittleHelpers::ScreenSafeAreaCanvasAdapter;
    // Builds a canvas with its own panel and filler. The adapter gets its fields after it was
    // added, so the anchors are read only after a step.
    auto make = [&](bool bottom) -> std::pair<Platform::RectTransform*, Platform::RectTransform*> {
        SceneObject& canvas = SceneObject::Create("canvas", nullptr, true);
        auto* panel = SceneObject::CreateChild(canvas, "safe", true).rectTransform();
        auto* filler = SceneObject::CreateChild(canvas, "filler", true).rectTransform();
        auto& adapter = canvas.AddComponent<ScreenSafeAreaCanvasAdapter>();
        adapter.safePanel = panel;
        adapter.unsafeAreaFillingOutImage = filler;
        adapter._applyBottomY = bottom;
        return {panel, filler};
    };
    Platform::Screen::SetResolution(1000, 2000);
    // The safe area spans y 100 to 1900 of 2000, so the panel's anchors run from 100 / 2000 = 0.05
    // to 0.95. The filler takes the strip above, 0.95 to 1.
    Platform::Screen::safeArea(Platform::Rect{0.f, 100.f, 1000.f, 1800.f});
    auto [panel, filler] = make(true);
    auto [panelNoBottom, fillerNoBottom] = make(false);
    engine.Step();
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0.f, 0.05f));
    EXPECT_EQ(panel->anchorMax(), glm::vec2(1.f, 0.95f));
    EXPECT_EQ(filler->anchorMin(), glm::vec2(0.f, 0.95f));
    EXPECT_EQ(filler->anchorMax(), glm::vec2(1.f, 1.f));
    // Without the bottom inset the panel reaches down to 0 although the safe area starts at 100.
    EXPECT_EQ(panelNoBottom->anchorMin(), glm::vec2(0.f, 0.f));
    EXPECT_EQ(fillerNoBottom->anchorMin(), glm::vec2(0.f, 0.f));  // the whole height, as authored

    // A screen that reports no size: nothing is divided by it.
    auto& screen = engine.System<Platform::ScreenState>();
    // The size is zeroed in the engine's own state. Dividing by it would turn the area's x of 0
    // into 0 / 0, a NaN that would spread through the layout.
    screen.width = 0;
    screen.height = 0;
    auto [zeroPanel, zeroFiller] = make(true);
    const glm::vec2 before = zeroPanel->anchorMin();
    engine.Step();
    EXPECT_EQ(zeroPanel->anchorMin(), before);
    EXPECT_FALSE(std::isnan(zeroFiller->anchorMax().x));
}

TEST_F(WidgetsTest, VersionLabelShowsTheApplicationsVersion) {
    // Set before the component is added: the label is checked without a step, so the text is
    // written as the component comes up.
    Platform::Application::version("1.2.3");
    SceneObject& v = SceneObject::Create("version", nullptr, true);
    auto& versionLabel = v.AddComponent<Platform::Label>();
    v.AddComponent<ZelvoCore::Game::Misc::AppVersionDisplay>();
    EXPECT_EQ(versionLabel.text(), "v1.2.3");
}

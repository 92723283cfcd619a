/*
 * Checks which UI element lies under a screen point and how touches and mouse presses there become
 * clicks. The raycast tests build small scenes of canvases and panels, change them, and compare
 * the names of the hits with the expected order; the click tests feed touches or scripted taps and
 * step the engine so that the event system can process them. EventSystem, InputSystem and
 * ScriptedInput are reached through current(), so each test or table case creates its Engine
 * before any object. World canvases also need a main camera, and their hits are compared with a
 * separate rectangle test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Input/Input.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransformUtility.h"
#include "UiTestObjects.h"

using namespace Platform;
using namespace UiTest;

namespace {
// Centre of the screen, where canvas offset (0, 0) lands. Offsets add directly in pixels with y
// upwards: (100, -300) is the screen point (640, 660).
const glm::vec2 kCentre{540.f, 960.f};

// Turns a miss into a name of its own, so that hits and misses can be compared in one string
// check.
std::string TopAt(const glm::vec2& p) {
    auto hit = EventSystem::current().Raycast(p);
    return hit ? hit->gameObject->name() : "<none>";
}

// Two root canvases over the screen centre: "high" (sort order 5, first root) holds "top"; "low"
// (sort order 0, second root) holds "back" and its later sibling "front", both under "group".
struct Stack {
    SceneObject& high = MakeCanvas("high", 5);
    SceneObject& top = MakePanel(high, "top");
    SceneObject& low = MakeCanvas("low", 0);
    SceneObject& group = SceneObject::CreateChild(low, "group", true);  // no graphic of its own
    SceneObject& back = MakePanel(group, "back");
    SceneObject& front = MakePanel(group, "front");
};
}  // namespace

// Every case starts from the same stack, makes one change and asks for the top hit at the centre.
// Sort order decides first, then hierarchy order, and targets that are switched off or let taps
// through fall out.
TEST(EventSystemTest, RaycastFindsTheTopmostTargetInCanvasThenHierarchyOrder) {
    struct Case {
        const char* name;
        std::function<void(Stack&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sort order wins over a later root", [](Stack&) {}, "top"},
        {"later sibling lies on top", [](Stack& s) { s.high.GetComponent<Canvas>()->sortingOrder(-1); },
         "front"},
        {"equal sort orders: the later root is on top",
         [](Stack& s) { s.high.GetComponent<Canvas>()->sortingOrder(0); }, "front"},
        {"equal sort orders: hierarchy order, not the order canvases came on",
         [](Stack& s) {
             s.high.GetComponent<Canvas>()->sortingOrder(0);
             // "low" becomes the earlier root, so "high" now lies on top, although its canvas was
             // also the first to come on.
             s.low.transform().SetAsFirstSibling();
         },
         "top"},
        {"equal sort orders: roots under one object follow its child order",
         [](Stack& s) {
             s.high.GetComponent<Canvas>()->sortingOrder(0);
             auto& holder = SceneObject::Create("holder");
             for (int i = 0; i < 3; ++i) SceneObject::CreateChild(holder, "spacer");
             s.low.SetParent(&holder);
             s.high.SetParent(&holder);
             // The children end up as spacer, spacer, high, spacer, low. "low" comes later and
             // wins, though "high" was attached after it, so attachment order cannot pass for
             // child order.
             s.high.transform().SetSiblingIndex(2);
         },
         "front"},
        {"a group that does not block raycasts lets taps through",
         [](Stack& s) {
             s.top.AddComponent<CanvasGroup>().blocksRaycasts(false);
             // With "top" and "front" both letting taps through, the next target down is "back".
             s.front.AddComponent<CanvasGroup>().blocksRaycasts(false);
         },
         "back"},
        {"a group ignoring its parents blocks again",
         [](Stack& s) {
             s.high.SetActive(false);
             s.group.AddComponent<CanvasGroup>().blocksRaycasts(false);
             // The group above lets taps through for both its children. "front" opts out of that
             // and blocks by its own setting, while "back" stays transparent.
             s.front.AddComponent<CanvasGroup>().ignoreParentGroups(true);
         },
         "front"},
        {"inactive objects are skipped",
         [](Stack& s) {
             s.high.SetActive(false);
             s.front.SetActive(false);
         },
         "back"},
        {"a graphic that is not a raycast target is skipped",
         [](Stack& s) {
             s.top.GetComponent<Image>()->raycastTarget(false);
             s.front.GetComponent<Image>()->raycastTarget(false);
         },
         "back"},
        {"a switched-off image is skipped",
         [](Stack& s) {
             s.top.GetComponent<Image>()->enabled(false);
             s.front.GetComponent<Image>()->enabled(false);
         },
         "back"},
        {"a switched-off canvas draws nothing",
         [](Stack& s) { s.high.GetComponent<Canvas>()->enabled(false); }, "front"},
        {"a nested canvas overriding the sort order rises above other canvases",
         [](Stack& s) {
             auto& nested = s.back.AddComponent<Canvas>();
             nested.overrideSorting(true);
             // Order 10 beats the 5 of "high", so "back" rises above a canvas that its own root
             // lies under.
             nested.sortingOrder(10);
         },
         "back"},
        {"a nested canvas without override keeps its parent's order",
         [](Stack& s) { s.back.AddComponent<Canvas>().sortingOrder(10); }, "top"},
        {"nothing outside the rectangles",
         [](Stack& s) {
             // The panel is 200 wide, so it now spans 940..1140 and no longer covers x = 540.
             s.top.rectTransform()->anchoredPosition({500.f, 0.f});
         },
         "front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so that no canvas of an earlier case can be hit.
        Engine engine;
        Stack s;
        c.change(s);
        EXPECT_EQ(TopAt(kCentre), c.expected);
    }
}

TEST(EventSystemTest, RaycastAllListsEveryHitTopmostFirstAndMissesOutside) {
    Engine engine;
    Stack s;
    std::vector<std::string> names;
    for (const auto& r : EventSystem::current().RaycastAll(kCentre)) names.push_back(r.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"top", "front", "back"}));
    // Rectangle edges: the panels span 440..640 x 910..1010.
    EXPECT_EQ(TopAt({640.f, 1010.f}), "top");
    // One pixel past the right edge, and below it one pixel under the bottom edge, both miss,
    // while the corner itself still counts as a hit.
    EXPECT_EQ(TopAt({641.f, 960.f}), "<none>");
    EXPECT_EQ(TopAt({540.f, 909.f}), "<none>");
}

TEST(EventSystemTest, ScriptedTapClicksTheButtonUnlessSomethingCoversIt) {
    Engine engine;
    auto& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton(canvas, "button", clicks, {100.f, -300.f});
    auto& driver = ScriptedInput::current();

    // The tap is queued here and takes effect while RunUntilIdle steps the engine, so clicks are
    // checked after both calls.
    ASSERT_TRUE(driver.TapUi(button.sceneObject()));
    ASSERT_TRUE(driver.RunUntilIdle(engine));
    EXPECT_EQ(clicks, 1);
    // The tap is aimed at the button's centre: 540 + 100 and 960 - 300.
    EXPECT_EQ(driver.log().back(), "tap 640.0,660.0");

    // A panel drawn above the button catches the tap.
    auto& cover = MakePanel(canvas, "cover", {100.f, -300.f}, {50.f, 50.f});
    ASSERT_TRUE(driver.TapUi(button.sceneObject()));
    ASSERT_TRUE(driver.RunUntilIdle(engine));
    EXPECT_EQ(clicks, 1);

    // A child image of the button has no click handler of its own: the tap reaches the button.
    cover.SetParent(&button.sceneObject(), true);
    ASSERT_TRUE(driver.TapUi(button.sceneObject()));
    ASSERT_TRUE(driver.RunUntilIdle(engine));
    EXPECT_EQ(clicks, 2);

    // Removed listeners are not called.
    button.onClick().RemoveAll();
    // The button still registers the click, but no listener is left to raise clicks.
    driver.TapUi(button.sceneObject());
    driver.RunUntilIdle(engine);
    EXPECT_EQ(clicks, 2);
    // Three of the four taps reached the button; the one caught by the cover is not counted.
    EXPECT_EQ(button.clickCount(), 3);
}

// The locked button lies over another button at the same point, with a 400 x 400 panel between
// them. Locking must stop the click without taking the button out of the raycast, or the tap would
// land on what lies below.
TEST(EventSystemTest, NonInteractableGroupSwallowsTheTap) {
    Engine engine;
    auto& canvas = MakeCanvas("canvas");
    int below = 0;
    int inside = 0;
    MakeButton(canvas, "below", below);
    auto& panel = MakePanel(canvas, "panel", {0.f, 0.f}, {400.f, 400.f});
    auto& group = panel.AddComponent<CanvasGroup>();
    Button& button = MakeButton(panel, "inside", inside);
    // The group sits on the panel, not on the button: the button is locked through its parent.
    group.interactable(false);
    auto& driver = ScriptedInput::current();

    EXPECT_FALSE(button.IsInteractable());
    driver.TapUi(button.sceneObject());
    driver.RunUntilIdle(engine);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(below, 0) << "a tap on a locked button must not fall through to what lies beneath";

    // The same tap after unlocking clicks the inner button, which shows that the group alone had
    // stopped it.
    group.interactable(true);
    driver.TapUi(button.sceneObject());
    driver.RunUntilIdle(engine);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(below, 0);
}

TEST(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Engine engine;
    auto& canvas = MakeCanvas("canvas");
    int a = 0;
    int b = 0;
    MakeButton(canvas, "a", a, {0.f, 200.f});
    MakeButton(canvas, "b", b, {0.f, -200.f});
    auto& input = InputSystem::current();
    // The centres of the two buttons: 960 + 200 and 960 - 200.
    const glm::vec2 onA{540.f, 1160.f};
    const glm::vec2 onB{540.f, 760.f};

    // Press, move and release each get a step of their own, so the event system sees them as three
    // frames of one touch. The id 3 ties them together.
    input.PressTouch(3, onA);
    engine.Step();
    input.MoveTouch(3, onB);
    engine.Step();
    input.ReleaseTouch(3);
    engine.Step();
    EXPECT_EQ(a + b, 0) << "press on one button, release on another";

    input.PressTouch(3, onB);
    engine.Step();
    // The touch is cancelled on the very button it pressed, so the cancel alone is what prevents
    // the click.
    input.CancelTouch(3);
    engine.Step();
    EXPECT_EQ(b, 0) << "a cancelled touch clicks nothing";

    // The mouse's primary button clicks as well.
    ASSERT_TRUE(ScriptedInput::current().ClickMouse(onB));
    ScriptedInput::current().RunUntilIdle(engine);
    EXPECT_EQ(b, 1);
}

namespace {
// Reads in Update what world buttons read: the touch that ended this frame and whether the event
// system had the pointer over UI.
class PointerProbe : public Component {
    PLATFORM_OBJECT(PointerProbe, Component)
    PointerProbe() { frameCalls(FrameCalls::Update); }
    // One entry for each frame in which the first touch ended, so its size also tells how many
    // releases the probe saw.
    std::vector<bool> overUiAtRelease;

protected:
    void Update() override {
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) {
            overUiAtRelease.push_back(EventSystem::current().IsPointerOverGameObject());
        }
    }
};
}  // namespace

// A world button that reads the pointer state in Update must not react to the tap that closed a
// popup above it. By the end of that frame the popup is off and a new raycast would miss, so the
// answer has to be the one taken when the input was processed.
TEST(EventSystemTest, PointerOverUiIsTheStateWhenTheFrameInputWasProcessed) {
    Engine engine;
    auto& probe = SceneObject::Create("probe").AddComponent<PointerProbe>();
    auto& canvas = MakeCanvas("canvas");
    auto& popup = MakePanel(canvas, "popup", {0.f, 0.f}, {600.f, 600.f});
    int clicks = 0;
    Button& close = MakeButton(popup, "close", clicks);
    // Closing switches the popup off in the very frame of the release.
    close.onClick().Add([&] { popup.SetActive(false); });
    auto& driver = ScriptedInput::current();

    driver.TapUi(close.sceneObject());
    driver.RunUntilIdle(engine);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(probe.overUiAtRelease.size(), 1u);
    EXPECT_TRUE(probe.overUiAtRelease[0]) << "the tap that closed the popup was over UI in that frame";

    // The close button lay at the centre, so this taps the same spot with the popup gone: now the
    // release is over the world.
    driver.TapScreen(kCentre);
    driver.RunUntilIdle(engine);
    ASSERT_EQ(probe.overUiAtRelease.size(), 2u);
    EXPECT_FALSE(probe.overUiAtRelease[1]);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

// A raycast runs before every change, so anything the event system keeps from it would show up as
// a stale hit in the next one. Some changes are checked in between as well, to catch an update
// that works only once.
TEST(EventSystemTest, RaycastsSeeEveryChangeMadeAfterTheLastOne) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Stack&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"sort order", [](Engine&, Stack& s) { s.high.GetComponent<Canvas>()->sortingOrder(-1); }, "front"},
        {"switched off", [](Engine&, Stack& s) { s.top.SetActive(false); }, "front"},
        {"canvas disabled", [](Engine&, Stack& s) { s.high.GetComponent<Canvas>()->enabled(false); },
         "front"},
        {"graphic disabled", [](Engine&, Stack& s) { s.top.GetComponent<Image>()->enabled(false); }, "front"},
        {"no longer a raycast target",
         [](Engine&, Stack& s) { s.top.GetComponent<Image>()->raycastTarget(false); }, "front"},
        {"group stops blocking, then blocks again",
         [](Engine&, Stack& s) {
             auto& g = s.top.AddComponent<CanvasGroup>();
             EXPECT_EQ(TopAt(kCentre), "top") << "a new group blocks";
             g.blocksRaycasts(false);
             EXPECT_EQ(TopAt(kCentre), "front");
             g.blocksRaycasts(true);
         },
         "top"},
        {"sibling order",
         [](Engine&, Stack& s) {
             s.high.GetComponent<Canvas>()->sortingOrder(-1);
             EXPECT_EQ(TopAt(kCentre), "front");
             // The group's children were back, front; moving "back" to index 1 puts it after
             // "front" and therefore on top.
             s.back.SetSiblingIndex(1);
         },
         "back"},
        {"re-parented", [](Engine&, Stack& s) { s.front.SetParent(&s.high, false); }, "front"},
        {"a new graphic", [](Engine&, Stack& s) { MakePanel(s.high, "new"); }, "new"},
        {"destroyed",
         [](Engine& e, Stack& s) {
             s.top.Destroy();
             // Destruction takes effect with a frame, so one is stepped before the raycast.
             e.Step();
         },
         "front"},
        {"nested canvas overriding the order",
         [](Engine&, Stack& s) {
             auto& nested = s.back.AddComponent<Canvas>();
             // A nested canvas alone changes nothing; the sorting changes once the override is set
             // below.
             EXPECT_EQ(TopAt(kCentre), "top");
             nested.overrideSorting(true);
             nested.sortingOrder(10);
         },
         "back"},
        {"moved away",
         [](Engine&, Stack& s) {
             s.top.rectTransform()->anchoredPosition({500.f, 0.f});
         },
         "front"},
        {"parent moved away",
         [](Engine&, Stack& s) {
             s.high.GetComponent<Canvas>()->sortingOrder(-1);
             EXPECT_EQ(TopAt(kCentre), "front");
             // "front" and "back" are not touched themselves; they leave the centre because their
             // parent moved, and "top" is all that remains there.
             s.group.rectTransform()->anchoredPosition({500.f, 0.f});
         },
         "top"},
        {"shrunk",
         [](Engine&, Stack& s) {
             // x = 600 lies inside the original 440..640. At 10 x 10 the panel covers 535..545, so
             // this point falls through to "front" while the centre still hits "top".
             EXPECT_EQ(TopAt({600.f, 960.f}), "top");
             s.top.rectTransform()->sizeDelta({10.f, 10.f});
             EXPECT_EQ(TopAt({600.f, 960.f}), "front");
         },
         "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Stack s;
        // Checks the starting point and also makes the first raycast, which has to come before the
        // change for the case to mean anything.
        ASSERT_EQ(TopAt(kCentre), "top");
        c.change(engine, s);
        EXPECT_EQ(TopAt(kCentre), c.expected);
    }
}

TEST(EventSystemTest, WorldCanvasesFollowTheMainCameraAndTheirObjects) {
    Engine engine;
    auto& first = SceneObject::Create("first camera");
    first.transform().position({0.f, 0.f, -10.f});
    auto& firstCam = first.AddComponent<Camera>();
    firstCam.isMain(true);
    auto& carrier = SceneObject::Create("carrier");
    auto& bar = SceneObject::CreateChild(carrier, "bar", true);
    bar.AddComponent<Canvas>().renderMode(RenderMode::WorldSpace);
    bar.transform().localPosition({0.f, 0.f, 0.f});
    // At this scale the 100 x 20 fill measures 1 x 0.2 world units and reaches 0.5 to either side
    // of the carrier.
    bar.transform().localScale(glm::vec3(0.01f));
    MakePanel(bar, "fill", {0.f, 0.f}, {100.f, 20.f});
    // Taken once, while the first camera looks straight at the bar, and reused below: the screen
    // point stays fixed while the bar and the cameras move. A main camera must exist before this
    // call, as the result is dereferenced unchecked.
    const glm::vec2 point = *ScriptedInput::ScreenPointOfWorld({0.f, 0.f, 0.f});
    ASSERT_EQ(TopAt(point), "fill");

    carrier.transform().position({3.f, 0.f, 0.f});
    EXPECT_EQ(TopAt(point), "<none>") << "the bar moved with its carrier";
    carrier.transform().position({0.f, 0.f, 0.f});
    EXPECT_EQ(TopAt(point), "fill");

    firstCam.isMain(false);
    EXPECT_EQ(TopAt(point), "<none>") << "no camera sees a world canvas without one of its own";
    auto& second = SceneObject::Create("second camera");
    // Seen from x = 0.3 the same screen point meets the bar's plane at x = 0.3, still within its
    // half width of 0.5. At x = 3 it misses.
    second.transform().position({0.3f, 0.f, -10.f});
    second.AddComponent<Camera>().isMain(true);
    EXPECT_EQ(TopAt(point), "fill") << "the bar is a unit wide";
    second.transform().position({3.f, 0.f, -10.f});
    EXPECT_EQ(TopAt(point), "<none>") << "the camera moved";
}

TEST(EventSystemTest, CanvasesSwitchedOnAndOffManyTimesAreHitExactlyWhileOn) {
    // Enough canvases and rounds for the event system to drop the slots of switched-off canvases
    // several times over.
    Engine engine;
    constexpr int kCanvases = 90;
    // Held by Ref rather than by reference, because two of the objects are destroyed midway and
    // the loop must notice that.
    std::vector<Ref<SceneObject>> canvases;
    for (int i = 0; i < kCanvases; ++i) {
        // The index is the sort order, so the canvas with the highest index lies on top. That is
        // why the expected list is built from the last index down.
        SceneObject& c = MakeCanvas("canvas " + std::to_string(i), i);
        MakePanel(c, "panel " + std::to_string(i));
        canvases.emplace_back(&c);
    }
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> expected;
        for (int i = kCanvases - 1; i >= 0; --i) {
            SceneObject* c = canvases[static_cast<std::size_t>(i)].get();
            if (!c) continue;
            // Since 7 and 5 share no factor, the remainder takes each value 0..4 once in five
            // neighbours. Even rounds therefore switch on one canvas in five, 18 of 90, and odd
            // rounds four in five, 72, so many canvases change state from round to round.
            const bool on = (i * 7 + round * 3) % 5 < (round % 2 == 0 ? 1 : 4);
            // Half of them by the canvas component, half by the object.
            if (i % 2 == 0) {
                c->GetComponent<Canvas>()->enabled(on);
            } else {
                c->SetActive(on);
            }
            if (on) expected.push_back("panel " + std::to_string(i));
        }
        if (round == 5) {
            // One goes while switched on, one while off.
            canvases[3]->SetActive(true);
            canvases[3]->Destroy();
            canvases[4]->GetComponent<Canvas>()->enabled(false);
            canvases[4]->Destroy();
            engine.Step();
            // Both canvases may already have been listed as on for this round, so they are taken
            // out again. Later rounds skip them through the null check above.
            std::erase(expected, "panel 3");
            std::erase(expected, "panel 4");
        }
        std::vector<std::string> names;
        for (const auto& r : EventSystem::current().RaycastAll(kCentre))
            names.push_back(r.gameObject->name());
        EXPECT_EQ(names, expected);
    }
}

namespace {
// A world canvas on a carrier: carrier > bar (the canvas) > holder (no graphic) > fill.
struct WorldBar {
    // The initialisers build the chain from the carrier down, as each object needs its parent. The
    // canvas is added last, in the constructor, when the fill already exists.
    SceneObject& carrier = SceneObject::Create("carrier");
    SceneObject& bar = SceneObject::CreateChild(carrier, "bar", true);
    SceneObject& holder = SceneObject::CreateChild(bar, "holder", true);
    SceneObject& fill = MakePanel(holder, "fill", {0.f, 0.f}, {100.f, 20.f});
    WorldBar() {
        // Placed after the switch to world space: until then the canvas is fitted to the screen.
        bar.AddComponent<Canvas>().renderMode(RenderMode::WorldSpace);
        bar.transform().localPosition(glm::vec3(0.f));
        bar.transform().localScale(glm::vec3(0.01f));
    }
};

// Probes a grid of screen points around the fill and compares the raycast with the rectangle
// test of RectTransformUtility, point by point; points within a hair of an edge are left out.
void ExpectHitsWhereTheFillLies(const WorldBar& w) {
    const RectTransform& rt = *w.fill.rectTransform();
    const Camera* cam = Camera::main();
    // Starts inverted, so that the first corner sets both ends of the screen bounds.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& corner : RectTransformUtility::GetWorldCorners(rt)) {
        const glm::vec2 p = RectTransformUtility::WorldToScreenPoint(cam, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Widens the bounds by 30 percent of their size and 5 pixels on each side, so that the grid
    // also covers points clearly outside the fill.
    const glm::vec2 margin = (hi - lo) * 0.3f + 5.f;
    lo -= margin;
    hi += margin;
    const Rect local = RectTransformUtility::GetLocalRect(rt);
    int inside = 0, outside = 0;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            // 41 x 41 points, running from lo at step 0 to hi at step 40.
            const glm::vec2 p = lo + (hi - lo) * glm::vec2(i, j) / static_cast<float>(kSteps);
            glm::vec2 l;
            const bool onPlane = RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, p, cam, l);
            const glm::vec2 edge =
                glm::min(glm::abs(l - local.position()), glm::abs(l - local.position() - local.size()));
            // The distance is measured to the nearest edge line in local units; for a 100 x 20
            // fill the limit is 0.1. There the two calculations may round differently, and a
            // disagreement would say nothing about the raycast.
            if (onPlane && glm::min(edge.x, edge.y) < 1e-3f * std::max(local.width, local.height)) continue;
            const bool expected = onPlane && local.Contains(l);
            bool hit = false;
            // Looks for the fill anywhere in the list rather than at its top, since the question
            // is whether it is hit at all.
            for (const auto& r : EventSystem::current().RaycastAll(p))
                hit = hit || r.gameObject.get() == &w.fill;
            EXPECT_EQ(hit, expected) << "at " << p.x << "," << p.y;
            (expected ? inside : outside) += 1;
        }
    }
    // Both kinds of points must occur in number, or the comparison could pass without testing
    // anything, for instance with the fill out of view.
    EXPECT_GT(inside, 20);
    EXPECT_GT(outside, 20);
}
}  // namespace

// The placements differ in which link of the chain they turn, scale or move, since the fill's
// place on screen depends on all of them together.
TEST(EventSystemTest, WorldCanvasElementsAreHitWhereverTheirPlacementsPutThem) {
    // Each case places the bar's chain, probes, then changes it once more and probes again:
    // raycasts must follow every local placement under a world canvas, and its carrier's.
    struct Case {
        const char* name;
        std::function<void(WorldBar&)> place;
        std::function<void(WorldBar&)> change;
    };
    const Case cases[] = {
        {"plain, then the carrier moves", [](WorldBar&) {},
         [](WorldBar& w) {
             w.carrier.transform().position({1.5f, -0.7f, 2.f});
         }},
        {"a turned and unevenly scaled carrier, then it turns further",
         [](WorldBar& w) {
             w.carrier.transform().localRotation(Math::Euler(10.f, 40.f, 30.f));
             w.carrier.transform().localScale({2.f, 0.5f, 1.f});
         },
         [](WorldBar& w) { w.carrier.transform().localRotation(Math::Euler(-20.f, 10.f, 75.f)); }},
        {"the canvas offset, turned and unevenly scaled, then scaled up",
         [](WorldBar& w) {
             w.bar.transform().localPosition({0.4f, 0.6f, -1.f});
             w.bar.transform().localRotation(Math::Euler(0.f, 0.f, 50.f));
             w.bar.transform().localScale({0.02f, 0.005f, 0.01f});
         },
         [](WorldBar& w) {
             w.bar.transform().localScale({0.03f, 0.03f, 0.03f});
         }},
        {"the holder far off, scaled and tilted, then the fill moves inside it",
         [](WorldBar& w) {
             // Canvas units shrink by the bar's 0.01, so this offset is 1.5 to the right and 1
             // down in world units.
             w.holder.rectTransform()->anchoredPosition({150.f, -100.f});
             w.holder.transform().localScale({3.f, 2.f, 1.f});
             w.holder.transform().localRotation(Math::Euler(50.f, 0.f, 20.f));
         },
         [](WorldBar& w) {
             w.fill.rectTransform()->anchoredPosition({-60.f, 40.f});
         }},
        {"a corner pivot, then a larger fill",
         [](WorldBar& w) {
             // With this pivot the fill's local rectangle runs from (0, -20) to (100, 0) instead
             // of lying around its origin, so the larger size set next grows right and down only.
             w.fill.rectTransform()->pivot({0.f, 1.f});
         },
         [](WorldBar& w) {
             w.fill.rectTransform()->sizeDelta({300.f, 150.f});
         }},
        {"the fill scaled and turned on its own, then stretched upwards",
         [](WorldBar& w) {
             w.fill.transform().localScale({2.5f, 1.5f, 1.f});
             w.fill.transform().localRotation(Math::Euler(0.f, 30.f, 60.f));
         },
         [](WorldBar& w) {
             w.fill.transform().localScale({0.5f, 6.f, 1.f});
         }},
        {"the canvas at a scene root, then moved", [](WorldBar& w) { w.bar.SetParent(nullptr, true); },
         [](WorldBar& w) {
             w.bar.transform().position({-1.f, 1.f, 0.5f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto& camera = SceneObject::Create("camera");
        camera.transform().position({0.f, 0.f, -10.f});
        camera.AddComponent<Camera>().isMain(true);
        // Built after the engine and the camera; the probes need Camera::main() to project the
        // corners and to cast back.
        WorldBar w;
        c.place(w);
        {
            // The inner scope ends this trace before the second probe, so a failure names just the
            // stage it belongs to.
            SCOPED_TRACE("placed");
            ExpectHitsWhereTheFillLies(w);
        }
        // The probe before this has already cast rays at the first placement, so a transform kept
        // from it would show as wrong hits now.
        c.change(w);
        SCOPED_TRACE("changed");
        ExpectHitsWhereTheFillLies(w);
    }
}

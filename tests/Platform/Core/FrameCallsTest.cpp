/*
 * Checks which frame calls a component receives, in what order, and how that changes while the
 * engine runs. Probe components append their tag and hook to one global log; a test steps the
 * engine, then takes the log and compares it with the exact sequence expected. Taking empties the
 * log, so each comparison covers only the frames since the last one. The cases go from fixed
 * declarations to components that are listed, destroyed or switched in the middle of an update
 * pass, where places in the list decide who is still visited.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"

using namespace Platform;

namespace {

// Shared by the probes of every engine, so the order across components and engines can be read
// from it. The tests clear it first, since a failed one may leave entries behind.
std::vector<std::string> g_log;

// Logs "tag.Hook" for Start and every frame call it receives, whatever it declared.
class Phases : public Component {
    PLATFORM_OBJECT(Phases, Component)
    explicit Phases(std::string t, FrameCalls calls = FrameCalls::None) : tag(std::move(t)) {
        frameCalls(calls);
    }
    // Replaces the earlier declaration rather than adding to it: passing None stops the calls.
    void Declare(FrameCalls calls) { frameCalls(calls); }

    std::string tag;
    Ref<Phases> declareOnUpdate;  // given Update in this one's Update
    Ref<Phases> destroyOnUpdate;
    // Runs last in Update, after the entry is logged, so whatever it sets off is logged behind
    // this component's own entry.
    std::function<void()> onUpdate;

protected:
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("Fixed"); }
    void Update() override {
        Add("Update");
        if (Phases* p = declareOnUpdate.get()) p->Declare(FrameCalls::Update);
        if (Phases* p = destroyOnUpdate.get()) p->Destroy();
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("Late"); }

private:
    // For example, tag "c" and hook "Update" give "c.Update".
    void Add(const char* hook) { g_log.push_back(tag + "." + hook); }
};

std::vector<std::string> Take() {
    // The exchange hands over the entries and leaves an empty log in one step.
    return std::exchange(g_log, {});
}

// The first frames run exactly one fixed step each.
EngineSettings OneFixedStepPerFrame() {
    return EngineSettings{0.025, 0.02, {}};
}

}  // namespace

TEST(FrameCallsTest, AComponentGetsStartAndOnlyTheFrameCallsItDeclares) {
    struct Case {
        FrameCalls calls;
        std::vector<std::string> firstFrame;
    };
    // Start arrives even with nothing declared, and ahead of the frame calls. Within a frame the
    // order is fixed, update, late, whatever order the flags are combined in.
    const Case cases[] = {
        {FrameCalls::None, {"c.Start"}},
        {FrameCalls::Update, {"c.Start", "c.Update"}},
        {FrameCalls::Fixed | FrameCalls::Late, {"c.Start", "c.Fixed", "c.Late"}},
        {FrameCalls::Fixed | FrameCalls::Update | FrameCalls::Late,
         {"c.Start", "c.Fixed", "c.Update", "c.Late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.calls));
        g_log.clear();
        Engine engine(OneFixedStepPerFrame());
        SceneObject::Create("o").AddComponent<Phases>("c", c.calls);
        engine.Step();
        EXPECT_EQ(Take(), c.firstFrame);
        engine.Step();
        // Start comes once, so the second frame is the first without its leading entry. For None
        // that leaves nothing.
        std::vector<std::string> second(c.firstFrame.begin() + 1, c.firstFrame.end());
        EXPECT_EQ(Take(), second);
    }
}

TEST(FrameCallsTest, ADeclarationChangedAfterStartTakesEffectWithoutDoubleCalls) {
    g_log.clear();
    Engine engine;
    auto& p = SceneObject::Create("o").AddComponent<Phases>("p");
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start"}));

    p.Declare(FrameCalls::Update);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Update"}));
    p.Declare(FrameCalls::None);
    engine.Step();
    EXPECT_TRUE(Take().empty());
    // Update was listed and withdrawn before. A place left over from then would show as a second
    // p.Update.
    p.Declare(FrameCalls::Update | FrameCalls::Late);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Update", "p.Late"})) << "listed once per phase";
}

TEST(FrameCallsTest, AComponentListedDuringUpdateIsVisitedInTheSamePass) {
    g_log.clear();
    Engine engine;
    auto& a = SceneObject::Create("a").AddComponent<Phases>("a", FrameCalls::Update);
    auto& b = SceneObject::Create("b").AddComponent<Phases>("b");
    // Uses up both Start calls and a's first Update, so the next log holds only the pass under
    // test.
    engine.Step();
    Take();
    // b declares nothing until a's Update does it for b. The pass is then already under way, and b
    // still has to be reached before it ends.
    a.declareOnUpdate = b;
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST(FrameCallsTest, DestroyedComponentsLeaveTheListsAndTheOthersKeepTheirOrder) {
    g_log.clear();
    Engine engine;
    auto& o = SceneObject::Create("o");
    auto& a = o.AddComponent<Phases>("a", FrameCalls::Update | FrameCalls::Late);
    auto& b = o.AddComponent<Phases>("b", FrameCalls::Update | FrameCalls::Late);
    o.AddComponent<Phases>("c", FrameCalls::Update | FrameCalls::Late);
    engine.Step();
    Take();

    // b is marked during a's Update, before its own turn, yet still gets both its Update and its
    // Late in that frame.
    a.destroyOnUpdate = b;
    engine.Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}))
        << "destruction waits for the end of the frame";
    // Two frames of four entries each: b is gone from both lists, and a still comes before c.
    engine.StepFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "c.Update", "a.Late", "c.Late", "a.Update",
                                                "c.Update", "a.Late", "c.Late"}));
}

// The lists read no life token: a component's place is emptied the moment it goes, in every
// engine's lists, whichever engine is current (the sanitizer build catches a read of a gone one).
TEST(FrameCallsTest, AComponentDestroyedAtOnceIsNeverVisitedAgain) {
    g_log.clear();
    Engine engine;
    // Each probe sits on its own object, so one can be destroyed without taking the others along.
    auto& a = SceneObject::Create("a").AddComponent<Phases>("a", FrameCalls::Update);
    auto& b = SceneObject::Create("b").AddComponent<Phases>("b", FrameCalls::Update);
    auto& c = SceneObject::Create("c").AddComponent<Phases>("c", FrameCalls::Update);
    SceneObject::Create("d").AddComponent<Phases>("d", FrameCalls::Update);
    engine.Step();
    Take();

    // Unlike Destroy, this removes b while the pass is running. Its emptied place must be stepped
    // over without c or d being skipped.
    a.onUpdate = [&] { engine.DestroyImmediate(b.sceneObject()); };  // ahead in the pass
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "c.Update", "d.Update"}));
    // The hook refers to b, which no longer exists, so it must not run in another frame.
    a.onUpdate = nullptr;
    {
        Engine other;  // current while the first engine's component goes
        engine.DestroyImmediate(c.sceneObject());
        // Create uses the current engine, so e belongs to the inner one. Its step must visit e
        // alone, none of the first engine's components.
        SceneObject::Create("e").AddComponent<Phases>("e", FrameCalls::Update);
        other.Step();
        EXPECT_EQ(Take(), (std::vector<std::string>{"e.Start", "e.Update"}));
    }
    // Back in the first engine, c must be missing although it went while another engine was
    // current.
    engine.StepFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "d.Update", "a.Update", "d.Update"}));
}

// A level lists its idle pools' components, switched off: every way back to being due brings a
// component's calls back, in the same pass when its place is still ahead and from the next frame
// when it is behind, in lists long enough to span many words of marks and after places moved.
TEST(FrameCallsTest, ComponentsComingBackAreVisitedInTheirPlaces) {
    // One way to stop a component's calls and the matching way to bring them back.
    struct Way {
        const char* name;
        std::function<void(Phases&)> off;
        std::function<void(Phases&)> on;
    };
    const Way ways[] = {
        {"object", [](Phases& p) { p.sceneObject().SetActive(false); },
         [](Phases& p) { p.sceneObject().SetActive(true); }},
        {"parent", [](Phases& p) { p.sceneObject().parent()->SetActive(false); },
         [](Phases& p) { p.sceneObject().parent()->SetActive(true); }},
        {"enabled", [](Phases& p) { p.enabled(false); }, [](Phases& p) { p.enabled(true); }},
        {"declared", [](Phases& p) { p.Declare(FrameCalls::None); },
         [](Phases& p) { p.Declare(FrameCalls::Update); }},
    };
    // Indices 0 and 199 stay on as the two ends of the list; those between are switched off and
    // on.
    constexpr int kCount = 200;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        g_log.clear();
        Engine engine;
        std::vector<Phases*> all;
        for (int i = 0; i < kCount; ++i) {
            auto& parent = SceneObject::Create("p" + std::to_string(i));
            // Every probe gets a parent of its own, so switching a parent off affects just that
            // one.
            auto& o = SceneObject::CreateChild(parent, "o");
            all.push_back(&o.AddComponent<Phases>(std::to_string(i), FrameCalls::Update));
        }
        engine.Step();
        Take();
        // The first step mixed in the Start calls; this one gives a plain list of 200 updates in
        // creation order.
        engine.Step();
        std::vector<std::string> everyOne;
        for (int i = 0; i < kCount; ++i) everyOne.push_back(std::to_string(i) + ".Update");
        EXPECT_EQ(Take(), everyOne);
        // Switches off 1 to 198, which leaves the first and the last running.
        for (int i = 1; i < kCount - 1; ++i) way.off(*all[i]);
        // Places move: the first ones go.
        all[1]->Destroy();
        // The pointers to 1 and 2 dangle once the frame ends, so nothing below uses them.
        all[2]->Destroy();
        // The two go at the end of the first frame, so the second already runs with the list
        // changed.
        engine.StepFrames(2);
        EXPECT_EQ(Take(), (std::vector<std::string>{"0.Update", "199.Update", "0.Update", "199.Update"}));

        all[0]->onUpdate = [&] {
            // 150 is switched on before 70, but the log shows 70 first: the place in the list
            // decides, not the order of switching.
            way.on(*all[150]);  // ahead
            way.on(*all[70]);   // ahead, in an earlier word
        };
        // By the time 199 runs, the pass has gone beyond 3, so 3 is missing from this frame and
        // appears in the next.
        all[199]->onUpdate = [&] { way.on(*all[3]); };  // behind
        engine.Step();
        EXPECT_EQ(Take(), (std::vector<std::string>{"0.Update", "70.Update", "150.Update", "199.Update"}));
        // With the hooks gone, the next frame shows that the components stay on without being
        // switched again.
        all[0]->onUpdate = nullptr;
        all[199]->onUpdate = nullptr;
        engine.Step();
        EXPECT_EQ(Take(), (std::vector<std::string>{"0.Update", "3.Update", "70.Update", "150.Update",
                                                    "199.Update"}));
        // Switches off one in the middle and the very first, so the pass has to begin at a later
        // place.
        way.off(*all[70]);
        way.off(*all[0]);
        engine.Step();
        EXPECT_EQ(Take(), (std::vector<std::string>{"3.Update", "150.Update", "199.Update"}));
    }
}

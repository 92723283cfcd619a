/*
 * Checks the order and timing of lifecycle calls as objects are instantiated, switched, moved,
 * destroyed and loaded with scenes. Recorder components write "name.Hook" into the fixture's log
 * through a global pointer, and Take hands over the entries since the last look. Awake and
 * OnEnable arrive during the call that activates an object, while Start waits for a step and
 * destruction for the end of one. Builders run before activation, so a whole hierarchy can be put
 * together before any callback sees it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

using namespace Platform;

namespace {

// Null outside a running test, in which case Recorder drops its calls.
std::vector<std::string>* g_log = nullptr;

// Records every lifecycle call as "name.Hook".
class Recorder : public Component {
    PLATFORM_OBJECT(Recorder, Component)
    Recorder() { frameCalls(FrameCalls::Update | FrameCalls::Late); }
    std::string tag;
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        // Off by default, so that the per-frame calls do not drown the entries most tests compare.
        if (logUpdates) Add("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    bool logUpdates = false;

private:
    void Add(const char* hook) {
        // An untagged recorder uses its object's name; tags tell apart two recorders on one
        // object.
        if (g_log) g_log->push_back((tag.empty() ? sceneObject().name() : tag) + "." + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // log is declared after engine and so is destroyed before it. Clearing the pointer keeps
    // callbacks during the engine's destruction from writing to a vector that is gone.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    Engine engine;
    std::vector<std::string> log;
};

// Parent with two recorders, and a child with one; built in staging so that nothing runs
// before the whole hierarchy exists.
void BuildTree(SceneObject& root) {
    auto& a = root.AddComponent<Recorder>();
    a.tag = "root.a";
    auto& b = root.AddComponent<Recorder>();
    b.tag = "root.b";
    auto& child = SceneObject::CreateChild(root, "child");
    child.AddComponent<Recorder>();
}

}  // namespace

TEST_F(LifecycleTest, InstantiateRunsAwakeAndEnablePerComponentParentFirstThenStartNextFrame) {
    engine.templates().Register("tree", BuildTree);
    SceneObject* tpl = engine.templates().Get("tree");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(Take().empty()) << "a template never gets lifecycle calls";

    // Each component gets Awake and OnEnable together before the next one is touched, and the
    // root's components come before the child's.
    Instantiate(*tpl);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.a.Awake", "root.a.OnEnable", "root.b.Awake",
                                                "root.b.OnEnable", "child.Awake", "child.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.a.Start", "root.b.Start", "child.Start"}));
    // Start is not repeated, and the recorders do not log updates, so a second frame adds nothing.
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, TemplateSwitchedOffBeforeInstancingComesUpOffAndAwakesAtFirstActivation) {
    engine.templates().Register("tree", BuildTree);
    SceneObject* tpl = engine.templates().Get("tree");
    tpl->SetActive(false);
    // The child gets its own off flag as well, so switching the root on later must not wake it.
    tpl->GetChild(0).SetActive(false);

    SceneObject& copy = Instantiate(*tpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(copy.GetChild(0).activeSelf());
    EXPECT_TRUE(Take().empty());

    // Awake was held back while the copy was off. It comes now, but just for the root's two
    // components.
    copy.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.a.Awake", "root.a.OnEnable", "root.b.Awake",
                                                "root.b.OnEnable"}));
    copy.GetChild(0).SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));

    // Later copies of the same template come up switched off too.
    SceneObject& second = Instantiate(*tpl);
    EXPECT_FALSE(second.activeSelf());
}

TEST_F(LifecycleTest, ActivationFollowsAncestorsAndReparenting) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    SceneObject& child = SceneObject::CreateChild(a, "child");
    child.AddComponent<Recorder>();
    Take();

    a.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable"}));
    a.SetActive(false);
    EXPECT_TRUE(Take().empty()) << "repeated SetActive changes nothing";

    // a is off at this point, so with b off too the child moves between two inactive parents.
    b.SetActive(false);
    child.SetParent(&b);
    EXPECT_TRUE(Take().empty()) << "inactive to inactive: no call";
    b.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnEnable"}));
    // a is still off from before, so moving under it disables the child, and moving to the top
    // level enables it again.
    child.SetParent(&a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable"}));
    child.SetParent(nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnEnable"}));
    EXPECT_EQ(child.parent(), nullptr);
}

TEST_F(LifecycleTest, StartRunsOnlyWhileActiveAndEnabledAndBeforeFirstUpdate) {
    SceneObject& o = engine.Build("o", [](SceneObject& root) {
        auto& rec = root.AddComponent<Recorder>();
        rec.logUpdates = true;
        // Disabled inside the builder, before activation, so OnEnable is held back while Awake
        // still comes.
        rec.enabled(false);
    });
    auto& r = *o.GetComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.Awake"})) << "awake runs for a disabled behaviour";
    engine.Step();
    EXPECT_TRUE(Take().empty());
    r.enabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.OnEnable"}));
    engine.Step();
    // Start was held over through the disabled frame and now comes just ahead of the first Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.Start", "o.Update", "o.LateUpdate"}));
    o.SetActive(false);
    // Neither Update nor LateUpdate may appear for an object that is off.
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndHandlesReadEmptyAfter) {
    SceneObject& o = SceneObject::Create("o");
    auto& child = SceneObject::CreateChild(o, "child");
    // The handles follow the objects without keeping them alive, so they can tell later that these
    // are gone.
    Ref<Recorder> rec(child.AddComponent<Recorder>());
    Ref<SceneObject> handle(o);
    engine.Step();
    Take();

    o.Destroy();
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
    EXPECT_TRUE(rec);
    engine.Step();
    // Only the parent was destroyed, yet the child's component gets its full farewell, OnDisable
    // before OnDestroy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(rec);
    EXPECT_TRUE(handle.destroyed());
    // Using an emptied handle throws instead of reaching freed memory.
    EXPECT_THROW(handle->name(), MissingReferenceError);
}

TEST_F(LifecycleTest, DestroyListenersSeeTheObjectBeforeItsMemoryGoes) {
    SceneObject& o = SceneObject::Create("o");
    SceneObject::CreateChild(o, "child");
    std::vector<std::string> seen;
    // The listener reads the name, so it must run while the object is still intact; the parent is
    // announced before its child.
    engine.AddDestroyListener([&](SceneObject& so) { seen.push_back(so.name()); });
    o.SetActive(false);
    engine.Step();
    EXPECT_TRUE(seen.empty()) << "switching off is not destroying";
    o.Destroy();
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"o", "child"}));
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
    SceneObject& o = SceneObject::Create("o");
    Ref<Recorder> rec(o.AddComponent<Recorder>());
    engine.Step();
    Take();
    rec->Destroy();
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_FALSE(rec);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.components().size(), 1u) << "only the transform is left";
}

namespace {
class SelfDisabler : public Component {
    // Its Awake switches off its own object, in the middle of the activation that called it.
    PLATFORM_OBJECT(SelfDisabler, Component)
    void Awake() override { sceneObject().SetActive(false); }
};
class Thrower : public Component {
    PLATFORM_OBJECT(Thrower, Component)
    Thrower() { frameCalls(FrameCalls::Update); }
    void Update() override { throw std::runtime_error("boom"); }
};
}  // namespace

namespace {
class ChildWatcher : public Component {
    PLATFORM_OBJECT(ChildWatcher, Component)
    bool childActive = false;
    // Needs a child at index 0 when it wakes, so the test creates both in one builder.
    void Awake() override { childActive = sceneObject().GetChild(0).activeInHierarchy(); }
};
}  // namespace

TEST_F(LifecycleTest, ACallbackSeesTheWholeHierarchyInItsNewState) {
    SceneObject& o = engine.Build("o", [](SceneObject& root) {
        root.AddComponent<ChildWatcher>();
        SceneObject::CreateChild(root, "child").AddComponent<Recorder>();
    });
    // The active state is updated for the whole tree before the first callback runs, so the
    // parent's Awake already sees an active child.
    EXPECT_TRUE(o.GetComponent<ChildWatcher>()->childActive)
        << "children read as active before their own calls";
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeThatSwitchesItsObjectOffStopsTheRestOfTheActivation) {
    SceneObject& o = engine.Build("o", [](SceneObject& root) {
        root.AddComponent<SelfDisabler>();
        root.AddComponent<Recorder>();
    });
    // The switch made in Awake wins over the activation in progress, and the Recorder behind it
    // gets neither Awake nor OnEnable.
    EXPECT_FALSE(o.activeSelf());
    EXPECT_TRUE(Take().empty()) << "the later component was not woken while its object is off";
    o.SetActive(true);  // the disabler is awake already; this time the recorder wakes
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
}

namespace {
// Switches another object on in its OnEnable and off in its OnDisable.
class Switcher : public Component {
    PLATFORM_OBJECT(Switcher, Component)
    Ref<SceneObject> other;
    void OnEnable() override {
        if (SceneObject* o = other.get()) o->SetActive(true);
    }
    void OnDisable() override {
        if (SceneObject* o = other.get()) o->SetActive(false);
    }
};
}  // namespace

TEST_F(LifecycleTest, ASwitchInsideACallbackIsDeliveredWholeAndTheOuterDeliveryGoesOn) {
    // Returns a builder that ends by switching its root off, so Build delivers no calls and the
    // test can link the trees first.
    auto tree = [](const char* name, bool switcher) {
        return [name, switcher](SceneObject& r) {
            // Added ahead of the Recorder, so the other tree is switched before this one logs
            // anything.
            if (switcher) r.AddComponent<Switcher>();
            r.AddComponent<Recorder>();
            SceneObject::CreateChild(r, std::string(name) + "-child").AddComponent<Recorder>();
            r.SetActive(false);
        };
    };
    SceneObject& q = engine.Build("q", tree("q", false));
    SceneObject& p = engine.Build("p", tree("p", true));
    // Linked while p is still off, since its OnEnable looks at this reference.
    p.GetComponent<Switcher>()->other = q;

    p.SetActive(true);
    // p's Switcher turns q on from inside p's activation. All of q's calls, its child's included,
    // finish before p's own delivery resumes with its Recorder.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"q.Awake", "q.OnEnable", "q-child.Awake", "q-child.OnEnable",
                                        "p.Awake", "p.OnEnable", "p-child.Awake", "p-child.OnEnable"}));
    p.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"q.OnDisable", "q-child.OnDisable", "p.OnDisable",
                                                "p-child.OnDisable"}));
}

TEST_F(LifecycleTest, AnExceptionInACallbackIsReportedAndTheFrameGoesOn) {
    Log::Quiet(true);
    Log::ResetCounters();
    SceneObject& o = SceneObject::Create("o");
    // The thrower comes before the recorder, so a later LateUpdate from the recorder shows that
    // one exception stops neither the phase nor the frame.
    o.AddComponent<Thrower>();
    auto& r = o.AddComponent<Recorder>();
    r.logUpdates = true;
    engine.Step();
    Log::Quiet(false);
    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_NE(Log::lastError().find("boom"), std::string::npos);
    EXPECT_EQ(Take().back(), "o.LateUpdate");
}

TEST_F(LifecycleTest, SceneLoadSingleDestroysOldObjectsButNotSurvivors) {
    engine.scenes().Register("one",
                             [](Scene& s) { SceneObject::Create("in-one", &s).AddComponent<Recorder>(); });
    engine.scenes().Register("two",
                             [](Scene& s) { SceneObject::Create("in-two", &s).AddComponent<Recorder>(); });
    engine.scenes().LoadScene("one");
    SceneObject& keeper = SceneObject::Create("keeper");
    keeper.AddComponent<Recorder>();
    // Takes the object out of reach of a single-mode load, which destroys the objects of the scene
    // it replaces.
    keeper.DontDestroyOnLoad();
    EXPECT_TRUE(keeper.survivesSceneLoads());
    Take();

    engine.scenes().LoadScene("two");
    // The old scene is torn down before the new one wakes, all within the load call and without a
    // step. The keeper gets no call at all.
    EXPECT_EQ(Take(), (std::vector<std::string>{"in-one.OnDisable", "in-one.OnDestroy", "in-two.Awake",
                                                "in-two.OnEnable"}));
    // An additive load leaves the existing scene in place and active.
    engine.scenes().LoadScene("one", LoadSceneMode::Additive);
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 2u);
    EXPECT_EQ(engine.scenes().activeScene().name(), "two");
    Take();
    engine.Step();
    // Starts follow the order in which the objects woke. The first in-one object was destroyed
    // before any step and never gets one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"keeper.Start", "in-two.Start", "in-one.Start"}));
}

TEST_F(LifecycleTest, AsyncSceneLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine.scenes().Register("s", [](Scene& s) { SceneObject::Create("x", &s).AddComponent<Recorder>(); });
    auto op = engine.scenes().LoadSceneAsync("s", LoadSceneMode::Additive);
    // Set before the first step, so the load cannot activate its scene within the ten frames that
    // follow.
    op->allowSceneActivation(false);
    EXPECT_FALSE(op->isDone());
    engine.StepFrames(10);
    // Everything but activation is done at 0.9; the builder's object must not have woken yet.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(Take().empty());
    op->allowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(op->isDone());
    // Activation happens at the start of the frame, so the first-frame calls follow in it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start"}));
}

TEST_F(LifecycleTest, LiveObjectMadeByABuilderCanBeCopiedWithItsFlags) {
    SceneObject& holder = SceneObject::Create("holder");
    // BuildChild makes the object through a builder, which is what allows a live object to be
    // copied later.
    SceneObject& item = SceneObject::BuildChild(holder, "item", [](SceneObject& root) {
        root.AddComponent<Recorder>();
        SceneObject::CreateChild(root, "inner").AddComponent<Recorder>();
    });
    // Changed after building, so the copy has to take the object's present state and not the state
    // its builder left.
    item.GetChild(0).SetActive(false);
    item.transform().localPosition({1.f, 2.f, 3.f});
    Take();
    SceneObject& other = SceneObject::Create("other");
    SceneObject& copy = Instantiate(item, &other);
    EXPECT_EQ(copy.parent(), &other);
    EXPECT_FALSE(copy.GetChild(0).activeSelf());
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1.f, 2.f, 3.f));
    // The inner recorder stays silent because its off flag was copied with it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"item.Awake", "item.OnEnable"}));

    SceneObject& plain = SceneObject::Create("plain");
    // An object made by plain Create has no builder behind it and is refused.
    EXPECT_THROW(Instantiate(plain), std::logic_error);
}

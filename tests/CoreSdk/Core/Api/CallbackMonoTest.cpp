/*
 * Checks when and in what order the callback executor hands lifecycle calls to components. Probes
 * write "tag.phase" entries into one shared log, and each test compares the log with an exact
 * sequence. A model registers in its object's first frame; its calls are held while the executor
 * is collecting and released by CallbackExecutor::Initialize, or come in that first frame if the
 * executor is already running. Reset puts the executor back to collecting and drops what was
 * queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "Platform/Core/Engine.h"

using namespace CoreSdk::Core::Api;
using Platform::SceneObject;

namespace {

// One log for all probes, so the order across different objects can be compared as a single
// sequence. It outlives a test, which is why SetUp clears it.
std::vector<std::string> g_log;

class Probe : public CallbackMono,
              public IAwake,
              public IOnEnable,
              public IOnDisable,
              public IStart,
              public IUpdate {
    PLATFORM_OBJECT(Probe, CallbackMono, IAwake, IOnEnable, IOnDisable, IStart, IUpdate)
    std::string tag;
    // Off by default: an entry per frame would otherwise break the exact sequences expected by
    // tests that step the engine.
    bool logUpdates = false;
    void OnAwake() override { g_log.push_back(tag + ".awake"); }
    void OnActivate() override { g_log.push_back(tag + ".activate"); }
    void OnDeactivate() override { g_log.push_back(tag + ".deactivate"); }
    void OnStart() override { g_log.push_back(tag + ".start"); }
    void OnUpdate() override {
        if (logUpdates) g_log.push_back(tag + ".update");
    }
};

// Has a start callback but no update, so a model holding only this component has nothing to do per
// frame.
class Quiet : public CallbackMono, public IStart {
    PLATFORM_OBJECT(Quiet, CallbackMono, IStart)
    void OnStart() override { g_log.push_back("quiet.start"); }
};

Probe& AddProbe(SceneObject& o, std::string tag) {
    auto& p = o.AddComponent<Probe>();
    // The tag is set after the component is added, so a callback delivered inside AddComponent
    // would log an empty tag. The tests rely on delivery waiting for a later frame or an
    // Initialize.
    p.tag = std::move(tag);
    return p;
}

class CallbackMonoTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // Returns the log and empties it in one step, so each call sees only what was logged since the
    // one before. A bare call discards the entries of the setup.
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
    Platform::Engine engine;
};

}  // namespace

TEST_F(CallbackMonoTest, HeldUntilInitializeThenDeliveredObjectByObject) {
    SceneObject& a = SceneObject::Create("a");
    AddProbe(a, "a1");
    AddProbe(a, "a2");
    SceneObject& b = SceneObject::Create("b");
    AddProbe(b, "b");
    engine.StepFrames(3);
    EXPECT_TRUE(Take().empty()) << "collecting: nothing is delivered";
    EXPECT_EQ(a.GetComponents<MonoCallbackModel>().size(), 1u) << "two callback components share one model";

    CallbackExecutor::Initialize();
    // Object "a" goes through awake, activate and start with both its probes before "b" gets its
    // first call. Within a phase the probes follow the order in which they were added.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.awake", "a2.awake", "a1.activate", "a2.activate",
                                                "a1.start", "a2.start", "b.awake", "b.activate", "b.start"}));

    // Running: a late object gets everything in its first frame.
    SceneObject& late = SceneObject::Create("late");
    AddProbe(late, "late");
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.awake", "late.activate", "late.start"}));
}

TEST_F(CallbackMonoTest, SwitchingOffAndOnDeliversDeactivateThenActivateAndUpdatesFollow) {
    CallbackExecutor::Initialize();
    SceneObject& o = SceneObject::Create("o");
    auto& p = AddProbe(o, "o");
    engine.Step();
    Take();
    p.logUpdates = true;
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.update"}));
    p.logUpdates = false;
    o.SetActive(false);
    o.SetActive(true);
    // The object is active already, so this call changes nothing and logs no second activate. No
    // frame is stepped either: switching delivers its callbacks at once.
    o.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.deactivate", "o.activate"}));
}

// Whether the model is initialized while the executor collects (after its own first frame) or
// while it runs (before it), only a model with something to update stays in the frame calls.
TEST_F(CallbackMonoTest, OnlyAModelWithUpdatesKeepsItsFrameCallAndItsUpdatesGoOn) {
    for (const bool collecting : {true, false}) {
        SCOPED_TRACE(collecting ? "initialized later" : "initialized at once");
        // Each pass needs an executor that is collecting. Without the reset the second pass would
        // start with the one the first pass left running.
        CallbackExecutor::Reset();
        if (!collecting) CallbackExecutor::Initialize();
        SceneObject& updating = SceneObject::Create("updating");
        auto& p = AddProbe(updating, "u");
        SceneObject& quiet = SceneObject::Create("quiet");
        quiet.AddComponent<Quiet>();
        engine.Step();
        engine.Step();
        // In the collecting pass two frames have gone by with the models still queued, so the
        // frame calls are settled only here. In the other pass that happened during the first
        // step.
        if (collecting) CallbackExecutor::Initialize();
        auto* quietModel = quiet.GetComponent<MonoCallbackModel>();
        ASSERT_NE(quietModel, nullptr);
        EXPECT_EQ(quietModel->frameCalls(), Platform::FrameCalls::None);
        EXPECT_EQ(updating.GetComponent<MonoCallbackModel>()->frameCalls(), Platform::FrameCalls::Update);
        Take();
        p.logUpdates = true;
        engine.StepFrames(2);
        EXPECT_EQ(Take(), (std::vector<std::string>{"u.update", "u.update"}));
        p.logUpdates = false;
        // Collected again with something to update, the quiet model takes its frame call back.
        auto& late = AddProbe(quiet, "q");
        // Called on the model itself, so that it takes in the probe just added and restores its
        // frame call.
        quietModel->Initialize();
        EXPECT_EQ(quietModel->frameCalls(), Platform::FrameCalls::Update);
        // Whatever that Initialize delivered is discarded, leaving only the update in the next
        // comparison.
        Take();
        late.logUpdates = true;
        engine.Step();
        EXPECT_EQ(Take(), (std::vector<std::string>{"q.update"}));
        late.logUpdates = false;
        updating.Destroy();
        quiet.Destroy();
        // Gives the destruction a frame to complete before the next pass creates objects with the
        // same names.
        engine.Step();
    }
}

TEST_F(CallbackMonoTest, AModelThatSurvivesAResetStaysSilentAndQueuedModelsAreDropped) {
    CallbackExecutor::Initialize();
    SceneObject& survivor = SceneObject::Create("survivor");
    AddProbe(survivor, "s");
    engine.Step();
    Take();

    CallbackExecutor::Reset();
    SceneObject& queued = SceneObject::Create("queued");
    AddProbe(queued, "q");
    engine.Step();  // q registers while collecting
    // This second reset empties the queue that "q" has just joined, so the Initialize after it
    // finds nothing to deliver.
    CallbackExecutor::Reset();
    CallbackExecutor::Initialize();
    // Under a running executor this pair would log "s.deactivate" and "s.activate". The empty log
    // shows that a model initialized before a reset is not taken up again by a later Initialize.
    survivor.SetActive(false);
    survivor.SetActive(true);
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(CallbackMonoTest, AQueuedModelDestroyedBeforeInitializeIsSkipped) {
    SceneObject& o = SceneObject::Create("o");
    AddProbe(o, "o");
    SceneObject& keep = SceneObject::Create("keep");
    AddProbe(keep, "keep");
    // This frame puts both models in the queue, so "o" is destroyed while the executor still has
    // it listed.
    engine.Step();
    o.Destroy();
    engine.Step();
    CallbackExecutor::Initialize();
    EXPECT_EQ(Take(), (std::vector<std::string>{"keep.awake", "keep.activate", "keep.start"}));
    CallbackExecutor::Reset();  // must not touch the destroyed model
}

TEST_F(CallbackMonoTest, InitializedWhileInactiveSkipsAwakeAndActivatesOnSwitchOn) {
    SceneObject& o = SceneObject::Create("o");
    AddProbe(o, "o");
    engine.Step();
    // Switched off after registering but before Initialize. The awake call is then passed over for
    // good as far as this sequence goes, and switching on brings the activate alone.
    o.SetActive(false);
    CallbackExecutor::Initialize();
    EXPECT_TRUE(Take().empty());
    o.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.activate"}));
}

namespace {

// Leaves out the activation and update interfaces, so its log holds awake, start and after-start
// entries only.
class LateProbe : public CallbackMono, public IAwake, public IStart, public IAfterStart {
    PLATFORM_OBJECT(LateProbe, CallbackMono, IAwake, IStart, IAfterStart)
    std::string tag;
    int order = 0;
    void OnAwake() override { g_log.push_back(tag + ".awake"); }
    void OnStart() override { g_log.push_back(tag + ".start"); }
    int afterStartOrder() const override { return order; }
    void OnAfterStart() override { g_log.push_back(tag + ".afterStart"); }
};

LateProbe& AddLateProbe(SceneObject& o, std::string tag, int order) {
    auto& p = o.AddComponent<LateProbe>();
    p.tag = std::move(tag);
    // Like the tag, the order is set after the component is added, so it must be in place before
    // the executor sorts the after-start calls.
    p.order = order;
    return p;
}

}  // namespace

// The start phase comes after every object's OnStart, by order and then registration; an object
// that registers later gets it right after its own start.
TEST_F(CallbackMonoTest, AfterStartFollowsEveryStartOfTheInitializeInOrder) {
    SceneObject& a = SceneObject::Create("a");
    AddLateProbe(a, "a", 5);
    SceneObject& b = SceneObject::Create("b");
    AddLateProbe(b, "b", -5);
    SceneObject& c = SceneObject::Create("c");
    AddLateProbe(c, "c", 5);
    engine.StepFrames(2);
    CallbackExecutor::Initialize();
    // "b" with order -5 comes first. "a" and "c" share order 5 and so keep the order in which they
    // registered.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.awake", "a.start", "b.awake", "b.start", "c.awake",
                                                "c.start", "b.afterStart", "a.afterStart", "c.afterStart"}));

    SceneObject& late = SceneObject::Create("late");
    // An order of -100 cannot put this object ahead of the others, whose after-start calls are
    // already done. It gets its own directly after its start.
    AddLateProbe(late, "late", -100);
    engine.StepFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.awake", "late.start", "late.afterStart"}));
}

/*
 * Drives the routine scheduler frame by frame and checks when each routine steps, what ends it and
 * when its state is destroyed. Small coroutines and step objects write their name and the frame
 * number to a log or raise a counter; the tests start them, advance an Engine and compare the
 * record. Steps run in start order after Update: a coroutine takes its first step inside Start, a
 * RoutineSteps object in the next frame. Tracked members count the live ones, so a routine that
 * ended but was not destroyed leaves the count too high.
 */
#include "Platform/Routines/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"

using namespace Platform;

namespace {

using Lines = std::vector<std::string>;

// Counts its living instances. Held as a local in a coroutine it lives exactly as long as the
// coroutine frame once the body has begun. Copying is deleted because a copy would skip the
// increment but still run the decrement. The count is shared by all tests, so a leak in one also
// upsets later ones.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
};

class RoutineTest : public ::testing::Test {
protected:
    // The error count and last error live in Log, outside the engine, so they are reset here for
    // the tests that expect exactly one error.
    void SetUp() override {
        Log::ResetCounters();
        Log::Quiet(true);
    }
    void TearDown() override { Log::Quiet(false); }

    // Must stay declared before `routines`, whose initializer calls into it.
    Engine engine;
    RoutineScheduler& routines = engine.System<RoutineScheduler>();
};

// Logs once per step and suspends after each line, the last included, so it ends one frame after
// its last line: with steps = 1 started in frame 0 it logs at 0 and ends in frame 1. `name` is
// taken by value since the coroutine outlives the call; `log` is a reference and must outlive the
// routine.
Routine Steps(std::string name, Lines& log, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name + std::to_string(Time::frameCount()));
        co_yield nullptr;
    }
}

// Never ends by itself, so `steps` tells how often it was resumed, counting the first step at its
// start. The Tracked local goes when the suspended frame is destroyed, which does not touch
// `steps`; only a resume needs the counter to be alive.
Routine Forever(int& steps) {
    Tracked t;
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

class Host : public Component {
    PLATFORM_OBJECT(Host, Component)
};

// Starts a coroutine from inside a frame's Update, before that frame's routine pass. `log` has to
// be set before the first frame, since Update uses it without a check.
class StartsInFirstUpdate : public Component {
    PLATFORM_OBJECT(StartsInFirstUpdate, Component)
    StartsInFirstUpdate() { frameCalls(FrameCalls::Update); }
    Lines* log = nullptr;

protected:
    void Update() override {
        log->push_back("U" + std::to_string(Time::frameCount()));
        if (Time::frameCount() == 1) StartCoroutine(Steps("C", *log, 5));
    }
};

TEST_F(RoutineTest, TheFirstStepRunsAtStartThenOneStepPerFrameAfterUpdateInStartOrder) {
    Lines log;
    routines.Start(Steps("A", log, 5));
    routines.Start(Steps("B", log, 5));
    SceneObject::Create("host").AddComponent<StartsInFirstUpdate>().log = &log;
    engine.StepFrames(2);
    // C starts inside frame 1's Update: its next step waits for frame 2, behind A and B.
    EXPECT_EQ(log, (Lines{"A0", "B0", "U1", "C1", "A1", "B1", "U2", "A2", "B2", "C2"}));
}

// Starts a crowd of routines in its second step (the list grows several times during the pass),
// then goes on stepping itself.
Routine Spawner(RoutineScheduler& routines, Lines& log, std::vector<int>& counts) {
    log.push_back("S" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    // Each Start runs the new routine's first step right here, nested in this one's step, so every
    // counter is 1 when the loop ends. The routines keep references into `counts`, which therefore
    // must not be resized.
    for (int& c : counts) routines.Start(Forever(c));
    log.push_back("S" + std::to_string(Time::frameCount()));
    // A wait of zero seconds still gives up the rest of this frame, so the next line logs S2, not
    // a second S1.
    co_await WaitForSeconds(0.);
    log.push_back("S" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, RoutinesStartedDuringThePassWaitAFrameAndTheStarterGoesOn) {
    Lines log;
    std::vector<int> counts(200, 0);
    routines.Start(Spawner(routines, log, counts));
    routines.Start(Steps("A", log, 3));
    engine.StepFrames(2);
    EXPECT_EQ(log, (Lines{"S0", "A0", "S1", "A1", "S2", "A2"}));
    // Each ran its first step at its start in frame 1 and one more step in each later frame.
    for (int c : counts) ASSERT_EQ(c, 2);
    // "A" logged its third line in frame 2 but is still suspended at the yield after it; with the
    // 200 started routines that makes 201.
    EXPECT_EQ(routines.runningCount(), counts.size() + 1) << "the spawner ended, A waits for its end";
}

// ---- per-object routines ----

TEST_F(RoutineTest, PerObjectRoutinesEndWithTheirObjectsActivationOrLife) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& parent, SceneObject& object, Host& host, const RoutineHandle& h)> act;
        bool runningAfterwards;
        int steps;  // 2 before the act (the start and frame 1), then 3 more frames
    };
    // Switching off, directly or through the parent, and explicit stops act at once, so the count
    // stays at 2. Destroy takes effect at the end of the next frame, which leaves room for one
    // more step: 3. Disabling only the component stops nothing, giving 2 + 3 = 5.
    const Case cases[] = {
        {"behaviour disabled", [](auto&, auto&, Host& c, auto&) { c.enabled(false); }, true, 5},
        {"object switched off", [](auto&, SceneObject& o, auto&, auto&) { o.SetActive(false); }, false, 2},
        {"switched off and on again at once",
         [](auto&, SceneObject& o, auto&, auto&) {
             o.SetActive(false);
             o.SetActive(true);
         },
         false, 2},
        {"parent switched off", [](SceneObject& p, auto&, auto&, auto&) { p.SetActive(false); }, false, 2},
        {"component destroyed", [](auto&, auto&, Host& c, auto&) { c.Destroy(); }, false, 3},
        {"object destroyed", [](auto&, SceneObject& o, auto&, auto&) { o.Destroy(); }, false, 3},
        {"StopAllCoroutines", [](auto&, auto&, Host& c, auto&) { c.StopAllCoroutines(); }, false, 2},
        {"StopCoroutine", [](auto&, auto&, Host& c, const RoutineHandle& h) { c.StopCoroutine(h); }, false,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        SceneObject& parent = SceneObject::Create("parent");
        SceneObject& object = SceneObject::CreateChild(parent, "object");
        Host& host = object.AddComponent<Host>();
        int steps = 0;
        const RoutineHandle h = host.StartCoroutine(Forever(steps));
        e.Step();
        // The act may destroy the object, so it is reached afterwards through a Ref, which tests
        // false once its object is gone.
        const Ref<SceneObject> objectRef(&object);
        c.act(parent, object, host, h);
        e.StepFrames(3);
        if (objectRef) objectRef->SetActive(true);
        parent.SetActive(true);
        e.StepFrames(2);  // re-activation does not bring it back
        EXPECT_EQ(h.IsRunning(), c.runningAfterwards);
        // A routine still running also steps in the two frames after re-activation, so the
        // disabled case ends at 5 + 2 = 7.
        EXPECT_EQ(steps, c.runningAfterwards ? c.steps + 2 : c.steps);
        EXPECT_EQ(Tracked::alive, c.runningAfterwards ? 1 : 0);  // a stopped frame is gone at once
    }
    // The surviving routine of the first case went with its engine at the end of that round.
    EXPECT_EQ(Tracked::alive, 0);
}

// The refusal comes before the body begins: no step is counted and no Tracked is made. It is
// reported as one error that names the object.
TEST_F(RoutineTest, ARoutineOnASwitchedOffObjectIsRefused) {
    SceneObject& object = SceneObject::Create("off");
    Host& host = object.AddComponent<Host>();
    object.SetActive(false);
    int steps = 0;
    const RoutineHandle h = host.StartCoroutine(Forever(steps));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_NE(Log::lastError().find("'off'"), std::string::npos);
}

// Both components sit on the same object, so this shows that routines belong to the component that
// started them: even a valid handle does nothing when passed to another one.
TEST_F(RoutineTest, StopCoroutineLeavesOtherComponentsRoutinesAlone) {
    SceneObject& object = SceneObject::Create("object");
    Host& a = object.AddComponent<Host>();
    Host& b = object.AddComponent<Host>();
    int steps = 0;
    const RoutineHandle ofB = b.StartCoroutine(Forever(steps));
    a.StopCoroutine(ofB);
    a.StopAllCoroutines();
    EXPECT_TRUE(ofB.IsRunning());
}

// ---- the scheduler's handles ----

Routine StopsItselfOnSecondStep(RoutineScheduler& scheduler, RoutineHandle& self, Lines& log) {
    Tracked t;
    log.push_back("first");
    co_await NextFrame();
    // Stop cannot destroy the frame whose code is running, so the handle reads as stopped at once
    // while the body goes on to its next co_await. That is why "stopped" is still logged and the
    // last line is not.
    scheduler.Stop(self);
    log.push_back(self.IsRunning() ? "still running" : "stopped");
    co_await NextFrame();
    log.push_back("resumed after stop");
}

TEST_F(RoutineTest, AStopFromInsideItsOwnStepEndsItAtItsNextWait) {
    Lines log;
    RoutineHandle self;
    // The first step runs inside Start, before `self` is assigned, so the routine may use the
    // handle only from its second step on.
    self = routines.Start(StopsItselfOnSecondStep(routines, self, log));
    EXPECT_TRUE(self.IsRunning());
    engine.Step();
    EXPECT_EQ(Tracked::alive, 0);  // destroyed right after that step
    engine.StepFrames(3);
    EXPECT_EQ(log, (Lines{"first", "stopped"}));
    EXPECT_FALSE(self.IsRunning());
}

// Contrasts two kinds of owner: a scene object's Destroy waits for the end of the frame, while
// deleting a plain Object ends its routines immediately. Hence 3 steps for the first (start, frame
// 1, frame 2) and 2 for the second.
TEST_F(RoutineTest, AnOwnersDestructionStopsItsRoutines) {
    SceneObject& owner = SceneObject::Create("owner");
    auto model = std::make_unique<Object>();
    int sceneOwned = 0, modelOwned = 0;
    const RoutineHandle a = routines.Start(Forever(sceneOwned), owner);
    const RoutineHandle b = routines.Start(Forever(modelOwned), *model);
    engine.Step();
    owner.Destroy();
    model.reset();
    EXPECT_FALSE(b.IsRunning());
    engine.Step();  // still steps once: the owner goes at the end of this frame
    EXPECT_FALSE(a.IsRunning());
    engine.StepFrames(3);
    EXPECT_EQ(sceneOwned, 3);
    EXPECT_EQ(modelOwned, 2);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RoutineTest, RoutinesStopByOwnerAndByTag) {
    SceneObject& owner = SceneObject::Create("owner");
    int steps[4] = {};
    const RoutineHandle ownedX = routines.Start(Forever(steps[0]), owner, "x");
    const RoutineHandle ownedY = routines.Start(Forever(steps[1]), owner, "y");
    const RoutineHandle x = routines.Start(Forever(steps[2]), "x");
    const RoutineHandle plain = routines.Start(Forever(steps[3]));
    routines.StopAllWithTag("");
    EXPECT_EQ(routines.runningCount(), 4u);
    // A tag reaches across owners: it stops both the owned and the unowned routine tagged "x" and
    // leaves the same owner's "y" running.
    routines.StopAllWithTag("x");
    EXPECT_FALSE(ownedX.IsRunning());
    EXPECT_FALSE(x.IsRunning());
    EXPECT_TRUE(ownedY.IsRunning());
    routines.StopAllOwnedBy(owner);
    EXPECT_FALSE(ownedY.IsRunning());
    EXPECT_TRUE(plain.IsRunning());
    EXPECT_EQ(routines.runningCount(), 1u);
    routines.StopAll();
    EXPECT_EQ(routines.runningCount(), 0u);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RoutineTest, HandlesOfFinishedRoutinesAreSafe) {
    Lines log;
    const RoutineHandle done = routines.Start(Steps("A", log, 1));
    EXPECT_TRUE(done.IsRunning());
    engine.Step();
    EXPECT_FALSE(done.IsRunning());
    // Stopping through a handle that is finished, or was never bound to a routine, has no effect.
    routines.Stop(done);
    routines.Stop(RoutineHandle());
    EXPECT_FALSE(RoutineHandle().IsRunning());

    Routine once = Steps("B", log, 1);
    routines.Start(std::move(once));
    // Start takes the routine over, so `once` is empty after the first call and a second start is
    // refused with an exception.
    EXPECT_THROW(routines.Start(std::move(once)), std::invalid_argument);  // NOLINT: moved from on purpose
}

// ---- waits ----

Routine WaitThenRecord(TimeWait wait, long& resumedAt) {
    co_await wait;
    resumedAt = Time::frameCount();
}

// The expected frame count is seconds * 60 / timeScale for scaled waits: 0.5 s at double speed is
// 0.5 * 60 / 2 = 15. Real-time waits ignore the scale but still follow stepped frames, so 1 s is
// 60 frames even with time stopped.
TEST_F(RoutineTest, TimeWaitsFollowTheirClock) {
    struct Case {
        const char* name;
        TimeWait wait;
        float timeScale;
        long frames;  // -1: never within 300 frames
    };
    const Case cases[] = {
        {"1 s", WaitForSeconds(1), 1.f, 60},
        {"1 s at half speed", WaitForSeconds(1), 0.5f, 120},
        {"0.5 s at double speed", WaitForSeconds(0.5), 2.f, 15},
        {"0 s", WaitForSeconds(0), 1.f, 1},
        {"1 s with time stopped", WaitForSeconds(1), 0.f, -1},
        {"1 s real time at half speed", WaitForSecondsRealtime(1), 0.5f, 60},
        {"1 s real time with time stopped", WaitForSecondsRealtime(1), 0.f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.timeScale(c.timeScale);
        // Starting at frame 3 instead of 0 shows that a wait counts from its own start: 1 s at
        // normal speed resumes in frame 63.
        e.StepFrames(3);
        long resumedAt = -1;
        e.System<RoutineScheduler>().Start(WaitThenRecord(c.wait, resumedAt));
        if (c.frames < 0) {
            e.StepFrames(300);
            EXPECT_EQ(resumedAt, -1);
            continue;
        }
        // Stops one frame short to catch a wait that ends early; the single Step after it catches
        // one that ends late.
        e.StepFrames(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(resumedAt, -1);
        e.Step();
        EXPECT_EQ(resumedAt, 3 + c.frames);
    }
}

// Yields before adding, so the step run inside Start adds nothing and each later frame adds its
// own delta once.
Routine SumDeltas(float& sum, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_yield nullptr;
        sum += Time::deltaTime();
    }
}

TEST_F(RoutineTest, AStepReadsTheScaledFrameDelta) {
    engine.timeScale(0.5f);
    float sum = 0.f;
    routines.Start(SumDeltas(sum, 60));
    engine.StepFrames(60);
    // 60 frames of 1/60 s at half speed add up to 0.5; the tolerance covers float rounding over 60
    // additions.
    EXPECT_NEAR(sum, 0.5f, 1e-4f);
}

Routine WaitForCondition(ConditionWait wait, long& resumedAt) {
    co_await std::move(wait);
    resumedAt = Time::frameCount();
}

// A condition that already lets the routine go on does not suspend it, so `alreadyAt` is set
// inside Start, in frame 0. The other two say the same thing in opposite forms and must both
// resume in frame 3, the first pass after the flag changes.
TEST_F(RoutineTest, ConditionWaitsAreCheckedAtOnceThenEachFrame) {
    bool flag = false;
    long untilAt = -1, whileAt = -1, alreadyAt = -1;
    routines.Start(WaitForCondition(WaitUntil([&flag] { return flag; }), untilAt));
    routines.Start(WaitForCondition(WaitWhile([&flag] { return !flag; }), whileAt));
    routines.Start(WaitForCondition(WaitWhile([&flag] { return flag; }), alreadyAt));
    EXPECT_EQ(alreadyAt, 0);  // held already: no wait
    engine.StepFrames(2);
    flag = true;
    engine.Step();
    EXPECT_EQ(untilAt, 3);
    EXPECT_EQ(whileAt, 3);
    // A missing condition is refused when the wait is made, not when a routine first awaits it.
    EXPECT_THROW(WaitUntil(nullptr), std::invalid_argument);
}

// ---- errors and shutdown ----

Routine FailOnSecondStep(int& steps) {
    ++steps;
    co_yield nullptr;
    ++steps;
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AFailingStepIsReportedOnceAndEndsOnlyThatRoutine) {
    int failing = 0, other = 0;
    const RoutineHandle bad = routines.Start(FailOnSecondStep(failing));
    const RoutineHandle good = routines.Start(Forever(other));
    engine.StepFrames(4);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    // The counter is raised before the throw, so 2 proves that the failing step was entered once
    // and never retried, though two more frames followed.
    EXPECT_EQ(failing, 2);
    // One step at the start plus one in each of 4 frames: the neighbour's exception did not cost
    // it a step.
    EXPECT_EQ(other, 5);
    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_NE(Log::lastError().find("routine broke"), std::string::npos);
}

TEST_F(RoutineTest, EngineShutdownDestroysEverySuspendedRoutine) {
    // Declared outside the block so that the handles outlive the engine and its scheduler; they
    // must then still answer, with false.
    RoutineHandle global, perObject;
    {
        Engine e;
        int a = 0, b = 0;
        global = e.System<RoutineScheduler>().Start(Forever(a), "t");
        perObject = SceneObject::Create("o").AddComponent<Host>().StartCoroutine(Forever(b));
        e.StepFrames(2);
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_FALSE(global.IsRunning());
    EXPECT_FALSE(perObject.IsRunning());
}

// ---- plain steps ----

// Logs each step as name + frame; stops itself, throws or ends on the steps asked for.
class LoggedSteps final : public RoutineSteps {
public:
    LoggedSteps(std::string name, Lines& log, int steps) : _name(std::move(name)), _log(log), _left(steps) {}
    std::function<void(int)> onStep;  // given the step's number, from 1

    // Returns whether there is more to do, so the last step ends the routine in the same frame:
    // with steps = 2 the calls return true, then false. This differs from the coroutine Steps,
    // which needs one more resume to end. The line is logged before onStep runs, so a step that
    // throws or stops itself still appears in the log.
    bool Step() override {
        _log.push_back(_name + std::to_string(Time::frameCount()));
        // `_count` advances only when a hook is set; `_left` is what limits the steps.
        if (onStep) onStep(++_count);
        return --_left > 0;
    }

private:
    // Counts this object itself, so the tests can see when the scheduler destroys it.
    Tracked _tracked;
    std::string _name;
    Lines& _log;
    int _left;
    int _count = 0;
};

TEST_F(RoutineTest, PlainStepsTakeTheirPlaceInStartOrderAndBeginTheNextFrame) {
    Lines log;
    SceneObject& owner = SceneObject::Create("owner");
    routines.Start(Steps("A", log, 3));
    const RoutineHandle p = routines.StartSteps(std::make_unique<LoggedSteps>("P", log, 2), owner);
    routines.Start(Steps("B", log, 3));
    EXPECT_TRUE(p.IsRunning());
    engine.StepFrames(3);
    // P's first step is in frame 1, between A's and B's, as a routine that began by waiting.
    EXPECT_EQ(log, (Lines{"A0", "B0", "A1", "P1", "B1", "A2", "P2", "B2"}));
    EXPECT_FALSE(p.IsRunning());
    // Only "P" holds a Tracked, so this checks that its object was destroyed, whatever became of
    // "A" and "B".
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_THROW(routines.StartSteps(nullptr, owner), std::invalid_argument);
}

// Every routine is given 100 steps, so none runs out and each end comes from the stop, the throw
// or the owner. In order: "T" throws in frame 1, "S" stops itself in frame 2, and "O" still steps
// in frame 3 because its owner goes at the end of that frame.
TEST_F(RoutineTest, PlainStepsEndWithAStopTheirOwnerOrAThrow) {
    Lines log;
    SceneObject& owner = SceneObject::Create("owner");
    auto stopsItself = std::make_unique<LoggedSteps>("S", log, 100);
    RoutineHandle self;
    // Captures `self` by reference because it is assigned only after these steps are handed over;
    // the first step comes a frame later, so the handle is set by then.
    stopsItself->onStep = [&](int step) {
        if (step == 2) routines.Stop(self);
    };
    self = routines.StartSteps(std::move(stopsItself), owner);
    auto throws = std::make_unique<LoggedSteps>("T", log, 100);
    throws->onStep = [](int step) {
        if (step == 1) throw std::runtime_error("step broke");
    };
    const RoutineHandle thrower = routines.StartSteps(std::move(throws), owner);
    const RoutineHandle owned = routines.StartSteps(std::make_unique<LoggedSteps>("O", log, 100), owner);
    engine.StepFrames(1);
    // "O1" after "T1" shows that the pass goes on past a step that threw.
    EXPECT_EQ(log, (Lines{"S1", "T1", "O1"}));
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_EQ(Log::errorCount(), 1);
    EXPECT_NE(Log::lastError().find("step broke"), std::string::npos);
    engine.StepFrames(1);
    EXPECT_FALSE(self.IsRunning());  // its stop came inside its second step
    owner.Destroy();
    engine.StepFrames(3);
    EXPECT_EQ(log, (Lines{"S1", "T1", "O1", "S2", "O2", "O3"}));
    EXPECT_FALSE(owned.IsRunning());
    EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace

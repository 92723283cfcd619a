/*
 * Checks in which frame and phase coroutine tasks resume, how results and exceptions pass between
 * them, and what becomes of tasks that are dropped or outlive their engine. A task runs as soon as
 * it is called, up to its first wait that is not ready, so a test can inspect it before any frame.
 * The test then steps the engine by hand and compares what the coroutines wrote into its local
 * variables. Those locals are passed by reference and must outlive the last resume. Error counts
 * live in the global Log, which the fixture resets before each test.
 */
#include "Platform/Async/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"

using namespace Platform;

namespace {

using Lines = std::vector<std::string>;

// Gives "resumed 2" for a resume in frame 2. Outside the Continuations phase a suffix is added, so
// comparing a log with plain entries checks the phase as well as the frame.
std::string Stamp(const std::string& what) {
    const bool continuations = Engine::Current().phase() == FramePhase::Continuations;
    return what + " " + std::to_string(Time::frameCount()) +
           (continuations ? "" : " (outside Continuations)");
}

class AsyncTest : public ::testing::Test {
protected:
    // Quiet keeps expected errors off stderr, but they are still counted, which the tests on
    // failures rely on.
    void SetUp() override {
        Log::ResetCounters();
        Log::Quiet(true);
    }
    void TearDown() override { Log::Quiet(false); }

    // A fixture member, so it outlives the tasks and logs that are local to a test body.
    Engine engine;
};

// ---- frames and waits ----

Task<void> YieldTimes(int times, Lines& log) {
    for (int i = 0; i < times; ++i) {
        co_await Yield();
        log.push_back(Stamp("resumed"));
    }
}

TEST_F(AsyncTest, EachYieldResumesInTheNextFramesContinuations) {
    Lines log;
    Task<void> task = YieldTimes(3, log);
    EXPECT_FALSE(task.IsCompleted());
    engine.StepFrames(2);
    EXPECT_FALSE(task.IsCompleted());
    engine.Step();
    EXPECT_TRUE(task.IsCompleted());
    // The call itself runs only to the first Yield and logs nothing; each step then resumes the
    // task once.
    EXPECT_EQ(log, (Lines{"resumed 1", "resumed 2", "resumed 3"}));
}

class StartsTaskInFirstUpdate : public Component {
    PLATFORM_OBJECT(StartsTaskInFirstUpdate, Component)
    StartsTaskInFirstUpdate() { frameCalls(FrameCalls::Update); }
    Lines* log = nullptr;
    Task<void> task;

protected:
    void Update() override {
        log->push_back("update " + std::to_string(Time::frameCount()));
        // Starts the task in frame 1 only. Keeping it in a member holds on to the handle while the
        // coroutine waits.
        if (Time::frameCount() == 1) task = YieldTimes(1, *log);
    }
};

TEST_F(AsyncTest, ATaskYieldingInUpdateResumesBeforeTheNextUpdate) {
    Lines log;
    SceneObject::Create("host").AddComponent<StartsTaskInFirstUpdate>().log = &log;
    engine.StepFrames(2);
    // The yield made during frame 1's Update ends in frame 2, and "resumed 2" comes before "update
    // 2" because continuations run ahead of Update.
    EXPECT_EQ(log, (Lines{"update 1", "resumed 2", "update 2"}));
}

Task<void> WaitMsThenRecord(int ms, long& resumedAt) {
    co_await WaitMs(ms);
    resumedAt = Time::frameCount();
}

TEST_F(AsyncTest, RealTimeWaitsCountRealTimeWhateverTheTimeScale) {
    struct Case {
        int ms;
        float timeScale;
        long frames;  // at 60 frames per second
    };
    // A frame lasts about 16.7 ms, so 16 ms ends after one frame, 17 ms needs two and 100 ms takes
    // six. Zero and negative waits still take one frame, and a time scale of 0 does not stop the
    // wait.
    const Case cases[] = {
        {0, 1.f, 1}, {-5, 1.f, 1}, {16, 1.f, 1}, {17, 1.f, 2}, {100, 1.f, 6}, {100, 0.f, 6}, {1000, 0.5f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms at time scale " + std::to_string(c.timeScale));
        // A fresh engine for each case becomes the current one, so Time::frameCount reads its
        // frames and not those of the fixture's engine.
        Engine e;
        e.timeScale(c.timeScale);
        // Starting the wait at frame 2 shows that it is measured from the await and not from the
        // engine's start.
        e.StepFrames(2);
        long resumedAt = -1;
        Task<void> task = WaitMsThenRecord(c.ms, resumedAt);
        // Stops one frame short to prove the wait is not over early. For 17 ms that is one step,
        // still pending, then a second step that resumes in frame 4.
        e.StepFrames(static_cast<int>(c.frames) - 1);
        EXPECT_FALSE(task.IsCompleted());
        e.Step();
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(resumedAt, 2 + c.frames);
    }
}

Task<void> WaitForFrame(long frame, int& checks, long& resumedAt) {
    // checks is captured by reference so the test can count the calls; the condition is called
    // again while the task waits.
    co_await WaitUntil([&checks, frame] {
        ++checks;
        return Time::frameCount() >= frame;
    });
    resumedAt = Time::frameCount();
}

TEST_F(AsyncTest, WaitUntilChecksAtOnceThenOncePerFrame) {
    int checks = 0;
    long resumedAt = -1;
    // Frame 0 already satisfies the condition, so the task ends without suspending.
    Task<void> already = WaitForFrame(0, checks, resumedAt);
    EXPECT_TRUE(already.IsCompleted());
    EXPECT_EQ(checks, 1);

    checks = 0;
    Task<void> later = WaitForFrame(3, checks, resumedAt);
    // Steps past frame 3 on purpose: the count must stay at 4, as a condition that came true is
    // not called again.
    engine.StepFrames(5);
    EXPECT_TRUE(later.IsCompleted());
    EXPECT_EQ(resumedAt, 3);
    EXPECT_EQ(checks, 4);  // now, then frames 1, 2 and 3
}

Task<void> AwaitLoad(std::shared_ptr<SceneLoadOperation> op, long& resumedAt, bool& sceneThere) {
    co_await op;
    resumedAt = Time::frameCount();
    // Looked up right after the resume, so the scene must already be findable by then.
    sceneThere = Engine::Current().scenes().GetSceneByName("Level") != nullptr;
}

TEST_F(AsyncTest, AwaitingASceneLoadResumesInTheFrameItIsDone) {
    engine.scenes().Register("Level", [](Scene& s) { SceneObject::Create("root", &s); });
    auto op = engine.scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
    // Held before the first step, so the load cannot finish while the test checks that the task is
    // waiting.
    op->allowSceneActivation(false);
    long resumedAt = -1;
    bool sceneThere = false;
    Task<void> task = AwaitLoad(op, resumedAt, sceneThere);
    engine.StepFrames(6);
    EXPECT_FALSE(task.IsCompleted());  // held at 0.9
    op->allowSceneActivation(true);
    long doneAt = -1;
    // The bound of ten frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 10 && doneAt < 0; ++i) {
        engine.Step();
        if (op->isDone()) doneAt = engine.time().frameCount;
    }
    ASSERT_GT(doneAt, 0);
    EXPECT_EQ(resumedAt, doneAt);
    EXPECT_TRUE(sceneThere);
}

// ---- awaiting tasks ----

Task<int> Immediate(int value) {
    co_return value;
}

Task<int> AfterFrames(int frames, int value, Lines& log) {
    for (int i = 0; i < frames; ++i) co_await Yield();
    log.push_back(Stamp("inner done"));
    co_return value;
}

// Takes the inner task by value, so it lives in this coroutine's frame for as long as the await
// needs it.
Task<int> AwaitAndLog(Task<int> inner, Lines& log) {
    const int value = co_await inner;
    log.push_back(Stamp("outer resumed"));
    co_return value * 10;
}

TEST_F(AsyncTest, AwaitingACompletedTaskContinuesAtOnce) {
    Lines log;
    // The inner task has finished before it is awaited, so 7 becomes 70 without a single step.
    Task<int> outer = AwaitAndLog(Immediate(7), log);
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.Result(), 70);
    EXPECT_EQ(log, (Lines{"outer resumed 0"}));
}

TEST_F(AsyncTest, AwaitingAPendingTaskResumesInsideItsCompletionWithoutAFrame) {
    Lines log;
    Task<int> inner = AfterFrames(2, 4, log);
    Task<void> marker = YieldTimes(2, log);  // waits in the same frames, queued behind `inner`
    Task<int> outer = AwaitAndLog(std::move(inner), log);
    engine.StepFrames(2);
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.Result(), 40);
    // The awaiter ran before the scheduler moved on to the next waiting task.
    EXPECT_EQ(log, (Lines{"resumed 1", "inner done 2", "outer resumed 2", "resumed 2"}));
}

// Takes a reference, unlike AwaitAndLog, so that two coroutines can await one and the same task.
Task<void> AwaitShared(Task<int>& shared) {
    co_await shared;
}

TEST_F(AsyncTest, ASecondAwaiterOfTheSameTaskFails) {
    Lines log;
    Task<int> shared = AfterFrames(1, 1, log);
    Task<void> first = AwaitShared(shared);
    // Fails at once with a logic_error kept in the second task; the first awaiter is undisturbed
    // and finishes a frame later.
    Task<void> second = AwaitShared(shared);
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_THROW(second.Result(), std::logic_error);
    engine.Step();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.IsFaulted());
}

// ---- errors ----

enum class FailAt { BeforeSuspending, AfterAFrame, InAWaitCondition };

// Throws the same error before suspending, after a resume or out of a wait condition. The
// condition never returns true, so that wait can end only by throwing.
Task<int> Fail(FailAt when) {
    if (when == FailAt::AfterAFrame) co_await Yield();
    if (when == FailAt::InAWaitCondition) {
        co_await WaitUntil([]() -> bool {
            if (Time::frameCount() >= 1) throw std::runtime_error("boom");
            return false;
        });
    }
    throw std::runtime_error("boom");
}

Task<int> PassOn(FailAt when) {
    co_return co_await Fail(when) + 1;
}

Task<std::string> CatchFrom(FailAt when) {
    try {
        co_await PassOn(when);
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing thrown";
}

TEST_F(AsyncTest, AnExceptionTravelsThroughTwoAwaits) {
    for (FailAt when : {FailAt::BeforeSuspending, FailAt::AfterAFrame, FailAt::InAWaitCondition}) {
        SCOPED_TRACE(static_cast<int>(when));
        Task<std::string> top = CatchFrom(when);
        // A second chain with nobody catching: it stays faulted until Result rethrows the error,
        // which counts as someone having seen it.
        Task<int> middle = PassOn(when);
        engine.StepFrames(2);
        ASSERT_TRUE(top.IsCompleted());
        EXPECT_EQ(top.Result(), "caught boom");
        EXPECT_TRUE(middle.IsFaulted());
        EXPECT_THROW(middle.Result(), std::runtime_error);
    }
    EXPECT_EQ(Log::errorCount(), 0);  // every error was seen by someone
}

Task<void> FailAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await Yield();
    throw std::runtime_error("boom");
}

TEST_F(AsyncTest, AnUnattendedFailureIsReportedOnceAndGoesNoFurther) {
    enum class Handling { DropAtOnce, Forget, HoldThenDrop, ReadResultThenDrop };
    struct Case {
        const char* name;
        int frames;
        Handling handling;
        int reportsWhileHeld;
        int reportsAfterDrop;
    };
    // A held task is not reported while its owner could still read the error, only when it is
    // dropped unread. Reading the result first means no report at all.
    const Case cases[] = {
        {"dropped, fails later", 1, Handling::DropAtOnce, 1, 1},
        {"fails at once, dropped", 0, Handling::DropAtOnce, 1, 1},
        {"forgotten", 1, Handling::Forget, 1, 1},
        {"held when it fails, dropped later", 1, Handling::HoldThenDrop, 0, 1},
        {"its result read", 1, Handling::ReadResultThenDrop, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts of a case are totals since this reset, so an expected 1 after the drop means
        // no second report.
        Log::ResetCounters();
        Task<void> task = FailAfter(c.frames);
        // Assigning an empty task drops the handle. With one frame to go the coroutine keeps
        // running and fails unattended; with none it has failed already and the drop itself
        // triggers the report.
        if (c.handling == Handling::DropAtOnce) task = Task<void>();
        if (c.handling == Handling::Forget) task.Forget();
        engine.StepFrames(2);
        EXPECT_EQ(Log::errorCount(), c.reportsWhileHeld);
        if (c.handling == Handling::ReadResultThenDrop) {
            EXPECT_THROW(task.Result(), std::runtime_error);
        }
        task = Task<void>();
        engine.StepFrames(2);
        EXPECT_EQ(Log::errorCount(), c.reportsAfterDrop);
        if (c.reportsAfterDrop) {
            EXPECT_NE(Log::lastError().find("boom"), std::string::npos);
        }
    }
    // The loop goes on: later tasks still run.
    Lines log;
    Task<void> after = YieldTimes(1, log);
    engine.Step();
    EXPECT_TRUE(after.IsCompleted());
}

TEST_F(AsyncTest, AnUnattendedFailureIsWrittenToStderr) {
    // The fixture silenced the log, so it is switched on again before the capture begins.
    Log::Quiet(false);
    testing::internal::CaptureStderr();
    FailAfter(1).Forget();
    engine.Step();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("async task: boom"), std::string::npos) << err;
}

// ---- shutdown ----

struct Tracked {
    // A Tracked local lives in its coroutine's frame, so the count shows how many frames have not
    // been destroyed.
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
};

Task<int> Leaf() {
    Tracked t;
    co_await NextFrame();
    // The condition is never true, so this task, and whoever awaits it, stays suspended until
    // something destroys it.
    co_await WaitUntil([] { return false; });
    co_return 1;
}
Task<int> Middle() {
    Tracked t;
    co_return co_await Leaf();
}
Task<void> Top() {
    Tracked t;
    co_await Middle();
}
Task<void> Sleeper() {
    Tracked t;
    co_await WaitMs(1000000);
}
Task<void> AwaitHeldLoad(std::shared_ptr<SceneLoadOperation> op) {
    Tracked t;
    co_await op;
}

TEST_F(AsyncTest, EngineShutdownDestroysEverySuspendedTask) {
    // Declared outside the block so that the handle outlives the engine.
    Task<void> held;
    {
        Engine e;
        e.scenes().Register("Level", [](Scene&) {});
        auto op = e.scenes().LoadSceneAsync("Level");
        op->allowSceneActivation(false);
        held = Top();
        Sleeper().Forget();
        AwaitHeldLoad(op);
        e.StepFrames(3);
        // Top, Middle and Leaf make three, and the sleeper and the load awaiter two more. The last
        // two are alive although nobody holds their handles.
        EXPECT_EQ(Tracked::alive, 5);
        EXPECT_EQ(e.System<TaskScheduler>().liveTaskCount(), 5u);
    }
    // Shutdown destroys the coroutine frames even while held refers to one; the handle then reads
    // as cancelled, not completed, and has no result to give.
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_TRUE(held.IsCancelled());
    EXPECT_FALSE(held.IsCompleted());
    EXPECT_THROW(held.Result(), std::logic_error);
    // Dropping a cancelled task is not an unattended failure, so nothing is reported.
    held = Task<void>();
    EXPECT_EQ(Log::errorCount(), 0);
}

}  // namespace

// The engine contains the errors of the calls it drives, but never an allocation failure: the
// frame that met one ends with it, wherever it was thrown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "Platform/Async/Task.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/ListenerList.h"
#include "Platform/Core/Log.h"
#include "Platform/Routines/RoutineScheduler.h"
#include "Platform/Tweening/Tweens.h"

using namespace Platform;

namespace {

class Thrower : public Component {
    PLATFORM_OBJECT(Thrower, Component)
    explicit Thrower(std::function<void()> t) : _throw(std::move(t)) { frameCalls(FrameCalls::Update); }

protected:
    void Update() override { _throw(); }

private:
    std::function<void()> _throw;
};

Routine ThrowOnSecondStep(std::function<void()> t) {
    co_yield nullptr;
    t();
}

Task<void> ThrowAfterAFrame(std::function<void()> t) {
    co_await Yield();
    t();
}

struct Site {
    const char* name;
    // Makes the engine meet `t` within the next few frames.
    void (*arrange)(Engine& engine, std::function<void()> t);
};

const Site kSites[] = {
    {"TweenCallback", [](Engine&, std::function<void()> t) { Tweening::Tweens::DelayedCall(0.01f, t); }},
    {"Update",
     [](Engine&, std::function<void()> t) { SceneObject::Create("o").AddComponent<Thrower>(std::move(t)); }},
    {"Routine",
     [](Engine& e, std::function<void()> t) { e.System<RoutineScheduler>().Start(ThrowOnSecondStep(t)); }},
    {"AsyncTask", [](Engine&, std::function<void()> t) { ThrowAfterAFrame(std::move(t)).Forget(); }},
    {"LoggedListener",
     [](Engine&, std::function<void()> t) {
         // Dispatched from a tween: the listener list contains the error, the frame ends with it.
         Tweening::Tweens::DelayedCall(0.01f, [t] {
             ListenerList<> list{ListenerErrors::Log, "listener"};
             list.Add([t] { t(); });
             list.Invoke();
         });
     }},
};

class AllocationFailure : public ::testing::TestWithParam<Site> {
protected:
    void SetUp() override {
        Log::ResetCounters();
        Log::Quiet(true);
    }
    void TearDown() override {
        Log::ResetCounters();
        Log::Quiet(false);
    }
    Engine engine;
};

TEST_P(AllocationFailure, EndsTheFrameThatMetIt) {
    // Once: an Update that failed every frame would end every frame.
    auto thrown = std::make_shared<bool>(false);
    GetParam().arrange(engine, [thrown] {
        if (!std::exchange(*thrown, true)) throw std::bad_alloc();
    });
    EXPECT_THROW(engine.StepFrames(5), std::bad_alloc);
    EXPECT_NE(Log::lastError().find("out of memory"), std::string::npos) << Log::lastError();
    // Rethrown once: the engine can still be stepped (and torn down) afterwards.
    EXPECT_NO_THROW(engine.StepFrames(2));
}

TEST_P(AllocationFailure, OtherErrorsAreLoggedAndTheFramesGoOn) {
    GetParam().arrange(engine, [] { throw std::runtime_error("broken"); });
    EXPECT_NO_THROW(engine.StepFrames(5));
    EXPECT_GE(Log::errorCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sites, AllocationFailure, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<Site>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

/*
 * Checks the models that report completion, either on demand or after a delay, and the time data
 * passed along with progress. Completion is observed through a constructor callback and a signal,
 * and the delay tests drive time by stepping an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Models/CompleteModel.h"
#include "CoreSdk/Core/Models/DelayModel.h"
#include "CoreSdk/Core/Utilities/Datas/TimeProgressData.h"
#include "Platform/Core/Engine.h"

using Marvek::Core::Models::CompleteModel;
using Marvek::Core::Models::DelayModel;
using Marvek::Core::Models::ICompletable;
using Marvek::Core::Utilities::Datas::TimeProgressData;

TEST(CompleteModel, CompletesOnceCallbackFirst) {
    std::vector<std::string> order;
    CompleteModel* self = nullptr;
    CompleteModel model([&] { order.push_back("callback completed=" + std::to_string(self->completed())); });
    // The callback reads the model through this pointer, so it must be set before the first
    // Complete.
    self = &model;
    ICompletable& asInterface = model;
    asInterface.onComplete.On([&] { order.push_back("signal"); });
    model.Complete();
    model.Complete();
    EXPECT_TRUE(asInterface.completed());
    EXPECT_EQ(order, (std::vector<std::string>{"callback completed=1", "signal"}));
    EXPECT_TRUE(model.GetType().Implements(ICompletable::StaticType()));
}

TEST(TimeProgressData, DerivedValues) {
    const TimeProgressData d(3.f, 10.f);
    EXPECT_FLOAT_EQ(d.leftTime(), 7.f);
    EXPECT_FLOAT_EQ(d.progress(), 0.3f);
    // The floating-point quotient 1 / 0 is infinite, so a zero target time gives no usable
    // fraction.
    EXPECT_FALSE(std::isfinite(TimeProgressData(1.f, 0.f).progress()));
    EXPECT_FLOAT_EQ(TimeProgressData().leftTime(), 0.f);
}

TEST(DelayModel, AnnouncesProgressAndCompletesOnScaledTime) {
    Platform::EngineSettings settings;
    settings.frameDeltaTime = 0.25;
    Platform::Engine engine(settings);
    engine.timeScale(0.5f);  // 0.125 s of game time per frame
    int completions = 0;
    DelayModel model(0.5f, [&] { ++completions; });
    std::vector<float> progress;
    model.onTimeProgress.On([&](const TimeProgressData& d) { progress.push_back(d.progress()); });
    engine.StepFrames(6);
    // Each frame adds 0.125 / 0.5 = 0.25, so four frames finish the wait and the last two of the
    // six add nothing.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(model.completed());
}

TEST(DelayModel, ALinkedObjectsDestructionStopsTheWait) {
    Platform::Engine engine;
    auto& holder = Platform::SceneObject::Create("holder");
    DelayModel model(1.f);
    model.SetLink(holder);
    engine.Step();
    holder.Destroy();
    // Twice the 1 s delay, so a wait that was still running would have completed.
    engine.StepSeconds(2.0);
    EXPECT_FALSE(model.completed());

    // A model that is gone is simply dropped.
    auto dropped = std::make_unique<DelayModel>(0.1f);
    dropped.reset();
    engine.StepFrames(10);
}

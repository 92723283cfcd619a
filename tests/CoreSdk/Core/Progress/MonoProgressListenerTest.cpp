/*
 * Checks when a listener component joins and leaves the source of its time ticks. The probe
 * answers with a source the test can swap and records each time it receives, so the length of the
 * record counts the ticks delivered. Activating the object joins the source and deactivating it
 * leaves; the subscriber counts of the two effects show which one is joined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CoreSdk/Core/Fx/Effects/TweenEffect.h"
#include "CoreSdk/Core/Progress/Views/MonoProgressListener.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using CoreSdk::Core::Progress::Views::MonoProgressListener;
using Marvek::Core::Fx::Effects::TweenEffect;
using Platform::SceneObject;

namespace {

class ProgressProbe : public MonoProgressListener {
    PLATFORM_OBJECT(ProgressProbe, MonoProgressListener)
    Marvek::Core::Progress::ITimeProgressChanger* changer = nullptr;
    std::vector<float> seen;
    Marvek::Core::Progress::ITimeProgressChanger* progressChanger() override { return changer; }
    void OnTimeProgress(const TimeProgressData& data) override { seen.push_back(data.currentTime()); }
};

}  // namespace

TEST(MonoProgressListenerTest, FollowsTheSourceOnlyWhileSwitchedOn) {
    Platform::Engine engine;
    auto first = std::make_unique<TweenEffect>(Platform::Tweening::Tweens::DelayedCall(10.f, {}));
    auto second = std::make_unique<TweenEffect>(Platform::Tweening::Tweens::DelayedCall(10.f, {}));
    // Starts inactive so that changer is set before the first switch-on asks for it.
    SceneObject& o = engine.Build("bar", [](SceneObject& r) { r.SetActive(false); });
    auto& probe = o.AddComponent<ProgressProbe>();
    probe.changer = first.get();
    o.SetActive(true);
    engine.StepFrames(3);
    EXPECT_EQ(probe.seen.size(), 3u);

    // Switching off leaves the source joined at switch-on, whatever it answers now.
    probe.changer = second.get();
    o.SetActive(false);
    engine.StepFrames(3);
    EXPECT_EQ(probe.seen.size(), 3u);
    // progressChanger already answers second here, so a zero count shows that the listener left
    // the source it had joined instead of asking again.
    EXPECT_EQ(first->onTimeProgress.count(), 0);
    o.SetActive(true);
    engine.Step();
    EXPECT_EQ(probe.seen.size(), 4u) << "from the source it answers now";
    EXPECT_EQ(second->onTimeProgress.count(), 1);

    // A source that goes first is left alone.
    second.reset();
    first.reset();
    engine.Step();
    o.SetActive(false);
    // changer still points at a destroyed effect, so it must be replaced before the next switch-on
    // reads it; having no source is accepted too.
    probe.changer = nullptr;
    o.SetActive(true);
}

/*
 * Checks that a try succeeds when a whole number drawn from 1 to 99 is not above the chance, and
 * that the chance takes modifiers while disposal silences the trigger.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Idle/Scripts/Modules/RandomModule.h"
#include "Platform/Math/Random.h"

namespace CoreSdk::Idle::Scripts::Modules {
namespace {

int Successes(const RandomModule& module, int tries) {
    int n = 0;
    for (int i = 0; i < tries; ++i) n += module.Try() ? 1 : 0;
    return n;
}

TEST(RandomModule, RollsAWholeNumberFromOneToNinetyNine) {
    // The fixed seed makes the counts below repeatable.
    Platform::Math::Random::InitState(1234);
    constexpr int kTries = 4000;
    EXPECT_EQ(Successes(RandomModule(), kTries), 0);
    EXPECT_EQ(Successes(RandomModule(0.9f), kTries), 0);       // below the smallest draw
    EXPECT_EQ(Successes(RandomModule(99.f), kTries), kTries);  // 99 always succeeds
    // Only a draw of 99 fails, about 40 of 4000 tries, so the 95 percent bound leaves ample room.
    const int at98 = Successes(RandomModule(98.f), kTries);
    EXPECT_LT(at98, kTries);  // a draw of 99 fails it
    EXPECT_GT(at98, kTries * 95 / 100);
    const int at1 = Successes(RandomModule(1.f), kTries);
    EXPECT_GT(at1, 0);
    EXPECT_LT(at1, kTries * 5 / 100);
}

TEST(RandomModule, TheChanceIsModifiedAndDisposeDropsTheSubscribers) {
    RandomModule module(0.f);
    Platform::Object sender;
    // The chance becomes 0 + 100, above the largest draw, so a single try is enough.
    module.chance.AddModifier(sender, FloatModifier(100.f, NumericAction::Add));
    EXPECT_TRUE(module.Try());

    int triggered = 0;
    module.onTrigger.On([&] { ++triggered; });
    module.Trigger();
    EXPECT_EQ(triggered, 1);
    module.Dispose();
    module.Trigger();
    EXPECT_EQ(triggered, 1);
}

}  // namespace
}  // namespace CoreSdk::Idle::Scripts::Modules

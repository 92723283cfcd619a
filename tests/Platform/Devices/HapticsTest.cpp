/*
 * Checks that haptic patterns play only while enabled, that a new pattern replaces the running
 * one, and that the stop event comes once, when engine time passes the pattern's end.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Platform/Devices/Haptics.h"

using namespace Platform;

TEST(HapticsTest, PlaysWhenEnabledAndReportsTheEndOfThePattern) {
    Engine engine;
    auto& haptics = engine.System<Haptics>();
    int stops = 0;
    haptics.patternStopped.Add([&] { ++stops; });

    haptics.enabled(false);
    // A refused request returns false and leaves no entry in the played list.
    EXPECT_FALSE(haptics.Play(HapticKind::Warning));
    EXPECT_FALSE(haptics.isPlaying());
    EXPECT_TRUE(haptics.played().empty());

    haptics.enabled(true);
    EXPECT_TRUE(haptics.Play(HapticKind::Warning));
    EXPECT_TRUE(haptics.Play(HapticKind::Selection)) << "replaces the warning without a stop report";
    EXPECT_TRUE(haptics.isPlaying());
    // The small extra time steps past the end of the pattern instead of landing on it.
    engine.StepSeconds(Haptics::PatternLength(HapticKind::Selection) + 0.02);
    EXPECT_FALSE(haptics.isPlaying());
    EXPECT_EQ(stops, 1);
    engine.StepSeconds(1.0);
    EXPECT_EQ(stops, 1);

    // The replaced warning stays in the record, in the order of the requests.
    ASSERT_EQ(haptics.played().size(), 2u);
    EXPECT_EQ(haptics.played()[0].kind, HapticKind::Warning);
    EXPECT_EQ(haptics.played()[1].kind, HapticKind::Selection);
    EXPECT_EQ(static_cast<int>(HapticKind::SoftImpact), 8);
    EXPECT_STREQ(ToString(HapticKind::RigidImpact), "RigidImpact");
}

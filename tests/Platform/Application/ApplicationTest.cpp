/*
 * Checks that application settings are held per engine, with out-of-range values replaced by
 * defaults, and that the memory figures follow what the process really uses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Application/Application.h"

using namespace Platform;

TEST(ApplicationTest, SettingsBelongToTheRunAndBadValuesFallBackToDefaults) {
    Engine engine(EngineSettings{.persistentDataPath = "/tmp/shoplanes-app-test"});
    EXPECT_EQ(Application::version(), "1.0.0");
    EXPECT_EQ(Application::targetFrameRate(), ApplicationSettings::kPlatformDefaultFrameRate);
    Application::version("1.2.3");
    Application::targetFrameRate(60);
    Application::sleepTimeout(ApplicationSettings::kNeverSleep);
    EXPECT_EQ(Application::version(), "1.2.3");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::sleepTimeout(), ApplicationSettings::kNeverSleep);
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/shoplanes-app-test");

    // Zero is no usable frame rate, so it returns to the platform default and does not keep the
    // earlier 60.
    Application::targetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), ApplicationSettings::kPlatformDefaultFrameRate);
    Application::sleepTimeout(-7);
    EXPECT_EQ(Application::sleepTimeout(), ApplicationSettings::kSystemSleepSetting);

    // The first engine is still alive here, yet the static calls now answer for the newer one.
    Engine next;
    EXPECT_EQ(Application::version(), "1.0.0") << "a new run starts from the defaults";
}

TEST(ApplicationTest, MemoryStatisticsAreThoseOfTheProcess) {
    Engine engine;
    const MemoryStats before = Application::memoryStats();
    EXPECT_GT(before.residentBytes, 0u);
    EXPECT_GE(before.virtualBytes, before.residentBytes);
    // 64 << 20 is 67,108,864 bytes. Filling them with ones writes to every page, as untouched
    // memory might not count as resident.
    std::vector<char> block(64u << 20, 1);  // touched, so it is resident
    const MemoryStats after = Application::memoryStats();
    // Only half the block, 33,554,432 bytes, has to show up, which leaves room for other pages
    // being released meanwhile.
    EXPECT_GE(after.residentBytes, before.residentBytes + block.size() / 2);
    // Allocator figures (a sanitizer's allocator may not report them).
    EXPECT_GE(after.heapReservedBytes, after.heapInUseBytes);
}

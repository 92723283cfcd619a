/*
 * Steps a headless engine for just over a second with a stats overlay wired to two labels, then
 * checks how often it refreshed, what the labels read and how megabytes are formatted.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Label.h"
#include "Plugins/ZelvoStats/StatsDisplayCanvas.h"

using Platform::SceneObject;

namespace {

class CountingStats : public ZelvoCore::Tools::DebugUtils::StatsDisplayCanvas {
    PLATFORM_OBJECT(CountingStats, ZelvoCore::Tools::DebugUtils::StatsDisplayCanvas)
    int updates = 0;

protected:
    void OnUpdate() override {
        ++updates;
        // Without this call the refresh would be counted but the labels never filled.
        StatsDisplayCanvas::OnUpdate();
    }
};

TEST(StatsDisplayTest, TheOverlayShowsTheFrameRateAndMemoryEverySecond) {
    Platform::Engine engine;
    SceneObject& s = SceneObject::Create("stats", nullptr, true);
    auto& fps = SceneObject::CreateChild(s, "fps", true).AddComponent<Platform::Label>();
    auto& tam = SceneObject::CreateChild(s, "tam", true).AddComponent<Platform::Label>();
    auto& stats = s.AddComponent<CountingStats>();
    // Both labels are set before any frame is stepped, so the first refresh already has them.
    stats._txtFPS = &fps;
    stats._txtTotalAllocatedMemory = &tam;
    engine.StepFrames(62);  // a little over a second
    EXPECT_EQ(stats.updates, 2);
    EXPECT_TRUE(fps.text() == "FPS:60" || fps.text() == "FPS:59") << fps.text();
    // Searching back from position 0 can match only there, making this a prefix check; the amount
    // itself varies.
    EXPECT_EQ(tam.text().rfind("TAM:", 0), 0u);
    EXPECT_NEAR(stats.currentFrameRate, 60.f, 1.f);

    using ZelvoCore::Tools::DebugUtils::StatsDisplay;
    EXPECT_EQ(StatsDisplay::FormatMegabytes(1234.56f), "1,234.6");
    EXPECT_EQ(StatsDisplay::FormatMegabytes(12.f), "12.0");
    // Floats hold whole numbers exactly up to 16,777,216, so this one gains no stray decimals.
    EXPECT_EQ(StatsDisplay::FormatMegabytes(1234567.f), "1,234,567.0");
}

}  // namespace

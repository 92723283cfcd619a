#pragma once

#include "Platform/Core/Engine.h"
#include "Platform/UI/Rect.h"

namespace Platform {

// The current engine's display: its size in pixels, its safe area and its pixel density. Headless
// runs get a portrait phone screen; a display back-end (a desktop window) reports its own with
// SetResolution and safeArea.
class ScreenState final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 400.f;

    void Tick() override {}

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    Rect safeArea{0.f, 0.f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    bool safeAreaSet = false;
};

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the display; the touch gestures scale their deltas by it.
    static float dpi();
    static void dpi(float value);
    // The part of the screen not covered by notches or rounded corners, in pixels from the
    // lower-left corner. The whole screen unless set.
    static Rect safeArea();
    // Clipped to the screen; an empty or non-finite area restores the whole screen.
    static void safeArea(const Rect& area);
    // Sizes below one pixel are raised to one. A safe area that was never set follows the new size;
    // one that was set is clipped to it. Screen-space canvases are refitted at once.
    static void SetResolution(int width, int height);

private:
    static ScreenState& State();
};

}  // namespace Platform

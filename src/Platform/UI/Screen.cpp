/*
 * Reads and changes the display state held by the current engine. The safe area is kept inside the
 * screen and never left empty: when clipping leaves nothing, the whole screen takes its place and
 * the area counts as unset, so that it follows later size changes.
 */
#include "Platform/UI/Screen.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/EventSystem.h"

namespace Platform {

namespace {
Rect Clip(const Rect& r, int w, int h) {
    // Edges are clamped one by one, so an area wholly outside collapses: on a width of 1080, 1200
    // to 1300 becomes 1080 to 1080, width 0.
    const float x0 = std::clamp(r.xMin(), 0.f, static_cast<float>(w));
    const float y0 = std::clamp(r.yMin(), 0.f, static_cast<float>(h));
    const float x1 = std::clamp(r.xMax(), 0.f, static_cast<float>(w));
    const float y1 = std::clamp(r.yMax(), 0.f, static_cast<float>(h));
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect Full(int w, int h) {
    return Rect{0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
}
}  // namespace

ScreenState& Screen::State() {
    return Engine::Current().System<ScreenState>();
}

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

void Screen::dpi(float value) {
    if (std::isfinite(value) && value > 0.f) State().dpi = value;
}

Rect Screen::safeArea() {
    return State().safeArea;
}

void Screen::safeArea(const Rect& area) {
    ScreenState& s = State();
    const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                        std::isfinite(area.height);
    // A non-finite area becomes an empty one and so takes the same restoring branch below.
    const Rect clipped = finite ? Clip(area, s.width, s.height) : Rect{};
    if (clipped.width <= 0.f || clipped.height <= 0.f) {
        s.safeArea = Full(s.width, s.height);
        s.safeAreaSet = false;
        return;
    }
    s.safeArea = clipped;
    s.safeAreaSet = true;
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = State();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.safeArea = s.safeAreaSet ? Clip(s.safeArea, s.width, s.height) : Full(s.width, s.height);
    if (s.safeArea.width <= 0.f || s.safeArea.height <= 0.f) {
        s.safeArea = Full(s.width, s.height);
        s.safeAreaSet = false;
    }
    // Comes last, once the new size and safe area are both stored.
    EventSystem::current().RefitCanvases();
}

}  // namespace Platform

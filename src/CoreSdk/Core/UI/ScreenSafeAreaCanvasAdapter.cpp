/*
 * Turns the screen's safe area from pixels into anchor fractions, first checking that the screen
 * has a size and the results are finite, so that neither rect is touched when Apply answers false.
 */
#include "CoreSdk/Core/UI/ScreenSafeAreaCanvasAdapter.h"

#include <cmath>

#include "Platform/UI/Screen.h"

namespace ZelvoCore::Tools::LittleHelpers {

bool ScreenSafeAreaCanvasAdapter::Apply() {
    const float W = static_cast<float>(Platform::Screen::width());
    const float H = static_cast<float>(Platform::Screen::height());
    // Dividing by a zero screen would give every anchor NaN.
    if (!(W > 0.f) || !(H > 0.f)) return false;
    const Platform::Rect area = Platform::Screen::safeArea();
    // On a 1000 by 2000 screen, an area with y 100 and height 1800 gives anchors from 0.05 to 0.95
    // vertically. Without _applyBottomY the panel reaches down to 0.
    const glm::vec2 min(area.x / W, _applyBottomY ? area.y / H : 0.f);
    const glm::vec2 max((area.x + area.width) / W, (area.y + area.height) / H);
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y))
        return false;
    if (Platform::RectTransform* panel = safePanel.get()) {
        panel->anchorMin(min);
        panel->anchorMax(max);
    }
    if (Platform::RectTransform* filler = unsafeAreaFillingOutImage.get()) {
        filler->anchorMin({min.x, _applyBottomY ? max.y : 0.f});
        filler->anchorMax({1.f, 1.f});
    }
    return true;
}

}  // namespace ZelvoCore::Tools::LittleHelpers

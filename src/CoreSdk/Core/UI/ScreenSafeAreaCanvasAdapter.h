#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace ZelvoCore::Tools::LittleHelpers {

// Fits a panel to the screen's safe area at its first frame; an optional filler covers the
// strip above the safe area. A screen without size (headless, not yet known) is left as it is.
class ScreenSafeAreaCanvasAdapter : public Platform::Component {
    PLATFORM_OBJECT(ScreenSafeAreaCanvasAdapter, Platform::Component)

    Platform::Ref<Platform::RectTransform> safePanel;
    Platform::Ref<Platform::RectTransform> unsafeAreaFillingOutImage;
    bool _applyBottomY = true;

    // Answers whether the anchors were set.
    bool Apply();

protected:
    void Start() override { Apply(); }
};

}  // namespace ZelvoCore::Tools::LittleHelpers

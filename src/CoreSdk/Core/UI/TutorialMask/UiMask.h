/*
 * Gives the tutorial mask access to the canvas group and rect of its own scene object, looking
 * each up on first use and keeping it in a reference.
 */
#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/CanvasGroup.h"

namespace Marvek::Core::UI::TutorialMask {

// The spotlight element: a hole image faded through its canvas group and placed by its rect.
class UiMask : public Platform::Component {
    PLATFORM_OBJECT(UiMask, Platform::Component)

    Platform::CanvasGroup* canvasGroup() {
        // A lookup that finds nothing is not remembered as a result: the next call tries again.
        // Callers must therefore expect null.
        if (!_canvasGroupCashed)
            _canvasGroupCashed =
                Platform::Ref<Platform::CanvasGroup>(sceneObject().GetComponent<Platform::CanvasGroup>());
        return _canvasGroupCashed.get();
    }
    Platform::RectTransform* rectTransform() {
        if (!_rectTransformCashed)
            _rectTransformCashed = Platform::Ref<Platform::RectTransform>(sceneObject().rectTransform());
        return _rectTransformCashed.get();
    }

private:
    Platform::Ref<Platform::CanvasGroup> _canvasGroupCashed;
    Platform::Ref<Platform::RectTransform> _rectTransformCashed;
};

}  // namespace Marvek::Core::UI::TutorialMask

#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"

namespace Marvek::Core::UI::Elements {

// A panel that shows one text.
class LabelPanel : public Platform::Component {
    PLATFORM_OBJECT(LabelPanel, Platform::Component)

    virtual void SetLabel(const std::string& text) = 0;

    // Its own canvas group and rect transform, looked up on first use.
    Platform::CanvasGroup* canvasGroup();
    Platform::RectTransform* rectTransform();

private:
    Platform::Ref<Platform::CanvasGroup> _canvasGroupCashed;
    Platform::Ref<Platform::RectTransform> _rectTransformCashed;
    bool _canvasGroupLooked = false;
    bool _rectTransformLooked = false;
};

// A label panel with a single label.
class SingleLabelPanel : public LabelPanel {
    PLATFORM_OBJECT(SingleLabelPanel, LabelPanel)

    Platform::Ref<Platform::Label> _txtLabel;

    void SetLabel(const std::string& text) override;
};

}  // namespace Marvek::Core::UI::Elements

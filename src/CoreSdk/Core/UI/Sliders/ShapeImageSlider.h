#pragma once

#include "CoreSdk/Core/UI/Sliders/SmoothSlider.h"
#include "Platform/UI/Image.h"

namespace Marvek::Core::UI::Sliders {

// Draws the value as the fill amount of a shape image.
class ShapeImageSlider : public SmoothSlider {
    PLATFORM_OBJECT(ShapeImageSlider, SmoothSlider)

    Platform::Ref<Platform::ShapeImage> _image;

protected:
    void ApplyProgress(float progress) override {
        if (Platform::ShapeImage* image = _image.get()) image->fillAmount(progress);
    }
};

}  // namespace Marvek::Core::UI::Sliders

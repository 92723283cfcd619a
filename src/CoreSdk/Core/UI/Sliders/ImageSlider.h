#pragma once

#include "CoreSdk/Core/UI/Sliders/SmoothSlider.h"
#include "Platform/UI/Image.h"

namespace Marvek::Core::UI::Sliders {

// Draws the value as the fill amount of a UI image.
class ImageSlider : public SmoothSlider {
    PLATFORM_OBJECT(ImageSlider, SmoothSlider)

    Platform::Ref<Platform::Image> _image;

protected:
    void ApplyProgress(float progress) override {
        if (Platform::Image* image = _image.get()) image->fillAmount(progress);
    }
};

}  // namespace Marvek::Core::UI::Sliders

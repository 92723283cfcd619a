#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Image.h"

namespace Marvek::Core::UI::Elements {

// An image drawn over an outline of the same sprite.
class OutlinedImage : public Platform::Component {
    PLATFORM_OBJECT(OutlinedImage, Platform::Component)

    Platform::Ref<Platform::Image> _image;
    Platform::Ref<Platform::Image> _outline;

    // The image's sprite; empty without an image.
    std::string sprite() const { return _image ? _image->sprite() : std::string(); }
    // Sets it on both images (those that are there).
    void sprite(const std::string& value) {
        if (Platform::Image* image = _image.get()) image->sprite(value);
        if (Platform::Image* outline = _outline.get()) outline->sprite(value);
    }
};

}  // namespace Marvek::Core::UI::Elements

#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/Renderer.h"

namespace Marvek::Core::Misc {

// Keeps its object's trail as wide as the object is scaled (the world scale's x).
class TrailScaleWidth : public Platform::Component {
    PLATFORM_OBJECT(TrailScaleWidth, Platform::Component)

    TrailScaleWidth() { frameCalls(Platform::FrameCalls::Update); }

protected:
    void Update() override;

private:
    Platform::Ref<Platform::TrailRenderer> _trailCashed;
};

}  // namespace Marvek::Core::Misc

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Core::Fx {

// A scale kick on demand, passed on to linked bouncers. The scale eases back to 1 frame by frame
// (a fraction of the excess each frame) while the stored kick decays linearly, both on game time.
class Bouncer : public Platform::Component {
    PLATFORM_OBJECT(Bouncer, Platform::Component)

    Bouncer() { frameCalls(Platform::FrameCalls::Update); }

    Platform::Ref<Platform::Transform> _targetTransform;
    Platform::Ref<Platform::RectTransform> _rectTransform;
    bool _rect = false;  // kick _rectTransform instead of _targetTransform
    float _iterationScale = 0.f;
    float _maxScale = 0.f;
    float _zoomOutSpeed = 0.f;
    std::vector<Platform::Ref<Bouncer>> _linkedBouncer;

    // The kick grows by _iterationScale (within [0, _maxScale]) and is set on the target at once;
    // then every linked bouncer bounces. A link back to a bouncer already bouncing (a cycle) is
    // refused and reported once.
    void Bounce();

    float additionalScale() const { return _additionalScale; }
    Platform::Transform* target() const;

protected:
    void Update() override;

private:
    float _additionalScale = 0.f;
    glm::vec3 _startScale{1.f, 1.f, 1.f};
    bool _bouncing = false;
    bool _cycleReported = false;
};

}  // namespace Marvek::Core::Fx

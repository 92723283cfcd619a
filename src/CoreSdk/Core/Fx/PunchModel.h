#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// One punch of a TransformPuncher: a tween punches a scale that exists only here; the puncher
// sums the deltas of a target's punches onto its transform.
class PunchModel {
public:
    Platform::Ref<Platform::Transform> target;
    bool completed = false;
    Signals::TheSignal<PunchModel*> onComplete;
    Platform::Tweening::Tween tween;

    const glm::vec3& scale() const { return _scale; }
    void scale(const glm::vec3& value) { _scale = value; }
    glm::vec3 delta() const { return _scale - glm::vec3(1.f); }

private:
    glm::vec3 _scale{1.f, 1.f, 1.f};
};

}  // namespace Marvek::Core::Fx

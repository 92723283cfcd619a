#pragma once

#include <functional>

#include "CoreSdk/Core/Models/CompleteModel.h"
#include "CoreSdk/Core/Progress/ITimeProgressChanger.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Models {

// Completes `delay` seconds of scaled game time after it is made, announcing its progress in
// every frame's tween step until then. Needs a running engine.
class DelayModel : public CompleteModel, public Progress::ITimeProgressChanger {
    PLATFORM_OBJECT(DelayModel, CompleteModel, Progress::ITimeProgressChanger)

    explicit DelayModel(float delay, std::function<void()> onComplete = {});

    float delay() const { return _delay; }
    // Ties the wait to `link`: when that object is destroyed the wait stops without completing.
    DelayModel& SetLink(Platform::SceneObject& link);

    // One tween step of `deltaTime` seconds; false once the wait is over or stopped.
    bool Advance(float deltaTime);

private:
    float _delay;
    float _elapsed = 0.f;
    bool _linked = false;
    Platform::Ref<Platform::SceneObject> _link;
};

}  // namespace Marvek::Core::Models

#pragma once

#include <functional>

#include "CoreSdk/Core/Models/CompleteModel.h"
#include "CoreSdk/Core/Progress/ITimeProgressChanger.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Models {

// Completes `delay` seconds of scaled game time after it is made, announcing its progress at
// every step of its delayed call until then. Needs a running engine.
class DelayModel : public CompleteModel, public Progress::ITimeProgressChanger {
    PLATFORM_OBJECT(DelayModel, CompleteModel, Progress::ITimeProgressChanger)

    explicit DelayModel(float delay, std::function<void()> onComplete = {});
    ~DelayModel() override;

    float delay() const { return _delay; }
    // Ties the wait to `link`: when that object is destroyed the wait stops without completing.
    DelayModel& SetLink(Platform::SceneObject& link);

private:
    float _delay;
    Platform::Tweening::Tween _wait;
};

}  // namespace Marvek::Core::Models

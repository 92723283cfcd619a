#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Label.h"

namespace Marvek::Core::UI {

// A number label that counts up (or down) to each new count over _animationDuration (game time).
class TextCounter : public Platform::Component {
    PLATFORM_OBJECT(TextCounter, Platform::Component)

    Platform::Ref<Platform::Label> _targetText;
    int _startAmount = 0;
    float _animationDuration = 0.f;

    int count() const { return _count; }
    // Counts from the present count to n; a count already running is replaced.
    void SetCount(int n);

    // To the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static int Round(float value);

    Signals::TheSignal<> onChangeStarted;
    Signals::TheSignal<> onChangeCompleted;

protected:
    void Awake() override;

private:
    void Show();

    int _count = 0;
};

}  // namespace Marvek::Core::UI

/*
 * Flips the speed-up at each click and adds or removes a pair of modifiers to match.
 */
#include "GameCore/Game/Scripts/CheatPanel/TimeScaleButton.h"

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "Platform/Core/Log.h"

namespace GameCore::Game::Scripts::CheatPanel {

void TimeScaleButton::OnClick() {
    // Written as a negation so that NaN is refused too.
    if (!(_timeScale > 0.f)) {
        Platform::Log::Error("time scale cheat: the scale must be greater than 0");
        return;
    }
    _speedUp = !_speedUp;
    Apply();
}

void TimeScaleButton::Apply() {
    auto* w = world.get();
    auto* mover = entitiesMovement.get();
    if (_speedUp) {
        // Durations take the inverse factor: at 2.5 they are multiplied by 0.4, so 10 seconds
        // become 4, while the mover's speed of 2 becomes 5.
        if (w)
            w->producersContainer.speed.AddModifier(*this,
                                                    FloatModifier(1.f / _timeScale, NumericAction::Multiply));
        if (mover) mover->speed().AddModifier(*this, FloatModifier(_timeScale, NumericAction::Multiply));
    } else {
        // The button itself is the key under which its modifiers were added.
        if (w) w->producersContainer.speed.RemoveModifier(*this);
        if (mover) mover->speed().RemoveModifier(*this);
    }
}

}  // namespace GameCore::Game::Scripts::CheatPanel

#pragma once

#include <vector>

#include "CoreSdk/Core/Signals/SignalConnection.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Routines/Routine.h"

namespace Platform {
class AudioSource;
}
namespace CoreSdk::Core::Pool {
class SoundPool;
}

namespace CoreSdk::AutoBattlers::SelectUpgrade {

namespace Scripts {
class SelectUpgradePopUp;
}

// The perk selection's sounds: the show sound each time its panel comes on with the popup shown
// or showing (not when the level first switches the panel on), ticks while the
// reels spin at a rate that follows `_spinSpeedCurve`, and a sound at each card's rarity raise
// and at each card's reel end. The ticks run on game time for at most `_spinDuration`, or until
// the popup says the reels ended.
class UpgradeSpinSfx : public Platform::Component {
    PLATFORM_OBJECT(UpgradeSpinSfx, Platform::Component)

    UpgradeSpinSfx();
    ~UpgradeSpinSfx() override;

    // ---- authored
    Platform::Ref<Platform::AudioSource> _showSound;
    Platform::Ref<Scripts::SelectUpgradePopUp> _upgradePopUp;
    Platform::Ref<CoreSdk::Core::Pool::SoundPool> _upgradeRowSound;
    Platform::Ref<CoreSdk::Core::Pool::SoundPool> _itemSpinCompleteSound;
    Platform::Ref<CoreSdk::Core::Pool::SoundPool> _spinSound;
    float _tickInterval = 0.1f;
    float _spinDuration = 1.f;
    Platform::Math::AnimationCurve _spinSpeedCurve = Platform::Math::AnimationCurve::Constant(0.f, 1.f, 1.f);

    bool spinning() const { return _spinRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Plays the rarity sound at every `rarityUpgrade` and the stop sound at every `complete` of one
    // card's reel, until this component is switched off. Each switch-on watches the popup's cards.
    void Watch(Marvek::Core::Signals::TheSignal<>& rarityUpgrade,
               Marvek::Core::Signals::TheSignal<>& complete);
    void OnRotateStart();
    void OnRotateEnd();
    void PlayRowSound();
    void PlaySpinCompleteSound();
    void PlayTick();
    Platform::Routine Spin();

    Platform::RoutineHandle _spinRoutine;
    std::vector<Marvek::Core::Signals::SignalConnection> _connections;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

/*
 * Turns the popup's signals into sounds while the component is enabled. Switching on collects
 * connections to the popup and to each card's reel, and switching off drops them all. Rotate start
 * launches a routine that plays the ticks; it ends by itself when its time is up, or earlier when
 * rotate end or switching off stops it.
 */
#include "CoreSdk/AutoBattlers/SelectUpgrade/UpgradeSpinSfx.h"

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeViewRotator.h"
#include "CoreSdk/Core/Pool/SoundPool.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Engine.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade {

UpgradeSpinSfx::UpgradeSpinSfx() {
    frameCalls(Platform::FrameCalls::None);
}

UpgradeSpinSfx::~UpgradeSpinSfx() = default;

void UpgradeSpinSfx::OnEnable() {
    Scripts::SelectUpgradePopUp* popup = _upgradePopUp.get();
    // The panel also comes on while the level is built, before the popup first resets hidden.
    if (Platform::AudioSource* show = _showSound.get(); show && !(popup && popup->isHidden())) show->Play();
    if (!popup) return;
    _connections.push_back(popup->onRotateStart.On(this, &UpgradeSpinSfx::OnRotateStart));
    _connections.push_back(popup->onRotateEnd.On(this, &UpgradeSpinSfx::OnRotateEnd));
    for (const auto& view : popup->upgradeViews()) {
        // A missing view, or one without a rotator, is skipped and makes no reel sounds.
        auto* rotator = view ? view->rotator() : nullptr;
        if (rotator) Watch(rotator->onRarityUpgrade, rotator->onComplete);
    }
}

void UpgradeSpinSfx::OnDisable() {
    _connections.clear();
    // Switching off ends the routine too; the handle then reads as not running.
    OnRotateEnd();
}

void UpgradeSpinSfx::Watch(Marvek::Core::Signals::TheSignal<>& rarityUpgrade,
                           Marvek::Core::Signals::TheSignal<>& complete) {
    _connections.push_back(rarityUpgrade.On(this, &UpgradeSpinSfx::PlayRowSound));
    _connections.push_back(complete.On(this, &UpgradeSpinSfx::PlaySpinCompleteSound));
}

void UpgradeSpinSfx::OnRotateStart() {
    // A start that arrives while the routine still runs is ignored; a second routine would tick
    // over the first.
    if (_spinRoutine.IsRunning() || !sceneObject().activeInHierarchy()) return;
    _spinRoutine = Platform::Engine::Current().System<Platform::RoutineScheduler>().StartOn(*this, Spin());
}

void UpgradeSpinSfx::OnRotateEnd() {
    if (_spinRoutine.IsRunning())
        Platform::Engine::Current().System<Platform::RoutineScheduler>().Stop(_spinRoutine);
    _spinRoutine = {};
}

void UpgradeSpinSfx::PlayRowSound() {
    if (auto* pool = _upgradeRowSound.get()) pool->Play();
}

void UpgradeSpinSfx::PlaySpinCompleteSound() {
    if (auto* pool = _itemSpinCompleteSound.get()) pool->Play();
}

void UpgradeSpinSfx::PlayTick() {
    if (auto* pool = _spinSound.get()) pool->Play();
}

Platform::Routine UpgradeSpinSfx::Spin() {
    // The first tick comes before any wait, so even a zero duration plays one.
    PlayTick();
    float total = 0.f;
    float acc = 0.f;
    while (total < _spinDuration) {
        co_yield nullptr;
        const float dt = Platform::Time::deltaTime();
        total += dt;
        // The curve, read at the elapsed fraction of the spin, scales how fast time counts towards
        // the next tick: at a value of 2, an interval of 0.1 is reached after 0.05.
        acc += _spinSpeedCurve.Evaluate(_spinDuration > 0.f ? total / _spinDuration : 1.f) * dt;
        if (acc >= _tickInterval) {
            // The excess is dropped, so a frame plays at most one tick. With frames of 0.04 and a
            // curve value of 1, the sum goes 0.04, 0.08, 0.12, then ticks and restarts from 0.
            acc = 0.f;
            PlayTick();
        }
    }
}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade

/*
 * Reports the start of a level and runs its staged finish. Finish does the immediate part: the
 * effect, the HUD, the level's completion and the hold on camera swiping. A call delayed by
 * kCameraDelay then brings up the camera and the popup and lets swiping go again.
 */
#include "GameCore/Game/Scripts/Level/LevelFinisher.h"

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/UI/Menus/Hud.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::Level {

using Platform::Ref;

LevelFinisher::LevelFinisher() {
    frameCalls(Platform::FrameCalls::None);
}

void LevelFinisher::DeclareBinds(Platform::BindTable<LevelFinisher>& t) {
    t.Add(&LevelFinisher::analytics, "analytics");
    t.Add(&LevelFinisher::level, "level");
    t.Add(&LevelFinisher::popupStorage, "popupStorage");
    t.Add(&LevelFinisher::swipeController, "swipeController");
    t.Add(&LevelFinisher::hud, "hud");
}

void LevelFinisher::OnAwake() {
    if (auto* a = analytics.get()) a->SendCheckpoint((level ? level->id() : std::string()) + "_Started");
}

void LevelFinisher::Finish() {
    if (_finished) return;
    if (auto* player = _player.get()) player->Play();
    // Set before Complete dispatches, so a listener that calls Finish again returns at the guard
    // above.
    _finished = true;
    if (auto* h = hud.get()) h->Hide(*this);
    if (auto* l = level.get()) l->Complete();
    if (auto* a = analytics.get()) a->SendCheckpoint((level ? level->id() : std::string()) + "_Completed");
    // The hold is keyed by this object, so the delayed call has to remove it with the same one.
    if (auto* swipe = swipeController.get()) swipe->blocker.Add(*this);
    // The callback captures a Ref instead of `this` and checks it, since the finisher may be gone
    // when the delay ends.
    Ref<LevelFinisher> self(this);
    Platform::Tweening::Tweens::DelayedCall(kCameraDelay, [self] {
        LevelFinisher* f = self.get();
        if (!f) return;
        if (auto* camera = f->_camera.get()) camera->SetActive(true);
        if (auto* storage = f->popupStorage.get()) {
            if (auto* popup = storage->Get<LevelCompletePopup>()) popup->Show();
        }
        if (auto* swipe = f->swipeController.get()) swipe->blocker.Remove(*f);
    }).SetLink(sceneObject());
}

}  // namespace Game::Level

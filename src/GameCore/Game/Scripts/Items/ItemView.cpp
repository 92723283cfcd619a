/*
 * Plays an item view's throw and shot animations and switches the view's object off after a throw.
 */
#include "GameCore/Game/Scripts/Items/ItemView.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Items {

void ItemView::Throw() {
    if (auto* applier = _throw.get()) applier->Apply();
    // Checked again when the delay ends, as the object may be gone by then.
    Platform::Ref<Platform::SceneObject> object(&sceneObject());
    Platform::Tweening::Tweens::DelayedCall(_returnDelay, [object] {
        if (auto* o = object.get()) o->SetActive(false);
    }).SetLink(sceneObject());
}

void ItemView::Shot() {
    if (auto* applier = _shot.get()) applier->Apply();
}

}  // namespace GameCore::Game::Scripts::Items

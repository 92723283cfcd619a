/*
 * Puts the item on the list of its HUD, which later calls canvasGroup() for each fade.
 */
#include "CoreSdk/Core/UI/Menus/HudItem.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::UI::Menus {

void HudItem::Initialize() {
    if (Hud* h = hud.get()) h->Add(*this);
}

Platform::CanvasGroup* HudItem::canvasGroup() {
    // The reference itself is tested, so a lookup that found nothing is repeated on the next call.
    if (!_canvasGroupCashed)
        _canvasGroupCashed =
            Platform::Ref<Platform::CanvasGroup>(sceneObject().GetComponent<Platform::CanvasGroup>());
    return _canvasGroupCashed.get();
}

}  // namespace Marvek::Core::UI::Menus

/*
 * Copies a tab's title and icon sprite onto the highlight, then slides the highlight to the tab's
 * local x unless the call is an initial one.
 */
#include "CoreSdk/AutoBattlers/Menu/MenuSelectorView.h"

#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::AutoBattlers::Menu {

void MenuSelectorView::Select(MenuSelectorTab& tab, bool isInit) {
    if (Platform::Label* title = _title.get()) title->text(tab.title());
    if (Platform::Image* icon = _icon.get()) {
        if (Platform::Image* tabIcon = tab.icon()) icon->sprite(tabIcon->sprite());
    }
    if (isInit) return;
    // A slide still running would keep pulling x toward the previous tab.
    _moveTween.Kill();
    const float x = tab.transform().localPosition().x;
    _moveTween = Platform::Tweening::Tweens::LocalMoveX(transform(), x, kMoveDuration)
                     .SetEase(Platform::Tweening::Ease::OutCubic)
                     .SetLink(sceneObject());
}

}  // namespace CoreSdk::AutoBattlers::Menu

#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Menu {

class MenuSelectorTab;

// The highlight under the current tab: it shows the tab's title and icon and slides to it.
class MenuSelectorView : public Platform::Component {
    PLATFORM_OBJECT(MenuSelectorView, Platform::Component)

    static constexpr float kMoveDuration = 0.35f;

    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Label> _title;

    // isInit: placed without a slide (the tab chosen when the selector is switched on).
    void Select(MenuSelectorTab& tab, bool isInit);

private:
    Platform::Tweening::Tween _moveTween;
};

}  // namespace CoreSdk::AutoBattlers::Menu

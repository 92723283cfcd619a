#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Tween.h"

namespace Platform {
class CanvasGroup;
}

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

class HealthBarBase;

// Fades a group in at every change of its bar and out again `_hideDelay` later (or never, with
// `_dontHideAfterShow`); out at death.
class HealthBarAutoHider : public Platform::Component {
    PLATFORM_OBJECT(HealthBarAutoHider, Platform::Component)

    static constexpr float kFadeDuration = 0.35f;

    HealthBarAutoHider() {}

    Platform::Ref<Platform::CanvasGroup> _hideGroup;
    bool _hideAtStart = true;
    bool _dontHideAfterShow = false;
    float _hideDelay = 1.5f;

    // The bar on this object, found on first use.
    HealthBarBase* healthBar();

    void Show();
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBarChange();
    void Fade(float to);

    Platform::Ref<HealthBarBase> _healthBar;
    Platform::Ref<HealthBarBase> _subscribed;
    Platform::Tweening::Tween _fade;
    Platform::Tweening::Tween _pendingHide;
};

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar

#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Gradient.h"

namespace GameCore::Game::Scripts::Combat::Characters::Modules {
class HealthModule;
}
namespace Marvek::Core::UI::Sliders {
class MonoSlider;
}
namespace Platform {
class CanvasGroup;
class Image;
}  // namespace Platform

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

// A world-space bar that follows one health module: it fills with the health ratio, can colour
// itself by a gradient and fades out at death. Senders can hold it hidden (`Hide(sender)`); the
// plain `Hide()` of a death fades it without marking it hidden, so only a switch-on brings such a
// bar back. Runs on the engine's own lifecycle, not the deferred one. The bars keep the battle
// framework's namespace but live with the game, whose health module they show.
class HealthBarBase : public Platform::Component {
    PLATFORM_OBJECT(HealthBarBase, Platform::Component)

    using HealthModule = GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule;

    static constexpr float kFadeDuration = 0.35f;

    HealthBarBase();
    ~HealthBarBase() override;

    // ---- editor data
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Marvek::Core::UI::Sliders::MonoSlider> _slider;
    bool _useGradient = false;
    Platform::Ref<Platform::Image> _fillImage;
    Platform::Math::Gradient _gradient;

    virtual HealthModule* health() = 0;

    Marvek::Core::Utilities::Blocker showBlocker;
    Marvek::Core::Signals::TheSignal<> onChange;
    bool isHidden() const { return _isHidden; }

    void Hide(const Platform::Object& sender);
    void Show(const Platform::Object& sender);
    void Hide();
    void Show();
    void Actualize(float currentHealth);
    void ChangeHealthModule(HealthModule* module);

protected:
    virtual void OnChange() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fade(float to);
    void Unsubscribe();
    void OnRevive() { Show(); }
    void OnDie() { Hide(); }

    Platform::Ref<HealthModule> _subscribed;
    // The subscriptions to the module last followed, kept while unsubscribed: the bar of a pooled
    // character follows the same module at every switch-on and takes them up again instead of
    // making new ones (its module's other listeners would take the subscriptions the signals keep).
    Platform::Ref<HealthModule> _followed;
    Marvek::Core::Signals::TheSignal<float>::CallbackPtr _healthChangeSubscription;
    Marvek::Core::Signals::TheSignal<>::CallbackPtr _reviveSubscription;
    Marvek::Core::Signals::TheSignal<>::CallbackPtr _dieSubscription;
    bool _isHidden = false;
};

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar

#pragma once

#include <string>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/TweenId.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::Core::Scenes {

// The loading overlay: a progress slider with a caption, faded out when loading completes.
class LoadingScreen : public Platform::Component {
    PLATFORM_OBJECT(LoadingScreen, Platform::Component)

    static constexpr float kHideDuration = 0.5f;

    // Configured.
    Platform::Ref<Marvek::Core::UI::Sliders::MonoSlider> _slider;
    Platform::Ref<Platform::Label> _progressText;

    // Slider to 0, overlay on and opaque.
    void Show();
    // With animation: a 0.5 s fade (game time, this screen as tween id) after which the overlay
    // goes off and the slider back to 0; without, both at once.
    void Hide(bool animate);
    // Sets the slider and the caption at once, then tells progressShown.
    void SetProgress(const std::string& text, float progress);

    Platform::CanvasGroup* canvasGroup();
    float sliderValue() const;
    std::string caption() const;

    // Every caption and value shown through SetProgress, as it is shown (for observers such as
    // the headless runner; several steps can fall in one frame).
    Marvek::Core::Signals::TheSignal<std::string, float> progressShown;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

    // Clears the caption and follows the scene loader's progress.
    void Start() override;
    void OnDestroy() override;

private:
    void SetSlider(float value);

    Platform::Ref<Platform::CanvasGroup> _canvasGroupCashed;
    bool _listening = false;
    Platform::Tweening::TweenId _tweenId;
};

}  // namespace CoreSdk::Core::Scenes

/*
 * Drives the overlay's visibility, slider and caption. Progress arrives two ways: SetProgress
 * updates both slider and caption, while the scene loader's signal, connected in Start, moves only
 * the slider. Both forms of Hide finish with the object off and the slider at 0, and Show restores
 * the alpha that a fade has lowered.
 */
#include "CoreSdk/Core/Scenes/LoadingScreen.h"

#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Core::Scenes {

namespace Tw = Platform::Tweening;

Platform::CanvasGroup* LoadingScreen::canvasGroup() {
    // A failed lookup leaves the reference empty, so the next call searches again.
    if (!_canvasGroupCashed) {
        _canvasGroupCashed =
            Platform::Ref<Platform::CanvasGroup>(sceneObject().GetComponent<Platform::CanvasGroup>());
    }
    return _canvasGroupCashed.get();
}

float LoadingScreen::sliderValue() const {
    return _slider ? _slider->value() : 0.f;
}

std::string LoadingScreen::caption() const {
    return _progressText ? _progressText->text() : std::string();
}

void LoadingScreen::SetSlider(float value) {
    if (Marvek::Core::UI::Sliders::MonoSlider* s = _slider.get()) s->value(value);
}

void LoadingScreen::Show() {
    SetSlider(0.f);
    sceneObject().SetActive(true);
    if (Platform::CanvasGroup* group = canvasGroup()) group->alpha(1.f);
    OnShow();
}

void LoadingScreen::Hide(bool animate) {
    if (!animate) {
        sceneObject().SetActive(false);
        SetSlider(0.f);
        return;
    }
    _tweenId = Tw::TweenId(this);
    // A fade still running from an earlier Hide is stopped first, so that two tweens do not drive
    // the alpha together.
    Tw::Tweens::Kill(_tweenId);
    Platform::CanvasGroup* group = canvasGroup();
    if (group) {
        // The tween's callbacks run on later frames, so they capture Refs and test them before use
        // instead of keeping raw pointers.
        Platform::Ref<Platform::CanvasGroup> g(group);
        Platform::Ref<LoadingScreen> self(this);
        auto fade = Tw::Tweens::Fade([g] { return g ? g->alpha() : 0.f; },
                                     [g](const float& a) {
                                         if (g) g->alpha(a);
                                     },
                                     0.f, kHideDuration);
        fade.SetId(_tweenId).SetLink(group->sceneObject()).OnComplete([self] {
            if (!self) return;
            self->sceneObject().SetActive(false);
            self->SetSlider(0.f);
        });
    }
    // Runs as the fade starts, not when it ends; a direct Hide(false) returns before reaching it.
    OnHide();
    // Without a canvas group there is nothing to fade.
    if (!group) Hide(false);
}

void LoadingScreen::SetProgress(const std::string& text, float progress) {
    SetSlider(progress);
    if (Platform::Label* label = _progressText.get()) label->text(text);
    // Dispatched last, so an observer that calls caption() gets the new text.
    progressShown.Dispatch(text, progress);
}

void LoadingScreen::Start() {
    if (Platform::Label* label = _progressText.get()) label->text("");
    if (SceneLoadManager* manager = SceneLoadManager::instance()) {
        manager->onLoadingProgressChange.On(this, &LoadingScreen::SetSlider);
        _listening = true;
    }
}

void LoadingScreen::OnDestroy() {
    // Still false when Start never ran or found no manager, so there is nothing to disconnect.
    if (!_listening) return;
    if (SceneLoadManager* manager = SceneLoadManager::instance())
        manager->onLoadingProgressChange.Off(this, &LoadingScreen::SetSlider);
}

}  // namespace CoreSdk::Core::Scenes

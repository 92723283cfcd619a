#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/UI/Elements/LabelPanel.h"
#include "CoreSdk/Core/UI/TutorialMask/MaskData.h"
#include "CoreSdk/Core/UI/TutorialMask/UiMask.h"
#include "Platform/Core/Component.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Tweening/Sequence.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"

namespace Marvek::Core::UI::TutorialMask {

// The tutorial's spotlight: a dark backdrop with a hole that moves to and grows around a point
// of the screen or of the level world, a pointing hand (a child of the hole, so that it points
// at the target while the hole sits `delta` away from it) and a hint label above the hole.
class TutorialMask : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(TutorialMask, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    // ---- authored
    Platform::Ref<UiMask> _mask;
    Platform::Ref<Platform::CanvasGroup> _overlay;
    Platform::Ref<Platform::CanvasGroup> _hand;
    Platform::Ref<Elements::LabelPanel> _label;
    glm::vec2 _labelDelta{0.f};
    float _defaultDiameter = 0.f;
    float _sizeDeltaDuration = 0.5f;
    float _moveDuration = 0.5f;
    float _fadeDuration = 0.5f;
    float _hideDuration = 0.5f;

    // A point of the level world, seen through the main camera.
    void ShowWorld(const glm::vec3& worldPosition, const MaskData& data);
    // A UI element's world position: the hole goes there itself (without the delta) and the label
    // keeps its place; the hand still goes to -delta from the hole.
    void ShowUi(const glm::vec3& worldPosition, const MaskData& data);
    // A point in the canvas's local coordinates.
    void Show(const glm::vec2& anchoredPosition, const MaskData& data);
    void Show();
    void ShowСanvas(Platform::RectTransform& rect, float radius);
    void ShowСanvas(const glm::vec3& worldPosition, const MaskData& data);
    // Fades everything out and returns the hole to rest; a show started meanwhile stops it.
    void Hide();
    // The rest state at once.
    void ForceHide();

    // Where the label sits for a hole at `position` with `diameter`: above its top edge, at the
    // authored x whatever the hole's x.
    glm::vec2 LabelPlace(const glm::vec2& position, float diameter) const;

    Platform::Canvas* canvas();
    Platform::Camera* cam();
    const Platform::Tweening::Sequence& maskTween() const { return _maskTween; }

protected:
    void Awake() override { ForceHide(); }

private:
    void StartShow(const glm::vec2* anchoredTarget, const glm::vec3* worldTarget, const MaskData& data);
    void SetObjectsActive(bool on);

    Platform::Ref<Platform::Canvas> _canvas;
    Platform::Ref<Platform::Camera> _cam;
    Platform::Tweening::Sequence _maskTween;
};

}  // namespace Marvek::Core::UI::TutorialMask

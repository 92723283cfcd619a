#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Sequence.h"
#include "Platform/UI/CanvasGroup.h"

namespace Marvek::Plugins::UI {

// A free-standing animated hand that keeps clicking: a press (the hand dips, a circle grows and
// flashes) then a repel, looped without end.
class HandPointer : public Platform::Component {
    PLATFORM_OBJECT(HandPointer, Platform::Component)

    Platform::Ref<Platform::RectTransform> _hand;
    Platform::Ref<Platform::RectTransform> _circle;
    Platform::Ref<Platform::CanvasGroup> _circleCanvasGroup;
    float _clickDelay = 0.f;
    float _clickDuration = 0.2f;
    float _repelDuration = 0.2f;
    bool _startClickingOnStart = true;

    static constexpr float kFadeDuration = 0.35f;

    // Starts the endless loop afresh.
    void StartClicking();
    // Fades its own canvas group in or out.
    void Show();
    void Hide();

    Platform::RectTransform* rectTransform();
    Platform::CanvasGroup* canvasGroup();
    const Platform::Tweening::Sequence& loop() const { return _loop; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual bool startsOnEnable() const { return _startClickingOnStart; }
    // One round of the loop.
    virtual Platform::Tweening::Sequence BuildLoop();
    // The rest pose, also taken when switched off.
    virtual void ResetPose();

    Platform::Tweening::Sequence Press();
    Platform::Tweening::Sequence Repel();

private:
    void Fade(float alpha);

    Platform::Tweening::Sequence _loop;
    Platform::Ref<Platform::RectTransform> _rectTransformCashed;
    Platform::Ref<Platform::CanvasGroup> _canvasGroupCashed;
};

// A hand that presses, slides to an end point, lets go and slides back, looped without end.
class HandPointerSlider : public HandPointer {
    PLATFORM_OBJECT(HandPointerSlider, HandPointer)

    glm::vec3 _startLocalPos{0.f};
    glm::vec3 _endLocalPos{0.f};
    float _moveDuration = 0.5f;
    float _moveBackDuration = 0.5f;
    bool _startSlidingOnStart = true;

protected:
    bool startsOnEnable() const override { return _startSlidingOnStart; }
    Platform::Tweening::Sequence BuildLoop() override;
    void ResetPose() override;
};

}  // namespace Marvek::Plugins::UI

/*
 * Loops an attention animation on the object's own transform while the component is enabled.
 * OnEnable builds one pass, puts it behind a cooldown in an endless outer sequence and keeps that
 * in _idleTween, the handle that playing() queries and OnDisable kills. Rotations builds a
 * separate, finite swing and hands it to its caller.
 */
#include "GameCore/Game/BuyObjects/Box/BoxIdleAnimation.h"

#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::BuyObjects::Box {

bool BoxIdleAnimation::playing() const {
    return _idleTween.active();
}

void BoxIdleAnimation::OnEnable() {
    // Enabling again must not leave an earlier loop driving the same transform.
    _idleTween.Kill();
    Platform::Transform& t = transform();
    auto once = Platform::Tweening::Tweens::Sequence();
    once.Append(Platform::Tweening::Tweens::Scale(t, _interactScale, _scaleDuration));
    // Joined, so the wobble starts together with the swell; by default the swell takes 0.25 and
    // the wobble 0.5.
    once.Join(Platform::Tweening::Tweens::PunchRotation(t, _rotationAxis * _rotationAngle, _rotationLoopTime,
                                                        _rotationLoops, 1.f));
    once.Append(Platform::Tweening::Tweens::Scale(t, 1.f, _scaleDuration));
    _idleTween = Platform::Tweening::Tweens::Sequence();
    _idleTween.AppendInterval(_cooldown);
    _idleTween.Append(once);
    _idleTween.SetLoops(-1, Platform::Tweening::LoopType::Restart).SetLink(sceneObject());
}

void BoxIdleAnimation::OnDisable() {
    _idleTween.Kill();
    // The kill can land mid-swing, so the rest pose is restored by hand; w = 1 is the identity
    // rotation.
    transform().localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    transform().localScale(glm::vec3(1.f));
}

Platform::Tweening::Sequence BoxIdleAnimation::Rotations() {
    Platform::Transform& t = transform();
    // With the defaults a step is 0.5 * 0.25 = 0.125: to +15, back to 0, to -15, back to 0, and
    // all of it twice.
    const float step = _rotationLoopTime * 0.25f;
    auto sequence = Platform::Tweening::Tweens::Sequence();
    sequence.Append(Platform::Tweening::Tweens::LocalRotate(t, _rotationAxis * _rotationAngle, step)
                        .SetEase(_rotationEase));
    sequence.Append(Platform::Tweening::Tweens::LocalRotate(t, glm::vec3(0.f), step).SetEase(_rotationEase));
    sequence.Append(Platform::Tweening::Tweens::LocalRotate(t, _rotationAxis * -_rotationAngle, step)
                        .SetEase(_rotationEase));
    sequence.Append(Platform::Tweening::Tweens::LocalRotate(t, glm::vec3(0.f), step).SetEase(_rotationEase));
    sequence.SetLoops(_rotationLoops).SetLink(sceneObject());
    return sequence;
}

}  // namespace Game::BuyObjects::Box

/*
 * Turns finger movement into a sideways camera offset and eases the camera towards it. Finger
 * events change only `_currentDelta`; Update then moves the transform towards the rest position
 * plus that offset. When the blocker signals a block, a tween takes the camera back to rest, and
 * Update stands aside while blocked so that the two do not both write the position. The rest
 * position is recorded in Awake and everything else is measured from it.
 */
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Math.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Misc {

void CameraSwipeController::Awake() {
    _currentDelta = 0.f;
    _initialPosition = transform().position();
}

void CameraSwipeController::OnEnable() {
    if (_subscribed) return;
    auto& touches = Platform::TouchGestures::current();
    Platform::Ref<CameraSwipeController> self(this);
    _downId = touches.onFingerDown.Add([self](Platform::Finger& f) {
        if (auto* c = self.get()) c->FingerDown(f);
    });
    _updateId = touches.onFingerUpdate.Add([self](Platform::Finger& f) {
        if (auto* c = self.get()) c->HandleFinger(f);
    });
    _upId = touches.onFingerUp.Add([self](Platform::Finger& f) {
        if (auto* c = self.get()) c->FingerUp(f);
    });
    blocker.onBlock.On(this, &CameraSwipeController::Block);
    blocker.onUnblock.On(this, &CameraSwipeController::UnBlock);
    _subscribed = true;
}

void CameraSwipeController::OnDisable() {
    Unsubscribe();
}

void CameraSwipeController::OnDestroy() {
    Unsubscribe();
}

void CameraSwipeController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    // The touch signals are reached only while a current engine exists; the blocker is a member of
    // this object, so its handlers come off either way.
    if (Platform::Engine::HasCurrent()) {
        auto& touches = Platform::TouchGestures::current();
        touches.onFingerDown.Remove(_downId);
        touches.onFingerUpdate.Remove(_updateId);
        touches.onFingerUp.Remove(_upId);
    }
    blocker.onBlock.Off(this, &CameraSwipeController::Block);
    blocker.onUnblock.Off(this, &CameraSwipeController::UnBlock);
}

float CameraSwipeController::Clamp(float delta) const {
    // The range may be configured in either order, but std::clamp needs lo <= hi. With (3, -2), a
    // delta of 5 gives 3.
    const float lo = std::min(_moveRange.x, _moveRange.y);
    const float hi = std::max(_moveRange.x, _moveRange.y);
    return std::clamp(delta, lo, hi);
}

void CameraSwipeController::FingerDown(Platform::Finger& finger) {
    if (blocker.isBlocked()) return;
    _finger = Platform::Ref<Platform::Finger>(&finger);
    _currentSwipeDelta = 0.f;
}

// Lifting any finger ends the tracking, whichever one started it.
void CameraSwipeController::FingerUp(Platform::Finger& /*finger*/) {
    _finger = nullptr;
    _currentSwipeDelta = 0.f;
}

void CameraSwipeController::HandleFinger(Platform::Finger& finger) {
    // Any finger's movement counts while one is tracked.
    if (!_finger) return;
    const float dy = finger.scaledDelta().y;
    // A NaN would stick in the offset, since std::clamp passes it through.
    if (std::isnan(std::fabs(dy))) return;
    // Sums travel in both directions since the finger went down. With a threshold of 10, moves of
    // 6 and -6 reach 12, and only the second one shifts the offset.
    _currentSwipeDelta += std::fabs(dy);
    if (_currentSwipeDelta < _swipeMinDelta) return;
    _currentDelta = Clamp(_currentDelta + dy * _sensitivity);
}

void CameraSwipeController::Update() {
    if (blocker.isBlocked()) return;
    const glm::vec3 target = _initialPosition + glm::vec3(1.f, 0.f, 0.f) * _currentDelta;
    transform().position(Platform::Math::SmoothDamp(transform().position(), target, _currentVelocity,
                                                    _smoothTime, _speed, Platform::Time::deltaTime()));
}

void CameraSwipeController::Block() {
    _finger = nullptr;
    _currentSwipeDelta = 0.f;
    _currentDelta = 0.f;
    // Offset and velocity are cleared so that Update, once unblocked, does not carry on with the
    // old swipe.
    _currentVelocity = glm::vec3(0.f);
    _blockTween.Kill();
    _blockTween = Platform::Tweening::Tweens::Move(transform(), _initialPosition, _smoothTime * 3.f)
                      .SetLink(sceneObject());
}

void CameraSwipeController::UnBlock() {
    // If the tween was still under way, Update eases the camera the rest of the way, as the offset
    // is 0.
    _blockTween.Kill();
}

}  // namespace GameCore::Game::Scripts::Misc

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Input/TouchGestures.h"
#include "Platform/Tweening/Tween.h"

namespace GameCore::Game::Scripts::Misc {

// Vertical swipes slide the level camera along the world X axis within `_moveRange`. While any
// sender holds `blocker` the camera stays still and goes back to its rest position.
class CameraSwipeController : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CameraSwipeController, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    CameraSwipeController() { frameCalls(Platform::FrameCalls::Update); }

    // Configured.
    glm::vec2 _moveRange{0.f};
    float _sensitivity = 0.01f;
    float _smoothTime = 0.3f;
    float _speed = 10.f;
    float _swipeMinDelta = 0.f;

    Marvek::Core::Utilities::Blocker blocker;

    float currentDelta() const { return _currentDelta; }
    const glm::vec3& initialPosition() const { return _initialPosition; }
    bool tracking() const { return static_cast<bool>(_finger); }

    // Limits an offset to [min, max] of the two range components.
    float Clamp(float delta) const;
    void HandleFinger(Platform::Finger& finger);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FingerDown(Platform::Finger& finger);
    void FingerUp(Platform::Finger& finger);
    void Block();
    void UnBlock();
    void Unsubscribe();

    glm::vec3 _initialPosition{0.f};
    glm::vec3 _currentVelocity{0.f};
    float _currentDelta = 0.f;
    Platform::Ref<Platform::Finger> _finger;
    float _currentSwipeDelta = 0.f;
    Platform::Tweening::Tween _blockTween;
    int _downId = 0;
    int _updateId = 0;
    int _upId = 0;
    bool _subscribed = false;
};

}  // namespace GameCore::Game::Scripts::Misc

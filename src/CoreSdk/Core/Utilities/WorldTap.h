#pragma once

#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Rendering/Camera.h"

namespace CoreSdk::Core::Utilities {

// The frame's tap on the level world, found once per frame for all world buttons: the first touch
// lifted this frame (or, without touches, a primary mouse press), not over any UI element when the
// frame's input was processed, and the object whose collider the main camera's ray through it
// meets first within kRayLength.
class WorldTap final : public Platform::FrameSystem {
public:
    static constexpr Platform::FramePhase kPhase = Platform::FramePhase::Update;
    static constexpr float kRayLength = 100.f;

    static WorldTap& current() { return Platform::Engine::Current().System<WorldTap>(); }

    // Worked out on the first question of a frame.
    void Tick() override {}

    // The object this frame's tap hit; null without a tap, over UI or on nothing. Inline: every
    // world button asks in every frame, and the answer is worked out once.
    Platform::SceneObject* target() {
        const long frame = Platform::Time::frameCount();
        if (frame != _frame) Refresh(frame);
        return _target.get();
    }

private:
    void Refresh(long frame);
    Platform::SceneObject* Find();
    Platform::Camera* camera();

    long _frame = -1;
    Platform::Ref<Platform::SceneObject> _target;
    Platform::Ref<Platform::Camera> _camera;  // the main camera when first needed, until it goes
};

}  // namespace CoreSdk::Core::Utilities

#pragma once

#include <vector>

#include "CoreSdk/Idle/Scripts/Input/MovementHandler.h"

namespace Marvek::Idle {

// Reads its input every frame while active and turns it into start, move and stop events: input
// whose L1 norm is below `_sensitivity` counts as none. Holds are per sender; the handler works
// again once every sender has released it. Disabling it mid-move announces no stop; the first
// frame after re-enabling with no input does.
class InputHandler : public MovementHandler {
    PLATFORM_OBJECT(InputHandler, MovementHandler)

    InputHandler() { frameCalls(Platform::FrameCalls::Update); }

    float _sensitivity = 0.1f;
    bool _maximizeMoveVector = false;

    bool isMoving() const { return _isMoving; }
    bool IsEnabled() const override { return _enabledHandle; }
    void DisableHandle(const Platform::Object& sender) override;
    void EnableHandle(const Platform::Object& sender) override;

    void EnableMaximization() { _maximizeMoveVector = true; }
    void DisableMaximization() { _maximizeMoveVector = false; }

    // x and z scaled so the larger becomes ±1 and the smaller keeps its ratio to it; a component
    // within the dead zone reads 0; y becomes 0.
    glm::vec3 MaximizeVector(const glm::vec3& v) const;
    float CalculateAxisInput(float axis, float otherAxis) const;

protected:
    void Update() override;
    virtual void OnEnableHandle() {}
    virtual void OnDisableHandle() {}

private:
    std::vector<Platform::Ref<const Platform::Object>> _blockers;
    bool _enabledHandle = true;
    bool _isMoving = false;
};

}  // namespace Marvek::Idle

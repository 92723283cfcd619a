/*
 * Compares each frame's input with the remembered moving state, so start and stop are dispatched
 * once per change while OnMove repeats every moving frame. DisableHandle and EnableHandle keep the
 * list of senders that decides whether Update runs at all.
 */
#include "CoreSdk/Idle/Scripts/Input/InputHandler.h"

#include <algorithm>
#include <cmath>

namespace Marvek::Idle {

void InputHandler::Update() {
    if (!_enabledHandle) return;
    glm::vec3 v = GetInput();
    if (std::abs(v.x) + std::abs(v.y) + std::abs(v.z) < _sensitivity) {
        if (_isMoving) {
            _isMoving = false;
            OnStopMove.Dispatch();
        }
        return;
    }
    if (!_isMoving) {
        _isMoving = true;
        OnStartMove.Dispatch();
    }
    if (_maximizeMoveVector) v = MaximizeVector(v);
    OnMove.Dispatch(v);
}

float InputHandler::CalculateAxisInput(float axis, float otherAxis) const {
    const float a = std::abs(axis);
    const float o = std::abs(otherAxis);
    if (a <= _sensitivity) return 0.f;
    // The larger axis becomes a full ±1 and the other is divided by it: (0.5, 0.25) turns into (1,
    // 0.5).
    if (a >= o) return axis < 0.f ? -1.f : 1.f;
    return axis / o;
}

glm::vec3 InputHandler::MaximizeVector(const glm::vec3& v) const {
    return {CalculateAxisInput(v.x, v.z), 0.f, CalculateAxisInput(v.z, v.x)};
}

void InputHandler::DisableHandle(const Platform::Object& sender) {
    const auto id = sender.instanceId();
    // A sender is listed once, so one EnableHandle releases it however often it disabled the
    // handler.
    if (std::none_of(_blockers.begin(), _blockers.end(), [id](const auto& r) { return r.id() == id; })) {
        _blockers.emplace_back(&sender);
    }
    onBlockHandle.Dispatch();
    _enabledHandle = false;
    OnDisableHandle();
}

void InputHandler::EnableHandle(const Platform::Object& sender) {
    const auto id = sender.instanceId();
    std::erase_if(_blockers, [id](const auto& r) { return r.id() == id; });
    if (!_blockers.empty()) return;
    _enabledHandle = true;
    OnEnableHandle();
}

}  // namespace Marvek::Idle

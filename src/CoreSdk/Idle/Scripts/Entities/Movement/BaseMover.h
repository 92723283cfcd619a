#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/IEntitiesMover.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/IMoveEntity.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/MoveModel.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Routines/Routine.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

// Walks entities in straight lines: one frame-stepped routine per move eases the speed up,
// steps the transform toward the destination (never past it) and turns its heading toward the
// walking direction. Its own speed's modifiers scale every entity; its blocker is the level's
// logical pause.
class BaseMover : public Platform::Component, public IEntitiesMover, public Core::Pause::IPaused {
    PLATFORM_OBJECT(BaseMover, Platform::Component, IEntitiesMover, Core::Pause::IPaused)

    static constexpr float kSpeedSmoothTime = 0.35f;
    static constexpr float kYawSmoothTime = 0.25f;
    static constexpr float kZeroDirection = 1e-5f;

    BaseMover();
    ~BaseMover() override;

    ModifiedValue<float>& speed() override { return _speed; }
    Marvek::Core::Utilities::Blocker& moveBlocker() override { return _moveBlocker; }
    // Stops the entity's running move (onStop, onEnd) before the new one exists.
    std::shared_ptr<MoveModel> Move(IMoveEntity& entity, const glm::vec3& destination,
                                    ReachCallback onReach) override;
    void Recycle(std::shared_ptr<MoveModel> model) override;

    bool paused() const override { return _paused; }
    void paused(bool value) override { _paused = value; }
    void Pause() override;
    void Unpause() override;

    const std::vector<std::shared_ptr<MoveModel>>& currentModels() const { return _currentModels; }

    // The engine's critically damped smoothing, without a rate limit; a step that would pass
    // the target lands on it and zeroes the velocity.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

    // SmoothDamp's factors for one smooth time and time step, kept while the step stays (a fixed
    // frame rate: always), so that a walker's two smoothings cost no division per frame.
    class Damping {
    public:
        explicit Damping(float smoothTime) : _omega(2.f / smoothTime) {}
        float Step(float current, float target, float& velocity, float deltaTime);

    private:
        float _omega;
        float _deltaTime = -1.f;
        float _e = 0.f;
    };
    // The yaw in [0, 360) of the rotation that looks along direction; 0 for a zero direction.
    static float LookYaw(const glm::vec3& direction);
    // target - current wrapped into (-180, 180].
    static float WrapDifference(float difference);

protected:
    // Makes the warm walks.
    void Awake() override;
    void OnDestroy() override;

private:
    // One walk's heading: the angle conversions of a step are skipped while their inputs are
    // the bits of the step before (a walker heading straight on, most of the time), so the
    // results stay exactly those of converting every step.
    class HeadingMemo {
    public:
        float Yaw(const glm::quat& rotation);
        float LookYaw(const glm::vec3& direction);
        float WrapDifference(float difference);
        void Turn(Platform::Transform& target, float yaw);

    private:
        glm::quat _readRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 _lookDirection{0.f};
        glm::quat _turnParentRotation{1.f, 0.f, 0.f, 0.f};
        glm::quat _turnLocal{1.f, 0.f, 0.f, 0.f};
        Platform::ObjectId _turnParent{};
        float _readYaw = 0.f;
        float _lookYaw = 0.f;
        float _turnYaw = 0.f;
        float _wrapIn = 0.f;
        float _wrapOut = 0.f;
        bool _wrapped = false;
        bool _read = false;
        bool _looked = false;
        bool _turned = false;
    };

    class MoveSteps;
    void RemoveModel(const MoveModel& model);
    std::shared_ptr<MoveModel> TakeSpare(IMoveEntity& entity, const glm::vec3& destination,
                                         const glm::vec3& start);

    // Handed back models kept for reuse: a walk starting costs no model, signals or routine state.
    // The few last are tried (one still held, by its last routine or a caller, waits its turn); the
    // list is bounded, the oldest dropped first.
    static constexpr std::size_t kSpareModels = 32;
    static constexpr std::size_t kSpareTries = 4;
    // Walks made at the level's start, with their routine's state and steps, for the first walks
    // of pooled characters when no handed back one is free. They take their identity when used.
    static constexpr std::size_t kWarmModels = 16;

    std::vector<std::shared_ptr<MoveModel>> _currentModels;
    std::vector<std::shared_ptr<MoveModel>> _spareModels;
    std::vector<std::shared_ptr<MoveModel>> _warmModels;
    ModifiedValue<float> _speed{0.f};
    Marvek::Core::Utilities::Blocker _moveBlocker;
    bool _paused = false;
};

namespace detail {
// The step of SmoothDamp after its factors; inline: two calls per walker per frame.
inline float SmoothDampStep(float current, float target, float& velocity, float omega, float e,
                            float deltaTime) {
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target > current && out > target) || (target <= current && out <= target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

inline float SmoothDampFactor(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace detail

inline float BaseMover::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                   float deltaTime) {
    const float omega = 2.f / smoothTime;
    return detail::SmoothDampStep(current, target, velocity, omega,
                                  detail::SmoothDampFactor(omega, deltaTime), deltaTime);
}

inline float BaseMover::Damping::Step(float current, float target, float& velocity, float deltaTime) {
    // Compared by value: a step of -0 or NaN recomputes, which costs time, never a result.
    if (!(deltaTime == _deltaTime)) {
        _e = detail::SmoothDampFactor(_omega, deltaTime);
        _deltaTime = deltaTime;
    }
    return detail::SmoothDampStep(current, target, velocity, _omega, _e, deltaTime);
}

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement

#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"
#include "Platform/Routines/Routine.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

struct IMoveEntity;

// One move of one entity, from BaseMover::Move until it arrives, is stopped or its mover goes.
// After End every signal has lost its subscribers, so late dispatches reach nobody.
// On cache-line boundaries: a step reads its first two lines.
class alignas(64) MoveModel : public Platform::Object {
    PLATFORM_OBJECT(MoveModel, Platform::Object)

    // The end's subscribers of a walk: its mover and its walker.
    static constexpr std::size_t kEndSubscriptions = 2;

    MoveModel(IMoveEntity& entity, const glm::vec3& destination, const glm::vec3& startPosition);
    // A spare made ahead of its first walk: ended, without identity until Restart, the list of
    // its end signal made for its mover's and its walker's subscriptions.
    explicit MoveModel(Platform::Object::Unnamed);

    IMoveEntity* entity() const { return _entity.get(); }
    // The tracked position: moved by every step, not by other writes to the transform.
    const glm::vec3& currentPosition() const { return _currentPosition; }
    const glm::vec3& destination() const { return _destination; }
    void destination(const glm::vec3& value) { _destination = value; }
    bool ended() const { return _ended; }
    bool reached() const { return _reached; }
    const Platform::RoutineHandle& routine() const { return _routine; }
    void routine(Platform::RoutineHandle handle) { _routine = std::move(handle); }
    Platform::RoutineHandle ReleaseRoutine() { return std::move(_routine); }

    // onStop, then End.
    void Stop();
    // Stops the routine, drops the subscribers of onStop, onReachDestination and onMoveDelta,
    // dispatches onEnd and drops its subscribers. Safe to call twice.
    void End();
    void Reach();
    void Move(const glm::vec3& delta);
    // Ends silently: no signal.
    void Dispose();
    // Makes an ended model that nothing else refers to a new move, as if just made (a new
    // identity, signals never dispatched), so that its owner can reuse it; false when it is not
    // free. Its routine handle stays, for the next routine to reuse.
    bool Restart(IMoveEntity& entity, const glm::vec3& destination, const glm::vec3& startPosition);

private:
    void StopRoutine();

    // A step reads these and the move-delta signal (its list and count), in a row.
    glm::vec3 _currentPosition{0.f};
    glm::vec3 _destination{0.f};
    bool _ended = false;
    bool _reached = false;

public:
    Marvek::Core::Signals::TheSignal<glm::vec3> onMoveDelta;
    Marvek::Core::Signals::TheSignal<> onStop;
    Marvek::Core::Signals::TheSignal<> onReachDestination;
    Marvek::Core::Signals::TheSignal<> onEnd;

private:
    Platform::Ref<IMoveEntity> _entity;
    Platform::RoutineHandle _routine;
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement

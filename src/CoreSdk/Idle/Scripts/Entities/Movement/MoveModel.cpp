/*
 * Tracks one walk's position and end state and tells its subscribers. Reach and Stop each dispatch
 * their own signal first, then share End; Restart takes only a model that End, Dispose or the
 * spare constructor left ended.
 */
#include "CoreSdk/Idle/Scripts/Entities/Movement/MoveModel.h"

#include "CoreSdk/Idle/Scripts/Entities/Movement/IMoveEntity.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

MoveModel::MoveModel(IMoveEntity& entity, const glm::vec3& destination, const glm::vec3& startPosition)
    : _currentPosition(startPosition), _destination(destination), _entity(&entity) {}

MoveModel::MoveModel(Platform::Object::Unnamed unnamed) : Platform::Object(unnamed), _ended(true) {
    onEnd.Reserve(kEndSubscriptions);
}

void MoveModel::StopRoutine() {
    if (!_routine.IsRunning()) return;
    // Without a current engine there is no scheduler to ask, so the handle is left as it is.
    if (Platform::Engine::HasCurrent())
        Platform::Engine::Current().System<Platform::RoutineScheduler>().Stop(_routine);
}

void MoveModel::Stop() {
    onStop.Dispatch();
    End();
}

void MoveModel::End() {
    StopRoutine();
    // Set before onEnd goes out, so its subscribers already read ended() as true.
    _ended = true;
    onStop.OffAll();
    onReachDestination.OffAll();
    onMoveDelta.OffAll();
    onEnd.Dispatch();
    onEnd.OffAll();
}

void MoveModel::Reach() {
    _reached = true;
    onReachDestination.Dispatch();
    End();
}

void MoveModel::Move(const glm::vec3& delta) {
    // Added before the dispatch: from x = 1, a delta of 0.5 lets listeners read 1.5.
    _currentPosition += delta;
    onMoveDelta.Dispatch(delta);
}

bool MoveModel::Restart(IMoveEntity& entity, const glm::vec3& destination, const glm::vec3& startPosition) {
    // Renew comes last, so a model still walking is refused before its identity is touched.
    if (!_ended || _routine.IsRunning() || !Renew()) return false;
    _entity = Platform::Ref<IMoveEntity>(&entity);
    _currentPosition = startPosition;
    _destination = destination;
    _ended = false;
    _reached = false;
    onMoveDelta.dispatchCount(0);
    onStop.dispatchCount(0);
    onReachDestination.dispatchCount(0);
    onEnd.dispatchCount(0);
    return true;
}

void MoveModel::Dispose() {
    StopRoutine();
    _ended = true;
    onStop.OffAll();
    onReachDestination.OffAll();
    onMoveDelta.OffAll();
    onEnd.OffAll();
}

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement

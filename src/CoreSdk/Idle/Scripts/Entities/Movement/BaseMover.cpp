#include "CoreSdk/Idle/Scripts/Entities/Movement/BaseMover.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Math.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

BaseMover::BaseMover() {
    _spareModels.reserve(kSpareModels);
    _currentModels.reserve(kSpareModels);
}

BaseMover::~BaseMover() = default;

float BaseMover::LookYaw(const glm::vec3& direction) {
    // Off the vertical, the yaw of the look rotation is the heading on the ground: read directly
    // instead of building the rotation and taking its angles apart (every mover, every frame).
    const float ground = direction.x * direction.x + direction.z * direction.z;
    // Written as a negation so that a zero or NaN direction also takes the fallback.
    if (!(ground > 1e-6f * glm::dot(direction, direction)))
        return Platform::Math::EulerAngles(Platform::Math::LookRotation(direction)).y;
    // Zero is +Z and 90 is +X; (-1, 0, 0) gives -90, returned as 270.
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    if (yaw >= 0.f) return yaw;
    const float wrapped = yaw + 360.f;
    // A tiny negative yaw plus 360 can round to exactly 360, which would fall outside the range.
    return wrapped < 360.f ? wrapped : 0.f;
}

namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

float BaseMover::HeadingMemo::Yaw(const glm::quat& rotation) {
    if (!_read || !SameBits(rotation, _readRotation)) {
        _readRotation = rotation;
        _readYaw = Platform::Math::EulerAngles(rotation).y;
        _read = true;
    }
    return _readYaw;
}

float BaseMover::HeadingMemo::LookYaw(const glm::vec3& direction) {
    if (!_looked || !SameBits(direction, _lookDirection)) {
        _lookDirection = direction;
        _lookYaw = BaseMover::LookYaw(direction);
        _looked = true;
    }
    return _lookYaw;
}

float BaseMover::HeadingMemo::WrapDifference(float difference) {
    if (!_wrapped || !SameBits(difference, _wrapIn)) {
        _wrapIn = difference;
        _wrapOut = BaseMover::WrapDifference(difference);
        _wrapped = true;
    }
    return _wrapOut;
}

void BaseMover::HeadingMemo::Turn(Platform::Transform& target, float yaw) {
    const Platform::Transform* parent = target.parent();
    const Platform::ObjectId parentId = Platform::IdOf(parent);
    const glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // The same yaw written over the placement it made, under the same parent, stores the same
    // local rotation again: skip the conversion and the write.
    if (_turned && SameBits(yaw, _turnYaw) && parentId == _turnParent &&
        SameBits(parentRotation, _turnParentRotation) && SameBits(target.localRotation(), _turnLocal))
        return;
    target.rotation(Platform::Math::Euler(0.f, yaw, 0.f));
    _turned = true;
    _turnYaw = yaw;
    _turnParent = parentId;
    _turnParentRotation = parentRotation;
    _turnLocal = target.localRotation();
}

float BaseMover::WrapDifference(float difference) {
    float d = Platform::Math::Repeat(difference, 360.f);
    // Picks the shorter turn: from 350 to 10 the difference is -340, repeated to 20; a difference
    // of 190 becomes -170.
    if (d > 180.f) d -= 360.f;
    return d;
}

// One move's routine as plain steps: the first frame (that of Move) does nothing; then every
// frame the arrival test, the blocked wait or one step. A scheduler routine owned by the mover,
// so it never steps once the mover is gone. On cache-line boundaries: a step reads exactly its
// first four lines.
class alignas(64) BaseMover::MoveSteps final : public Platform::RoutineSteps {
public:
    MoveSteps(BaseMover& mover, std::shared_ptr<MoveModel> model, ReachCallback onReach)
        : _mover(mover), _entity(model->entity()), _model(std::move(model)), _onReach(std::move(onReach)) {}

    bool Step() override;
    void Prefetch() const override;
    void PrefetchNear() const override;
    bool Keep() override;

private:
    // In the order a step reads them, the reach callback (read once) last, after the fourth
    // line. What Prefetch reads lies in the first two, which the scheduler fetched before.
    Platform::Ref<BaseMover> _mover;
    Platform::Ref<IMoveEntity> _entity;  // the model's, which never changes: read without the model
    std::shared_ptr<MoveModel> _model;
    // The transform the last step walked: only a hint of what the next one reads.
    Platform::Ref<Platform::Transform> _walked;
    float _reachSquared = 0.f;
    float _speedVelocity = 0.f;
    float _yawVelocity = 0.f;
    bool _begun = false;
    Damping _speedDamping{kSpeedSmoothTime};
    Damping _yawDamping{kYawSmoothTime};
    HeadingMemo _heading;
    ReachCallback _onReach;
};

std::shared_ptr<MoveModel> BaseMover::Move(IMoveEntity& entity, const glm::vec3& destination,
                                           ReachCallback onReach) {
    auto running = std::find_if(
        _currentModels.begin(), _currentModels.end(),
        [&](const std::shared_ptr<MoveModel>& m) { return m->entity() == &entity && !m->ended(); });
    if (running != _currentModels.end()) {
        std::shared_ptr<MoveModel> old = *running;  // Stop's onEnd removes it from the list
        old->Stop();
        RemoveModel(*old);
    }

    Platform::Transform* target = entity.moveTarget();
    const glm::vec3 start = target ? target->position() : glm::vec3(0.f);
    std::shared_ptr<MoveModel> model = TakeSpare(entity, destination, start);
    if (!model) model = std::make_shared<MoveModel>(entity, destination, start);
    _currentModels.push_back(model);
    MoveModel* raw = model.get();
    model->onEnd.Once(
        Marvek::Core::Signals::SignalHandler<>::Tied(*this, [this, raw] { RemoveModel(*raw); }));
    // A reused model's last routine hands back its state and steps.
    Platform::RoutineHandle ended = model->ReleaseRoutine();
    std::unique_ptr<Platform::RoutineSteps> steps = Platform::RoutineScheduler::TakeKeptSteps(ended);
    if (auto* kept = dynamic_cast<MoveSteps*>(steps.get())) {
        *kept = MoveSteps(*this, model, std::move(onReach));
    } else {
        steps = std::make_unique<MoveSteps>(*this, model, std::move(onReach));
    }
    model->routine(Platform::Engine::Current().System<Platform::RoutineScheduler>().StartSteps(
        std::move(steps), *this, std::move(ended)));
    return model;
}

std::shared_ptr<MoveModel> BaseMover::TakeSpare(IMoveEntity& entity, const glm::vec3& destination,
                                                const glm::vec3& start) {
    const std::size_t tries = std::min(kSpareTries, _spareModels.size());
    for (std::size_t i = 0; i < tries; ++i) {
        const std::size_t at = _spareModels.size() - 1 - i;
        std::shared_ptr<MoveModel>& spare = _spareModels[at];
        if (spare.use_count() != 1 || !spare->Restart(entity, destination, start)) continue;
        std::shared_ptr<MoveModel> model = std::move(spare);
        _spareModels.erase(_spareModels.begin() + static_cast<std::ptrdiff_t>(at));
        return model;
    }
    while (!_warmModels.empty()) {
        std::shared_ptr<MoveModel> model = std::move(_warmModels.back());
        _warmModels.pop_back();
        if (model.use_count() == 1 && model->Restart(entity, destination, start)) return model;
    }
    return nullptr;
}

void BaseMover::Recycle(std::shared_ptr<MoveModel> model) {
    if (!model || !model->ended() || _spareModels.capacity() == 0) return;
    if (_spareModels.size() >= kSpareModels) _spareModels.erase(_spareModels.begin());
    _spareModels.push_back(std::move(model));
}

void BaseMover::RemoveModel(const MoveModel& model) {
    auto it = std::find_if(_currentModels.begin(), _currentModels.end(),
                           [&](const std::shared_ptr<MoveModel>& m) { return m.get() == &model; });
    if (it != _currentModels.end()) _currentModels.erase(it);
}

bool BaseMover::MoveSteps::Step() {
    BaseMover* mover = _mover.get();
    MoveModel& model = *_model;
    IMoveEntity* entity = _entity.get();
    if (!mover || !entity) return false;
    if (!_begun) {
        const float reach = entity->movementConfig().reachDistance;
        _reachSquared = reach * reach;
        _begun = true;
    }
    if (model.ended()) return false;
    const glm::vec3 toDestination = model.destination() - model.currentPosition();
    const float distanceSquared = glm::dot(toDestination, toDestination);
    if (distanceSquared <= _reachSquared) {
        if (_onReach) _onReach();
        model.Reach();
        return false;
    }
    if (entity->blocker().isBlocked() || mover->_moveBlocker.isBlocked() || model.reached()) {
        _speedVelocity = 0.f;
        _yawVelocity = 0.f;
        return true;
    }

    const float dt = Platform::Time::deltaTime();
    const EntityMovementConfig config = entity->movementConfig();
    const float speed = _speedDamping.Step(entity->actualSpeed(), config.speed, _speedVelocity, dt);
    entity->actualSpeed(speed);

    const float distance = std::sqrt(distanceSquared);
    const glm::vec3 direction = distance > kZeroDirection ? toDestination / distance : glm::vec3(0.f);
    const float scaled = mover->_speed.Calculate(speed);
    // Never past the destination: a reach radius smaller than half a step would otherwise
    // leave the entity swinging around it for ever.
    const float step = std::min(scaled * dt, distance);
    const glm::vec3 delta = direction * step;
    model.Move(delta);
    if (model.ended()) return false;  // a delta listener stopped the move

    if (Platform::Transform* target = entity->moveTarget()) {
        if (_walked.get() != target) _walked = target;
        // The rotation does not depend on the position: read before the write, so that the
        // step composes the placement once.
        const glm::quat rotation = target->rotation();
        target->position(target->position() + delta);
        const float current = _heading.Yaw(rotation);
        const float difference = _heading.WrapDifference(_heading.LookYaw(direction) - current);
        const float yaw = _yawDamping.Step(current, current + difference, _yawVelocity, dt);
        _heading.Turn(*target, yaw);
    }
    return true;
}

bool BaseMover::MoveSteps::Keep() {
    // The model holds the ended routine's state, which holds these steps: no reference back.
    _model.reset();
    _onReach = nullptr;
    _mover.Reset();
    _entity.Reset();
    _walked.Reset();
    return true;
}

void BaseMover::MoveSteps::Prefetch() const {
    // The scheduler fetched the first two lines of these steps.
    const char* self = reinterpret_cast<const char*>(this);
    __builtin_prefetch(self + 128);
    __builtin_prefetch(self + 192);
    // The model's two first lines: its position, destination, state and move-delta signal.
    const char* model = reinterpret_cast<const char*>(_model.get());
    __builtin_prefetch(model);
    __builtin_prefetch(model + 64);
    __builtin_prefetch(_entity.token().get());
    __builtin_prefetch(_entity.raw());
    __builtin_prefetch(_walked.token().get());
    // Its placement, and the first line, which holds its object's address.
    Platform::PrefetchBytes(_walked.raw(), 0, 1);
    Platform::Transform::PrefetchPlacement(_walked.raw());
}

void BaseMover::MoveSteps::PrefetchNear() const {
    // Only through live handles: what they point at is read.
    if (const IMoveEntity* entity = _entity.get()) entity->PrefetchMove();
    if (const Platform::Transform* walked = _walked.get()) {
        const Platform::SceneObject& object = walked->sceneObject();
        __builtin_prefetch(&object);
        __builtin_prefetch(reinterpret_cast<const char*>(&object) + 64);
    }
}

void BaseMover::Pause() {
    _moveBlocker.Add(*this);
}

void BaseMover::Unpause() {
    _moveBlocker.Remove(*this);
}

void BaseMover::Awake() {
    _warmModels.reserve(kWarmModels);
    while (_warmModels.size() < kWarmModels) {
        auto model = std::make_shared<MoveModel>(Platform::Object::Unnamed{});
        auto steps = std::make_unique<MoveSteps>(*this, model, nullptr);
        steps->Keep();
        model->routine(Platform::RoutineScheduler::Kept(std::move(steps)));
        _warmModels.push_back(std::move(model));
    }
}

void BaseMover::OnDestroy() {
    auto models = std::move(_currentModels);
    _currentModels.clear();
    for (auto& m : models) m->Dispose();
    _spareModels.clear();
    _spareModels.shrink_to_fit();  // nothing is handed back to a destroyed mover
    _warmModels.clear();
}

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement

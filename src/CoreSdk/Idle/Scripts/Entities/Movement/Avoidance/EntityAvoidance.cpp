/*
 * Ties one walker to the avoidance module through a shared AvoidModel. Activation creates the
 * model, subscribes to its onUpdate and registers it; each signal then compares isAvoiding with
 * what was last applied and adds or removes the speed modifier on a change. Deactivation
 * unregisters, unsubscribes and takes the modifier off.
 */
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/EntityAvoidance.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidanceModule.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance {

EntityAvoidance::EntityAvoidance() {
    frameCalls(Platform::FrameCalls::None);
}

AvoidanceModule* EntityAvoidance::avoidance() const {
    return Core::Modules::Get<AvoidanceModule>();
}

IMoveEntity* EntityAvoidance::entity() {
    // Looked up again on later calls for as long as the reference is empty.
    if (!_entity) _entity = Platform::Ref<IMoveEntity>(sceneObject().GetComponent<IMoveEntity>());
    return _entity.get();
}

void EntityAvoidance::OnActivate() {
    IMoveEntity* walker = entity();
    // A second activation keeps the existing model, so the walker is not registered twice.
    if (!walker || _model) return;
    _model = std::make_shared<AvoidModel>(*walker, _angle, _range);
    _model->onUpdate.On(this, &EntityAvoidance::OnUpdate);
    if (AvoidanceModule* module = avoidance()) module->Add(_model);
}

void EntityAvoidance::OnDeactivate() {
    if (_model) {
        // Must come before the reset, because the module finds the entry by the model's address.
        if (AvoidanceModule* module = avoidance()) module->Remove(*_model);
        _model->onUpdate.Off(this, &EntityAvoidance::OnUpdate);
        _model.reset();
    }
    // A pooled walker must not come back slowed by company it had in its last life.
    DropModifier();
}

void EntityAvoidance::OnUpdate() {
    ApplyAvoiding();
}

void EntityAvoidance::ApplyAvoiding() {
    if (!_model) return;
    const bool avoiding = _model->isAvoiding;
    if (_applied == avoiding) return;
    IMoveEntity* walker = entity();
    if (!walker) return;
    // Set only once a walker is found; otherwise the change is tried again on the next update.
    _applied = avoiding;
    if (avoiding) {
        // Copied from _speedModifier on first use and then reused, so later edits to that field do
        // not reach it.
        if (!_modifier) _modifier = std::make_shared<FloatModifier>(_speedModifier);
        walker->speed().AddModifier(*this, _modifier, kModifierId, true);
    } else {
        walker->speed().RemoveModifier(*this);
    }
}

void EntityAvoidance::DropModifier() {
    if (!_applied) return;
    _applied = false;
    if (IMoveEntity* walker = entity()) walker->speed().RemoveModifier(*this);
}

void EntityAvoidance::ApplyStop() {
    if (!_model) return;
    IMoveEntity* walker = entity();
    if (!walker) return;
    const bool stop = _model->isAvoiding && _model->closestDistance >= _stopDistance * _stopDistance;
    if (stop == _stopped) return;
    _stopped = stop;
    if (stop) {
        walker->blocker().Add(*this);
    } else {
        walker->blocker().Remove(*this);
    }
}

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance

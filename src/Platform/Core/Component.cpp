/*
 * Takes a component through activation, switching and destruction, running its hooks under the
 * engine's guard so that an exception is reported instead of reaching the caller. The delivery
 * flags make Awake run once, pair each OnDisable with an earlier OnEnable, and queue Start only
 * after OnEnable. Destruction and Start wait in the engine's queues, while routines go to the
 * scheduler.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace Platform {

Component::~Component() {
    HierarchyVersion::BumpStructure();
    // The frame loop reads listed components by raw address, so their places must be emptied
    // before this memory is released.
    if (_listed != FrameCalls::None) Engine::ForgetFrameCalls(*this);
    // Never started: the frame lists need no room for it any more.
    if (!_started && _frameCalls != FrameCalls::None && Engine::HasCurrent())
        Engine::Current().DeclareFrameCalls(_frameCalls, FrameCalls::None);
}

Transform& Component::transform() const {
    return _object->transform();
}

bool Component::isActiveAndEnabled() const {
    return !_destroyed && _enabled && _object->activeInHierarchy();
}

void Component::enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    HierarchyVersion::Bump();
    // A visit that finds the component disabled puts its place to sleep; without this mark its
    // frame calls would not resume.
    if (value && _listed != FrameCalls::None && Engine::HasCurrent()) Engine::Current().WakeFrameCalls(*this);
    if (_destroyed || !_awoken || !_object->activeInHierarchy()) return;
    auto& engine = Engine::Current();
    if (value && !_enableDelivered) {
        // Set before the hook runs, so that an OnEnable that disables its own component still gets
        // the matching OnDisable.
        _enableDelivered = true;
        engine.RunGuarded("OnEnable", [this] { OnEnable(); });
        QueueStart();
    } else if (!value && _enableDelivered) {
        _enableDelivered = false;
        engine.RunGuarded("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Destroy() {
    if (_destroyQueued || _destroyed) return;
    if (_object && _object->_transform == this) return;  // a transform goes only with its object
    _destroyQueued = true;
    Engine::Current().QueueDestroy(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current().System<RoutineScheduler>().StartOn(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Engine::Current().System<RoutineScheduler>().StopOn(*this, handle);
}

void Component::StopAllCoroutines() {
    Engine::Current().System<RoutineScheduler>().StopAllOn(*this);
}

void Component::DeliverActivate() {
    if (_destroyed) return;
    auto& engine = Engine::Current();
    // Awake may destroy this component, so the reference is checked before any member is read
    // again.
    Ref<Component> self(this);
    if (!_awoken) {
        _awoken = true;
        engine.RunGuarded("Awake", [this] { Awake(); });
    }
    if (!self || _destroyed || !_object->activeInHierarchy()) return;
    if (_enabled && !_enableDelivered) {
        _enableDelivered = true;
        engine.RunGuarded("OnEnable", [this] { OnEnable(); });
        QueueStart();
    }
}

void Component::DeliverDeactivate() {
    if (_destroyed) return;
    // Raised even when no OnDisable is due, because routines of a disabled component run on until
    // its object is switched off.
    ++_activationEpoch;
    if (_enableDelivered) {
        _enableDelivered = false;
        Engine::Current().RunGuarded("OnDisable", [this] { OnDisable(); });
    }
}

void Component::frameCalls(FrameCalls calls) {
    if (!_started && Engine::HasCurrent()) Engine::Current().DeclareFrameCalls(_frameCalls, calls);
    // Stored before the listing below, which works out the missing lists from this field.
    _frameCalls = calls;
    // Before Start the engine reads the declaration when it starts this component.
    if (!_started || _destroyed) return;
    if (Has(calls, _listed)) Engine::Current().WakeFrameCalls(*this);
    // With only Update listed, declaring Update and Late wakes the first and appends to the late
    // list.
    if (Has(calls, ~_listed)) Engine::Current().ListFrameCalls(*this);
}

void Component::QueueStart() {
    if (_started || _startQueued) return;
    // The engine clears this mark when the component's turn comes; one switched off by then is
    // skipped and queued again by its next OnEnable.
    _startQueued = true;
    Engine::Current().QueueStart(*this);
}

}  // namespace Platform

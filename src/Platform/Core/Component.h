#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "Platform/Core/ComponentCast.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

namespace Platform {

class SceneObject;
class Transform;
class Engine;
class Routine;  // Platform/Routines/Routine.h
class RoutineHandle;

// The per-frame calls a component receives. A class declares them in its constructor with
// frameCalls(); one that declares nothing is never visited per frame. Start and the activation
// hooks are not frame calls: every component gets them.
enum class FrameCalls : std::uint8_t { None = 0, Fixed = 1u << 0, Update = 1u << 1, Late = 1u << 2 };
constexpr FrameCalls operator|(FrameCalls a, FrameCalls b) {
    return static_cast<FrameCalls>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr FrameCalls operator&(FrameCalls a, FrameCalls b) {
    return static_cast<FrameCalls>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr FrameCalls operator~(FrameCalls a) {
    return static_cast<FrameCalls>(~static_cast<std::uint8_t>(a) & 0x7u);
}
// Whether `set` holds any of the calls in `calls`.
constexpr bool Has(FrameCalls set, FrameCalls calls) {
    return (set & calls) != FrameCalls::None;
}

// A part of a scene object. The engine drives its lifecycle; see docs/ARCHITECTURE.md for the
// exact order. Every hook is a no-op by default.
class Component : public Object {
    PLATFORM_OBJECT(Component, Object)

    Component() = default;
    ~Component() override;

    // The owning object; valid for as long as this component is alive.
    SceneObject& sceneObject() const { return *_object; }
    Transform& transform() const;

    // Behaviours can be switched off without switching off their object.
    bool enabled() const { return _enabled; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    // Deferred to the end of the frame.
    void Destroy();

    // Raised every time the owning object is switched off: routines started before a switch-off
    // compare it to know they must stop.
    unsigned activationEpoch() const { return _activationEpoch; }
    bool started() const { return _started; }
    FrameCalls frameCalls() const { return _frameCalls; }

    // Per-object routines (RoutineScheduler::StartOn): the first step runs now; they stop when
    // this object is switched off or this component destroyed, not when it is only disabled,
    // and do not come back on re-activation. StopCoroutine ignores routines of others.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Lookups on the owning object (see SceneObject).
    template <class T>
    T* GetComponent() const;
    // The number of this component's dynamic type for lookups by type (see ComponentCast).
    std::uint32_t typeSlot() const {
        if (_typeSlot == kNoTypeSlot) _typeSlot = ComponentCast::SlotOf(typeid(*this));
        return _typeSlot;
    }

protected:
    // Declares which of FixedUpdate, Update and LateUpdate this class needs (none by default).
    // Meant for the constructor; a change after Start takes effect from the next visit.
    void frameCalls(FrameCalls calls);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    void DeliverActivate();
    void DeliverDeactivate();
    void QueueStart();

    static constexpr std::uint32_t kNoTypeSlot = ~std::uint32_t{0};

    SceneObject* _object = nullptr;  // the owner: outlives its components
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _destroyed = false;
    FrameCalls _frameCalls = FrameCalls::None;
    FrameCalls _listed = FrameCalls::None;  // the engine's frame lists this component is in
    unsigned _activationEpoch = 0;
    mutable std::uint32_t _typeSlot = kNoTypeSlot;
    std::uint32_t _frameSlots[3] = {};  // the places in the fixed, update and late lists
};

}  // namespace Platform

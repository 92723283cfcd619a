/*
 * Turns each shortcut into closures that read and write one property, and has the manager create
 * the tween that drives them. The closures hold a transform through a weak Ref and look it up at
 * every call, so they may outlive it: reads then give a neutral value and writes do nothing.
 * Tweens on a transform are returned with it as their target, while those on a caller's own getter
 * and setter come back without one. The closures first run when the manager steps the tween, not
 * inside the creating call.
 */
#include "Platform/Tweening/Tweens.h"

#include <cstring>

#include "Platform/Tweening/DelayedCall.h"

namespace Platform::Tweening {

namespace {

// A tween of one property of a transform (or rect transform), held by a weak handle: once the
// transform is gone the accessors do nothing and the tween is killed on its next update.
template <TweenValue T, class Tr>
Tweener<T> OnProperty(Tr& t, T (*get)(const Tr&), void (*set)(Tr&, const T&), const T& end, float duration) {
    Ref<Tr> ref(t);
    auto tween = Tweens::To<T>(
        [ref, get]() -> T {
            Tr* p = ref.get();
            return p ? get(*p) : T{};
        },
        [ref, set](const T& v) {
            if (Tr* p = ref.get()) set(*p, v);
        },
        end, duration);
    tween.SetTarget(t);
    return tween;
}

// For the motion tweens, which take getter and setter straight in Create. The accessor given to
// VecSetter must write the property read here, in the same space.
template <class Tr, class Fn>
Getter<glm::vec3> VecGetter(Tr& t, Fn fn) {
    return [ref = Ref<Tr>(t), fn]() -> glm::vec3 {
        Tr* p = ref.get();
        return p ? fn(*p) : glm::vec3(0.f);
    };
}

template <class Tr, class Fn>
Setter<glm::vec3> VecSetter(Tr& t, Fn fn) {
    return [ref = Ref<Tr>(t), fn](const glm::vec3& v) {
        if (Tr* p = ref.get()) fn(*p, v);
    };
}

Getter<glm::quat> RotationGetter(Transform& t, bool local) {
    return [ref = Ref<Transform>(t), local]() -> glm::quat {
        Transform* p = ref.get();
        // The identity, w first. A value-initialised quaternion would be all zeros, which is no
        // rotation.
        if (!p) return {1.f, 0.f, 0.f, 0.f};
        return local ? p->localRotation() : p->rotation();
    };
}

Setter<glm::quat> RotationSetter(Transform& t, bool local) {
    return [ref = Ref<Transform>(t), local](const glm::quat& q) {
        if (Transform* p = ref.get()) local ? p->localRotation(q) : p->rotation(q);
    };
}

// A rotation offset in Euler degrees applied on top of the local rotation found at the start.
struct RotationOffset {
    Getter<glm::vec3> get;
    Setter<glm::vec3> set;
};

// The tween drives a vec3 that starts at zero, and the two closures share a start quaternion to
// turn it into a rotation. Reading has a side effect: it stores the present local rotation as the
// base. So the getter has to run before the setter, and a further read would rebase the offset.
// From 90 degrees about y, an offset of (0, 10, 0) writes 100 degrees about y.
RotationOffset LocalRotationOffset(Transform& t) {
    auto start = std::make_shared<glm::quat>(1.f, 0.f, 0.f, 0.f);
    Ref<Transform> ref(t);
    return {[ref, start]() {
                if (Transform* p = ref.get()) *start = p->localRotation();
                return glm::vec3(0.f);
            },
            [ref, start](const glm::vec3& degrees) {
                // With the start as the left factor the offset turns about the object's own axes;
                // the other order would use the parent's. Steps do not accumulate, as each one
                // begins from the stored start.
                if (Transform* p = ref.get()) p->localRotation(*start * Math::Euler(degrees));
            }};
}

// Wraps the cores that are handed out as a plain Tween and gives them the target that OnProperty
// sets for value tweens.
template <class Core>
Tween Targeted(std::shared_ptr<Core> core, Transform& t) {
    Tween tween(std::move(core));
    tween.SetTarget(t);
    return tween;
}

// axis must be 0, 1 or 2, as it indexes the vec3 directly.
Tweener<float> MoveAxis(Transform& t, int axis, bool local, float to, float duration) {
    Ref<Transform> ref(t);
    auto tween = Tweens::To<float>(
        [ref, axis, local]() {
            Transform* p = ref.get();
            if (!p) return 0.f;
            return (local ? p->localPosition() : p->position())[axis];
        },
        [ref, axis, local](const float& v) {
            Transform* p = ref.get();
            if (!p) return;
            // The whole position is read again at each step and one component replaced, so tweens
            // on different axes of one transform can run together. With the position at (1, 2, 3),
            // axis 1 and v 5, this writes (1, 5, 3).
            glm::vec3 pos = local ? p->localPosition() : p->position();
            pos[axis] = v;
            local ? p->localPosition(pos) : p->position(pos);
        },
        to, duration);
    tween.SetTarget(t);
    return tween;
}

}  // namespace

Tweener<float> Tweens::FadeColor(Getter<glm::vec4> color, Setter<glm::vec4> setColor, float alpha,
                                 float duration) {
    // Shared because both closures need it: one for the starting alpha, the other to refresh the
    // remaining channels.
    auto get = std::make_shared<Getter<glm::vec4>>(std::move(color));
    return To<float>([get] { return *get ? (*get)().a : 0.f; },
                     [get, set = std::move(setColor)](const float& a) {
                         // Without a getter the other three channels are unknown, so nothing is
                         // written even when there is a setter.
                         if (!*get || !set) return;
                         glm::vec4 c = (*get)();
                         c.a = a;
                         set(c);
                     },
                     alpha, duration);
}

Tween Tweens::DelayedCall(float seconds, Callback callback, bool unscaled) {
    auto core = Manager().Create<detail::DelayedCallCore>(seconds, std::move(callback));
    // Has to follow Create, because registering the core sets the manager's default ease and would
    // overwrite an earlier value. It also has to come before core is moved into the handle.
    core->ease.ease = Ease::Linear;
    Tween tween(std::move(core));
    tween.SetUnscaled(unscaled);
    return tween;
}

// The qualified name is needed because inside the class Sequence alone means this function.
// Register makes the ease linear.
Tweening::Sequence Tweens::Sequence() {
    return Tweening::Sequence(Manager().Create<detail::SequenceCore>());
}

Tweener<glm::vec3> Tweens::Move(Transform& t, const glm::vec3& to, float duration) {
    // The template arguments are spelled out because a captureless lambda converts to OnProperty's
    // function pointers only when nothing has to be deduced from it.
    return OnProperty<glm::vec3, Transform>(
        t, [](const Transform& x) { return x.position(); },
        [](Transform& x, const glm::vec3& v) { x.position(v); }, to, duration);
}

Tweener<float> Tweens::MoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, 0, false, to, duration);
}
Tweener<float> Tweens::MoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, 1, false, to, duration);
}
Tweener<float> Tweens::MoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, 2, false, to, duration);
}

Tweener<glm::vec3> Tweens::LocalMove(Transform& t, const glm::vec3& to, float duration) {
    return OnProperty<glm::vec3, Transform>(
        t, [](const Transform& x) { return x.localPosition(); },
        [](Transform& x, const glm::vec3& v) { x.localPosition(v); }, to, duration);
}

Tweener<float> Tweens::LocalMoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, 0, true, to, duration);
}
Tweener<float> Tweens::LocalMoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, 1, true, to, duration);
}
Tweener<float> Tweens::LocalMoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, 2, true, to, duration);
}

Tweener<glm::vec3> Tweens::Scale(Transform& t, const glm::vec3& to, float duration) {
    return OnProperty<glm::vec3, Transform>(
        t, [](const Transform& x) { return x.localScale(); },
        [](Transform& x, const glm::vec3& v) { x.localScale(v); }, to, duration);
}

Tweener<glm::vec3> Tweens::Scale(Transform& t, float uniform, float duration) {
    // All three axes get the same end whatever the start: (1, 2, 3) tweened to a uniform 2 ends at
    // (2, 2, 2).
    return Scale(t, glm::vec3(uniform), duration);
}

Tween Tweens::Rotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    // The angles are not turned into a quaternion here, since the add modes turn by the angles
    // themselves: 360 degrees as a quaternion would be no turn at all.
    return Targeted(Manager().Create<detail::RotationTween>(RotationGetter(t, false),
                                                            RotationSetter(t, false), euler, mode, duration),
                    t);
}

Tween Tweens::LocalRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    return Targeted(Manager().Create<detail::RotationTween>(RotationGetter(t, true), RotationSetter(t, true),
                                                            euler, mode, duration),
                    t);
}

Tweener<glm::quat> Tweens::RotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    auto tween = To<glm::quat>(RotationGetter(t, false), RotationSetter(t, false), to, duration);
    tween.SetTarget(t);
    return tween;
}

Tweener<glm::quat> Tweens::LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    auto tween = To<glm::quat>(RotationGetter(t, true), RotationSetter(t, true), to, duration);
    tween.SetTarget(t);
    return tween;
}

Tweener<glm::quat> Tweens::LookAt(Transform& t, const glm::vec3& point, float duration, AxisConstraint axis,
                                  const glm::vec3& up) {
    // The final rotation depends on where the object is when the tween starts, so the identity
    // only fills the argument and endAtStart supplies the end. Setting it after Create is in time,
    // as a new tween is not stepped inside the creating call.
    auto core = Manager().Create<detail::ValueTween<glm::quat>>(
        RotationGetter(t, false), RotationSetter(t, false), glm::quat(1.f, 0.f, 0.f, 0.f), duration);
    // The usual up (bit for bit) is left out of the closure, which then fits the callable's
    // inline room.
    const glm::vec3 usualUp(0.f, 1.f, 0.f);
    // Both branches compute the same rotation, so an up of (-0.f, 1, 0), equal by value but not by
    // bits, merely takes the larger closure.
    if (std::memcmp(&up, &usualUp, sizeof up) == 0) {
        core->endAtStart = [ref = Ref<Transform>(t), point, axis](const glm::quat& start) {
            Transform* p = ref.get();
            return p ? detail::LookRotationTowards(start, p->position(), point, axis,
                                                   glm::vec3(0.f, 1.f, 0.f))
                     : start;
        };
    } else {
        core->endAtStart = [ref = Ref<Transform>(t), point, axis, up](const glm::quat& start) {
            Transform* p = ref.get();
            return p ? detail::LookRotationTowards(start, p->position(), point, axis, up) : start;
        };
    }
    Tweener<glm::quat> tween(std::move(core));
    tween.SetTarget(t);
    return tween;
}

Tween Tweens::Jump(Transform& t, const glm::vec3& to, float power, int jumps, float duration) {
    return Targeted(Manager().Create<detail::JumpTween>(
                        VecGetter(t, [](Transform& x) { return x.position(); }),
                        VecSetter(t, [](Transform& x, const glm::vec3& v) { x.position(v); }), to, power,
                        jumps, duration),
                    t);
}

Tween Tweens::LocalJump(Transform& t, const glm::vec3& to, float power, int jumps, float duration) {
    return Targeted(Manager().Create<detail::JumpTween>(
                        VecGetter(t, [](Transform& x) { return x.localPosition(); }),
                        VecSetter(t, [](Transform& x, const glm::vec3& v) { x.localPosition(v); }), to, power,
                        jumps, duration),
                    t);
}

// Works on the local position, so the motion of a parent carries on underneath; writing world
// positions would override it.
Tween Tweens::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
    return Targeted(Manager().Create<detail::PunchTween>(
                        VecGetter(t, [](Transform& x) { return x.localPosition(); }),
                        VecSetter(t, [](Transform& x, const glm::vec3& v) { x.localPosition(v); }), punch,
                        duration, vibrato, elasticity),
                    t);
}

Tween Tweens::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                         float elasticity) {
    return Targeted(Manager().Create<detail::PunchTween>(
                        VecGetter(t, [](Transform& x) { return x.localScale(); }),
                        VecSetter(t, [](Transform& x, const glm::vec3& v) { x.localScale(v); }), punch,
                        duration, vibrato, elasticity),
                    t);
}

Tween Tweens::PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
    // Each call has its own start quaternion. Two rotation punches or shakes on one transform do
    // not add up: each writes its own start with its own offset, and the last one stepped wins.
    RotationOffset r = LocalRotationOffset(t);
    return Targeted(Manager().Create<detail::PunchTween>(std::move(r.get), std::move(r.set), punch, duration,
                                                         vibrato, elasticity),
                    t);
}

Tween Tweens::Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, const glm::vec3& punch,
                    float duration, int vibrato, float elasticity) {
    // No target is set, so KillByTarget finds this tween only after the caller gives it one. What
    // the closures capture has to stay valid for as long as the tween may step.
    return Tween(Manager().Create<detail::PunchTween>(std::move(getter), std::move(setter), punch, duration,
                                                      vibrato, elasticity));
}

// A shake draws its numbers from the seed given in Register, so runs repeat when tweens are
// created in the same order under the same seed. Duration comes before strength here, while
// punches take the vector first.
Tween Tweens::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    return Targeted(Manager().Create<detail::ShakeTween>(
                        VecGetter(t, [](Transform& x) { return x.localPosition(); }),
                        VecSetter(t, [](Transform& x, const glm::vec3& v) { x.localPosition(v); }), duration,
                        strength, vibrato, randomness, fadeOut),
                    t);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    RotationOffset r = LocalRotationOffset(t);
    return Targeted(Manager().Create<detail::ShakeTween>(std::move(r.get), std::move(r.set), duration,
                                                         strength, vibrato, randomness, fadeOut),
                    t);
}

Tween Tweens::ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool fadeOut) {
    return Targeted(Manager().Create<detail::ShakeTween>(
                        VecGetter(t, [](Transform& x) { return x.localScale(); }),
                        VecSetter(t, [](Transform& x, const glm::vec3& v) { x.localScale(v); }), duration,
                        strength, vibrato, randomness, fadeOut),
                    t);
}

// As with Punch, the target and the lifetime of what the closures capture are left to the caller.
Tween Tweens::Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                    const glm::vec3& strength, int vibrato, float randomness, bool fadeOut) {
    return Tween(Manager().Create<detail::ShakeTween>(std::move(getter), std::move(setter), duration,
                                                      strength, vibrato, randomness, fadeOut));
}

// With the rect transform gone, the getter from OnProperty reads (0, 0).
Tweener<glm::vec2> Tweens::AnchorPos(RectTransform& t, const glm::vec2& to, float duration) {
    return OnProperty<glm::vec2, RectTransform>(
        t, [](const RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, const glm::vec2& v) { x.anchoredPosition(v); }, to, duration);
}

Tweener<glm::vec2> Tweens::SizeDelta(RectTransform& t, const glm::vec2& to, float duration) {
    return OnProperty<glm::vec2, RectTransform>(
        t, [](const RectTransform& x) { return x.sizeDelta(); },
        [](RectTransform& x, const glm::vec2& v) { x.sizeDelta(v); }, to, duration);
}

}  // namespace Platform::Tweening

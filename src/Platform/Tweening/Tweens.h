#pragma once

#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Tweening/MotionTweens.h"
#include "Platform/Tweening/Sequence.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/Tweening/TweenManager.h"

namespace Platform::Tweening {

// Entry points of the tweening library, on the current engine's TweenManager. Every tween
// starts on the next update of the manager (never inside the call that creates it), with the
// default ease (see defaultEase), on scaled time, playing once. Shortcuts on a transform or
// rect transform take it as their target: they are killed once it is destroyed.
class Tweens {
public:
    static TweenManager& Manager() { return Engine::Current().System<TweenManager>(); }

    // ---- values through a getter and a setter (float, int, vec2, vec3, vec4 colours, quat);
    // the value type is that of `end` (write 1.f, not 1, for a float).
    template <TweenValue T>
    static Tweener<T> To(Getter<std::type_identity_t<T>> getter, Setter<std::type_identity_t<T>> setter,
                         const T& end, float duration) {
        return Tweener<T>(
            Manager().Create<detail::ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }
    // A value that exists only in the tween: runs from `from` to `to` and hands each step to
    // `onValue` (kept as it is inside the tween's setter: a closure holding a Ref costs no heap).
    template <TweenValue T, class F>
    requires(std::is_invocable_v<std::decay_t<F>&, const std::type_identity_t<T>&>) static Tweener<T> Virtual(
        const T& from, const std::type_identity_t<T>& to, float duration, F&& onValue);
    // Alpha and colours through accessors (the UI components add their own shortcuts on top).
    static Tweener<float> Fade(Getter<float> alpha, Setter<float> setAlpha, float to, float duration) {
        return To<float>(std::move(alpha), std::move(setAlpha), to, duration);
    }
    static Tweener<glm::vec4> Color(Getter<glm::vec4> color, Setter<glm::vec4> setColor, const glm::vec4& to,
                                    float duration) {
        return To<glm::vec4>(std::move(color), std::move(setColor), to, duration);
    }
    // Only the alpha of a colour; the other channels are read afresh at every step.
    static Tweener<float> FadeColor(Getter<glm::vec4> color, Setter<glm::vec4> setColor, float alpha,
                                    float duration);

    // ---- delayed calls and sequences
    // Runs `callback` after `seconds` (with an empty callback: a placeholder of that length).
    static Tween DelayedCall(float seconds, Callback callback, bool unscaled = false);
    static Tweening::Sequence Sequence();

    // ---- transforms
    static Tweener<glm::vec3> Move(Transform& t, const glm::vec3& to, float duration);
    static Tweener<float> MoveX(Transform& t, float to, float duration);
    static Tweener<float> MoveY(Transform& t, float to, float duration);
    static Tweener<float> MoveZ(Transform& t, float to, float duration);
    static Tweener<glm::vec3> LocalMove(Transform& t, const glm::vec3& to, float duration);
    static Tweener<float> LocalMoveX(Transform& t, float to, float duration);
    static Tweener<float> LocalMoveY(Transform& t, float to, float duration);
    static Tweener<float> LocalMoveZ(Transform& t, float to, float duration);
    static Tweener<glm::vec3> Scale(Transform& t, const glm::vec3& to, float duration);
    static Tweener<glm::vec3> Scale(Transform& t, float uniform, float duration);
    // Euler angles in degrees; the add modes turn by them from the present rotation.
    static Tween Rotate(Transform& t, const glm::vec3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const glm::vec3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tweener<glm::quat> RotateQuaternion(Transform& t, const glm::quat& to, float duration);
    static Tweener<glm::quat> LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration);
    // Turns (world rotation) to face a world point, as seen from where the object is when the
    // tween starts.
    static Tweener<glm::quat> LookAt(Transform& t, const glm::vec3& point, float duration,
                                     AxisConstraint axis = AxisConstraint::None,
                                     const glm::vec3& up = glm::vec3(0.f, 1.f, 0.f));
    // Moves (world / local position) to `to` in `jumps` hops of height `power`.
    static Tween Jump(Transform& t, const glm::vec3& to, float power, int jumps, float duration);
    static Tween LocalJump(Transform& t, const glm::vec3& to, float power, int jumps, float duration);

    // ---- punches and shakes (all end exactly at the start value)
    static Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    static Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
    // Punch in Euler degrees about the object's own axes.
    static Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    static Tween Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, const glm::vec3& punch,
                       float duration, int vibrato = 10, float elasticity = 1.f);
    static Tween ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true) {
        return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
    }
    static Tween ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90.f, bool fadeOut = true);
    static Tween Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                       const glm::vec3& strength, int vibrato = 10, float randomness = 90.f,
                       bool fadeOut = true);

    // ---- rect transforms
    static Tweener<glm::vec2> AnchorPos(RectTransform& t, const glm::vec2& to, float duration);
    static Tweener<glm::vec2> SizeDelta(RectTransform& t, const glm::vec2& to, float duration);

    // ---- control (root tweens; members go with their sequence); each answers a count
    static int Kill(const TweenId& id, bool complete = false) { return Manager().Kill(id, complete); }
    static int KillByTarget(const Object& target, bool complete = false) {
        return Manager().KillByTarget(target.instanceId(), complete);
    }
    static int KillByTarget(ObjectId target, bool complete = false) {
        return Manager().KillByTarget(target, complete);
    }
    static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
    static int Complete(const TweenId& id) { return Manager().Complete(id); }
    static int Pause(const TweenId& id) { return Manager().Pause(id); }
    static int Play(const TweenId& id) { return Manager().Play(id); }
    // Whether any tween with this id is active (running, delayed or paused).
    static bool IsActive(const TweenId& id) { return Manager().IsActive(id); }
    static int activeCount() { return Manager().activeCount(); }

    // ---- settings
    static Ease defaultEase() { return Manager().defaultEase(); }
    static void defaultEase(Ease ease) { Manager().defaultEase(ease); }
    static void SetCapacity(int tweeners, int sequences) { Manager().SetCapacity(tweeners, sequences); }
};

template <TweenValue T, class F>
requires(std::is_invocable_v<std::decay_t<F>&, const std::type_identity_t<T>&>) Tweener<T> Tweens::Virtual(
    const T& from, const std::type_identity_t<T>& to, float duration, F&& onValue) {
    auto value = MakePooled<T>(CurrentBlocks(), from);
    return To<T>([value] { return *value; },
                 [value, cb = std::decay_t<F>(std::forward<F>(onValue))](const T& v) mutable {
                     *value = v;
                     if constexpr (std::is_constructible_v<bool, std::decay_t<F>&>) {
                         if (!static_cast<bool>(cb)) return;  // an empty function or a null pointer
                     }
                     cb(v);
                 },
                 to, duration);
}

}  // namespace Platform::Tweening

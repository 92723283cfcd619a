#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"

namespace Marvek::Core::Utilities {

// Ready-made tweens. Every tween here runs on scaled time and reaches its objects through weak
// handles: once an object it writes to is gone it writes nothing and is killed.
class TweenShortcuts {
public:
    TweenShortcuts() = delete;

    using Ease = Platform::Tweening::Ease;

    // The group's alpha to 1 (FadeIn) or 0 (FadeOut), linked to the group's object.
    static Platform::Tweening::Tweener<float> FadeIn(Platform::CanvasGroup& group, float duration);
    static Platform::Tweening::Tweener<float> FadeOut(Platform::CanvasGroup& group, float duration);

    // Puts the tween on scaled time, gives it the id and links it to the object.
    template <class Handle>
    static Handle ConfigureWithId(Handle tween, const Platform::Tweening::TweenId& id,
                                  Platform::SceneObject& object) {
        tween.SetUnscaled(false).SetId(id).SetLink(object);
        return tween;
    }

    // Moves the target (world space) from where it is now towards the destination's present
    // position + offset, so that a moving destination is followed. A destination that is destroyed
    // leaves the end where it was last seen.
    static Platform::Tweening::Tweener<float> RelativeMove(Platform::Transform& target,
                                                           Platform::Transform& destination,
                                                           const glm::vec3& offset, float duration);
    // Out to the local position + jump over half the duration and back over the other half.
    static Platform::Tweening::Sequence Jump(Platform::Transform& target, const glm::vec3& jump,
                                             float duration);
    // A local move by the kick (out-back) together with a uniform scale to `scale`.
    static Platform::Tweening::Sequence MoveUpWithZoomIn(Platform::Transform& target,
                                                         const glm::vec3& positionKick, float scale,
                                                         float duration);
    // A local move to `localPosition` (in-quad) together with a uniform scale to `scale`
    // (in-back). The ease argument is not used.
    static Platform::Tweening::Sequence MoveWithZoomOut(Platform::Transform& target,
                                                        const glm::vec3& localPosition, float scale,
                                                        float duration, Ease ease);
    // MoveUpWithZoomIn, then MoveWithZoomOut back to the local position found now.
    static Platform::Tweening::Sequence JumpUpWithScale(Platform::Transform& target,
                                                        const glm::vec3& positionKick, float kickScale,
                                                        float inDuration, float outDuration, float endScale,
                                                        Ease ease);
    // Counts from start to end, writing each value into the label and handing it to `callback`.
    static Platform::Tweening::Tweener<int> DoCounter(Platform::Label& label, int start, int end,
                                                      float duration, std::function<void(int)> callback = {});
    // For `duration` seconds, turns the local rotation every frame by speed × frame time degrees
    // about each of the target's own axes.
    static Platform::Tweening::Tweener<float> DoSmoothRotate(Platform::Transform& target, float speed,
                                                             float duration);
    // Starts world moves of y and z to the destination over the move duration, and answers a
    // sequence that moves x out by the jump power over the jump duration and then to the
    // destination's x over the rest of the move duration (none when the jump is the longer).
    static Platform::Tweening::Sequence JumpX(Platform::Transform& target, const glm::vec3& destination,
                                              float jumpPower, float moveDuration, float jumpDuration,
                                              Ease moveEase);
};

}  // namespace Marvek::Core::Utilities

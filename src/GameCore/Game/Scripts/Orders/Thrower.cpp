/*
 * Plays a throw as one tween sequence and hands back a model that reports its end.
 */
#include "GameCore/Game/Scripts/Orders/Thrower.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Orders {

namespace Tw = Platform::Tweening;

std::shared_ptr<Marvek::Core::Models::CompleteModel> Thrower::Throw(Platform::Transform& target,
                                                                    const glm::vec3& position) {
    auto done = std::make_shared<Marvek::Core::Models::CompleteModel>();
    Platform::Ref<Platform::Transform> thrown(&target);
    // The joined tweens start together, so the longest sets the length: with the defaults, growing
    // and turning end at 0.25 s and the jump at 0.5 s.
    Tw::Tweens::Sequence()
        .Append(Tw::Tweens::Scale(target, _throwScale, _scaleDuration))
        .Join(Tw::Tweens::LookAt(target, position, _scaleDuration, Tw::AxisConstraint::None))
        .Join(Tw::Tweens::Jump(target, position, _yOffset, 1, _throwDuration))
        .OnComplete([done, thrown] {
            // Listeners run while the object is still active and may destroy it, so the reference
            // is checked afterwards.
            done->Complete();
            if (Platform::Transform* t = thrown.get()) t->sceneObject().SetActive(false);
        })
        .SetLink(target.sceneObject());
    return done;
}

}  // namespace GameCore::Game::Scripts::Orders

/*
 * Resolves the animator either from the hand-assigned reference or by a cached search below a
 * chosen root.
 */
#include "CoreSdk/Core/Animations/AnimatorLinker.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Animations {

Platform::Transform* AnimatorLinker::parent() const {
    return _getFromChild ? _parent.get() : &transform();
}

Platform::Animator* AnimatorLinker::animator() {
    if (_assignManualy) return _animator.get();
    // An empty result is not remembered as final, so each call searches again until an animator
    // appears.
    if (!_animatorCash) {
        if (Platform::Transform* root = parent()) {
            _animatorCash = Platform::Ref<Platform::Animator>(
                root->sceneObject().GetComponentInChildren<Platform::Animator>());
        }
    }
    return _animatorCash.get();
}

}  // namespace Marvek::Core::Animations

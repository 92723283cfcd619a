#pragma once

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Core::Animations {

// Finds the animator that animation components of a character drive.
class AnimatorLinker : public Platform::Component {
    PLATFORM_OBJECT(AnimatorLinker, Platform::Component)

    bool _assignManualy = false;
    bool _getFromChild = false;
    Platform::Ref<Platform::Transform> _parent;
    Platform::Ref<Platform::Animator> _animator;

    // `_animator` when assigned by hand; else the first animator under `parent()`, looked up
    // once and again only when that one is gone.
    Platform::Animator* animator();
    // `_parent` with `_getFromChild`, else its own transform.
    Platform::Transform* parent() const;

private:
    Platform::Ref<Platform::Animator> _animatorCash;
};

// Declared for linker lookups.
class AnimatorLinkerProvider : public Platform::Component {
    PLATFORM_OBJECT(AnimatorLinkerProvider, Platform::Component)
    virtual AnimatorLinker* linker() = 0;
};
struct IAnimatorLinkerUser {
    PLATFORM_INTERFACE(IAnimatorLinkerUser)
    virtual AnimatorLinker* linker() = 0;
};

}  // namespace Marvek::Core::Animations

#pragma once

#include "CoreSdk/Core/Animations/AnimatorLinker.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Animations {

// Follows a bone of a humanoid rig (world position and rotation), after every frame.
class BoneLinker : public Platform::Component {
    PLATFORM_OBJECT(BoneLinker, Platform::Component)

    BoneLinker() { frameCalls(Platform::FrameCalls::Late); }

    bool _manual = false;
    Platform::Ref<Platform::Transform> _bone;
    Platform::Ref<AnimatorLinker> _animatorLinker;
    Platform::HumanBone _boneToLink = Platform::HumanBone::Hips;

    // `_bone` when set by hand, else the animator's transform for `_boneToLink`, looked up once.
    Platform::Transform* bone();

protected:
    void LateUpdate() override;

private:
    bool _boneLooked = false;
};

// Follows only the position of a bone.
class BoneLinkerWithoutRotation : public Platform::Component {
    PLATFORM_OBJECT(BoneLinkerWithoutRotation, Platform::Component)

    BoneLinkerWithoutRotation() { frameCalls(Platform::FrameCalls::Late); }

    Platform::Ref<AnimatorLinker> _animatorLinker;
    Platform::HumanBone _boneToLink = Platform::HumanBone::Hips;

    Platform::Transform* bone() const;

protected:
    void LateUpdate() override;
};

}  // namespace Marvek::Core::Animations

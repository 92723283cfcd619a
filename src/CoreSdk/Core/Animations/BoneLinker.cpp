/*
 * Copies a rig bone's world placement onto the component's own transform in LateUpdate, reaching
 * the bone through linker and animator, and leaves the transform alone while no bone is found.
 */
#include "CoreSdk/Core/Animations/BoneLinker.h"

namespace Marvek::Core::Animations {

namespace {
Platform::Transform* BoneOf(const Platform::Ref<AnimatorLinker>& linker, Platform::HumanBone bone) {
    AnimatorLinker* l = linker.get();
    Platform::Animator* animator = l ? l->animator() : nullptr;
    return animator ? animator->GetBoneTransform(bone) : nullptr;
}
}  // namespace

Platform::Transform* BoneLinker::bone() {
    if (!_manual && !_boneLooked) {
        // Set before the search, so one that finds no bone is not retried.
        _boneLooked = true;
        _bone = Platform::Ref<Platform::Transform>(BoneOf(_animatorLinker, _boneToLink));
    }
    return _bone.get();
}

void BoneLinker::LateUpdate() {
    if (Platform::Transform* b = bone()) {
        transform().position(b->position());
        transform().rotation(b->rotation());
    }
}

Platform::Transform* BoneLinkerWithoutRotation::bone() const {
    // Resolved anew on each call, so a bone that appears later is still picked up.
    return BoneOf(_animatorLinker, _boneToLink);
}

void BoneLinkerWithoutRotation::LateUpdate() {
    if (Platform::Transform* b = bone()) transform().position(b->position());
}

}  // namespace Marvek::Core::Animations

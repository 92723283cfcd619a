/*
 * Draws appliers at random from a pool that shrinks as it is used, and switches their bool on and
 * later off. The linker overload of Apply holds one pick until a Revert, while the plain Apply
 * only uses up a pool entry.
 */
#include "CoreSdk/Core/Animations/RandomBoolAnimationApplier.h"

#include "Platform/Math/Random.h"

namespace Marvek::Core::Animations {

AnimationApplier* RandomBoolAnimationApplier::Pick() {
    std::erase_if(_animationsPool, [](const Platform::Ref<AnimationApplier>& a) { return !a; });
    // The refill waits until the pool is used up, so with A and B one round may end on B and the
    // next begin with B.
    if (_animationsPool.empty()) {
        for (const auto& a : _animations) {
            if (a) _animationsPool.push_back(a);
        }
    }
    if (_animationsPool.empty()) return nullptr;
    const int i = Platform::Math::Random::Range(0, static_cast<int>(_animationsPool.size()));
    AnimationApplier* pick = _animationsPool[static_cast<std::size_t>(i)].get();
    _animationsPool.erase(_animationsPool.begin() + i);
    return pick;
}

void RandomBoolAnimationApplier::Apply(AnimatorLinker* linker) {
    if (_animationApplier) return;
    AnimationApplier* pick = Pick();
    if (!pick) return;
    _animationApplier = Platform::Ref<AnimationApplier>(pick);
    pick->ApplyBool(true, linker);
}

void RandomBoolAnimationApplier::Apply() {
    if (AnimationApplier* pick = Pick()) pick->ApplyBool(true);
}

void RandomBoolAnimationApplier::Revert(AnimatorLinker* linker) {
    AnimationApplier* pick = _animationApplier.get();
    _animationApplier.Reset();
    // The linker is not remembered, so the caller passes the one given to Apply to clear the same
    // animator.
    if (pick) pick->ApplyBool(false, linker);
}

void RandomBoolAnimationApplier::Revert() {
    AnimationApplier* pick = _animationApplier.get();
    _animationApplier.Reset();
    if (pick) pick->ApplyBool(false);
}

}  // namespace Marvek::Core::Animations

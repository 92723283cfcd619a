// The small effects: fade, animator parameter, random variant, sound and trail.
#include "CoreSdk/Core/Fx/Effects/AlphaEffect.h"
#include "CoreSdk/Core/Fx/Effects/AnimationEffect.h"
#include "CoreSdk/Core/Fx/Effects/SelectObjectEffect.h"
#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Fx/Effects/TrailEffect.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Random.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx::Effects {

using Platform::Tweening::Tweens;

// The old fade is killed first, so that two fades do not write the same alpha; this happens even
// when the group is gone and no new fade starts.
void AlphaEffect::FadeTo(float alpha) {
    _fade.Kill();
    Platform::CanvasGroup* group = _group.get();
    if (!group) return;
    // The closures hold this reference and check it on each use, because the group may be
    // destroyed while the fade runs.
    Platform::Ref<Platform::CanvasGroup> g(group);
    _fade = Tweens::Fade([g] { return g ? g->alpha() : 0.f; },
                         [g](const float& a) {
                             if (auto* cg = g.get()) cg->alpha(a);
                         },
                         alpha, _fadeDuration)
                .SetTarget(*group)
                .SetLink(sceneObject());
}

void AnimationEffect::Play() {
    Animations::AnimationApplier* applier = nullptr;
    if (_random) {
        // Only entries that exist and whose object is switched on take part in the draw; with none
        // left, the play does nothing.
        std::vector<Animations::AnimationApplier*> on;
        for (const auto& a : _animations) {
            if (a && a->sceneObject().activeSelf()) on.push_back(a.get());
        }
        if (on.empty()) return;
        applier = on[static_cast<std::size_t>(Platform::Math::Random::Range(0, static_cast<int>(on.size())))];
    } else {
        applier = _animation.get();
    }
    if (!applier) return;
    if (_applyBool) {
        applier->ApplyBool(_applyValue);
    } else {
        applier->Apply();
    }
}

void SelectObjectEffect::Play() {
    // All objects go off before the draw, so the variant of an earlier play does not stay on
    // beside the new one.
    for (const auto& o : _objects) {
        if (o) o->SetActive(false);
    }
    const int count = static_cast<int>(_objects.size());
    // The upper bound is exclusive. With 3 objects and the empty variant the draw is 0 to 3, and 3
    // fails the check below, which leaves all of them off.
    const int index = Platform::Math::Random::Range(0, _includeEmptyVariant ? count + 1 : count);
    if (index < count) {
        if (Platform::SceneObject* o = _objects[static_cast<std::size_t>(index)].get()) o->SetActive(true);
    }
}

Platform::AudioSource* SoundEffect::source() {
    if (!_sourceLooked) {
        // Set before the search, so a missing source is not searched for again; one added later is
        // not picked up.
        _sourceLooked = true;
        _source = Platform::Ref<Platform::AudioSource>(sceneObject().GetComponent<Platform::AudioSource>());
    }
    return _source.get();
}

float SoundEffect::clipLength() {
    Platform::AudioSource* s = source();
    return (s && s->clip()) ? static_cast<float>(s->clip()->length()) : 0.f;
}

void SoundEffect::Play() {
    // Drops a delayed start still pending, so a replay within the delay counts from the latest
    // call.
    _delayTween.Kill();
    if (!_delayed) {
        if (auto* s = source()) s->Play();
        return;
    }
    Platform::Ref<SoundEffect> self(this);
    _delayTween = Tweens::DelayedCall(_delay, [self] {
                      SoundEffect* e = self.get();
                      // The source is fetched when the delay ends, and only if this effect still
                      // exists by then.
                      if (auto* s = e ? e->source() : nullptr) s->Play();
                  }).SetLink(sceneObject());
}

void SoundEffect::Stop() {
    // Without this, a sound stopped during its delay would still start.
    _delayTween.Kill();
    if (auto* s = source()) s->Stop();
}

void TrailEffect::Play() {
    Platform::TrailRenderer* trail = _trail.get();
    if (trail) trail->emitting(true);
    // A replay restarts the countdown: with a delay of 2 s and plays at 0 s and 1.5 s, emission
    // ends at 3.5 s, not at 2 s. The old timer is dropped even if _autoDisable has been switched
    // off since.
    _disableTween.Kill();
    if (!trail || !_autoDisable) return;
    Platform::Ref<Platform::TrailRenderer> t(trail);
    _disableTween = Tweens::DelayedCall(_disableDelay, [t] {
                        if (auto* tr = t.get()) tr->emitting(false);
                    }).SetLink(sceneObject());
}

void TrailEffect::Stop() {
    _disableTween.Kill();
    if (auto* trail = _trail.get()) trail->emitting(false);
}

}  // namespace Marvek::Core::Fx::Effects

// The drop and the throw of objects flying into the level.
#include "GameCore/Game/Scripts/Fx/FallAnimation.h"
#include "GameCore/Game/Scripts/Fx/ThrowAnimation.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::Fx {

using Marvek::Core::Fx::Effects::TweenEffect;
using Platform::Ref;
using Platform::Tweening::Tweens;

std::shared_ptr<TweenEffect> FallAnimation::Fall(Platform::Transform& target, const glm::vec3& position) {
    target.position(position + _spawnOffset);
    target.localScale(glm::vec3(0.f));
    if (auto* s = sound.get()) s->Play();

    auto fall = Tweens::Sequence();
    fall.SetUnscaled(false);
    fall.Append(Tweens::Scale(target, _moveScale, _scaleDuration).SetEase(_scaleEase))
        .Join(Tweens::Move(target, position, _moveDuration).SetEase(_moveEase))
        .Append(Tweens::Scale(target, _landScale, _landDuration).SetEase(_landEase))
        .Append(Tweens::Scale(target, glm::vec3(1.f), _landDuration * 0.5f));
    return std::make_shared<TweenEffect>(fall, target);
}

std::shared_ptr<TweenEffect> ThrowAnimation::Throw(Platform::Transform& target, const glm::vec3& position) {
    auto flight = Tweens::Sequence();
    flight.SetUnscaled(false).SetLink(sceneObject());
    // The thrown object is the sequence's target: once it is destroyed the sequence is killed
    // before it moves again, and every write goes through a weak handle meanwhile.
    flight.SetTarget(target);
    if (auto* s = sound.get()) s->Play();
    flight.Append(Tweens::Scale(target, _throwScale, _scaleDuration))
        .Join(Tweens::LookAt(target, position, _throwDuration))
        .Join(Tweens::Jump(target, position, _yOffset, 1, _throwDuration));
    Ref<Platform::Transform> thrown(target);
    Ref<PopSound> pop = completeSound;
    Ref<CoreSdk::Core::Tools::Haptic::IHapticService> feel = haptic;
    // At the end of the flight, so that it runs only when the flight completes.
    flight.AppendCallback([thrown, pop, feel] {
        if (auto* t = thrown.get()) t->sceneObject().SetActive(false);
        if (auto* p = pop.get()) p->Play();
        if (auto* h = feel.get()) h->LightImpact();
    });
    return std::make_shared<TweenEffect>(flight);
}

}  // namespace Game::Fx

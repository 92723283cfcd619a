/*
 * Plays particle systems at once or after a delay, in place or through the scene's particle
 * player. Play leads to PlayNow, directly or by way of a tween, and PlayNow picks the route. The
 * coloured variant tints the systems under its object and then takes the same path, which starts
 * the system on the object itself.
 */
#include "CoreSdk/Core/Fx/Effects/ParticleEffect.h"

#include <algorithm>

#include "CoreSdk/Core/Fx/Effects/ColoredParticleEffect.h"
#include "CoreSdk/Core/Fx/ParticlePlayer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx::Effects {

using Platform::Tweening::Tweens;

Platform::ParticleSystem* ParticleEffect::particle() {
    if (!_particleLooked) {
        _particleLooked = true;
        _particle =
            Platform::Ref<Platform::ParticleSystem>(sceneObject().GetComponent<Platform::ParticleSystem>());
    }
    return _particle.get();
}

float ParticleEffect::duration() {
    Platform::ParticleSystem* p = particle();
    return p ? p->main().duration : 0.f;
}

void ParticleEffect::Play() {
    _delayTween.Kill();
    if (!_delayed) {
        PlayNow();
        return;
    }
    _delayTween = Tweens::DelayedCall(_delay, Platform::WeakCall(*this, &ParticleEffect::PlayNow))
                      .SetLink(sceneObject());
}

void ParticleEffect::PlayNow() {
    Platform::ParticleSystem* p = particle();
    if (!p) return;
    if (_playByPlayer) {
        // Without a particle player in the scene the burst plays where it is.
        if (auto* player = CoreSdk::Core::Modules::Modules::Get<ParticlePlayer>()) {
            // Taken once, while the system still sits under its usual parent. On a replay it may
            // be detached, and a fresh snapshot would then record the wrong place to return to.
            if (!_snapshot) _snapshot.emplace(p->transform());
            player->Play(*p, p->transform().position(), *_snapshot);
            return;
        }
    }
    p->Play();
}

void ParticleEffect::Stop() {
    _delayTween.Kill();
    if (auto* p = particle()) p->Stop();
}

const std::vector<Platform::Ref<Platform::ParticleSystem>>& ColoredParticleEffect::particles() {
    if (!_particlesCollected) {
        // The list is not refreshed, so systems added or switched on after the first call are left
        // out.
        _particlesCollected = true;
        for (auto* p : sceneObject().GetComponentsInChildren<Platform::ParticleSystem>())
            _particles.emplace_back(p);
    }
    return _particles;
}

void ColoredParticleEffect::Play(const glm::vec4& color) {
    for (const auto& p : particles()) {
        // The tint stays on the systems, so a later Play without a colour keeps it.
        if (p) p->main().startColor = color;
    }
    Play();
}

float ColoredParticleEffect::duration() {
    // Durations of 1, 2.5 and 2 s give 2.5; with no system left the result is 0.
    float longest = 0.f;
    for (const auto& p : particles()) {
        if (p) longest = std::max(longest, p->main().duration);
    }
    return longest;
}

}  // namespace Marvek::Core::Fx::Effects

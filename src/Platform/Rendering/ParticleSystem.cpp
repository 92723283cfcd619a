/*
 * Keeps each effect's play state as two flags: playing while it emits, alive until what it emitted
 * has faded. PlaySelf sets both and hands the system to RenderingSystem, whose Tick calls Advance
 * each frame and drops the entry once it is no longer alive. The public calls either act on this
 * system alone or fan out over the hierarchy through a reused list.
 */
#include "Platform/Rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Rendering/RenderingSystem.h"

namespace Platform {

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    sceneObject().GetComponentsInChildren(_children);
    for (ParticleSystem* p : _children) p->PlaySelf();
    _children.clear();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (!withChildren) {
        StopSelf(behavior);
        return;
    }
    sceneObject().GetComponentsInChildren(_children, true);
    for (ParticleSystem* p : _children) p->StopSelf(behavior);
    _children.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        // While playing, alive must stay set, or the next Tick would drop a system that is still
        // emitting.
        if (!_playing) _alive = false;
        return;
    }
    for (ParticleSystem* p : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled() || _playing) return;
    _playing = true;
    _alive = true;
    _time = 0.0;
    ++_playCount;
    // Tick skips Advance in this frame, so time starts running one frame later.
    _playFrame = Time::frameCount();
    Engine::Current().System<RenderingSystem>().Track(*this);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    // Stopping again must not restart the linger countdown.
    if (_playing) {
        _playing = false;
        _lingerLeft = _main.startLifetime;
    }
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _alive = false;
}

void ParticleSystem::Advance(double unscaledDt, double scaledDt) {
    const double dt = (_main.useUnscaledTime ? unscaledDt : scaledDt) * std::max(_main.simulationSpeed, 0.f);
    if (_playing) {
        _time += dt;
        const double duration = std::max(_main.duration, 0.f);
        // The tolerance absorbs rounding in the summed steps, which could otherwise cost an extra
        // frame.
        if (_time + 1e-9 < duration) return;
        if (_main.loop) {
            // Keeps the overshoot: with duration 5, a time of 5.02 wraps to 0.02.
            _time = duration > 0.0 ? std::fmod(_time, duration) : 0.0;
        } else {
            _time = duration;
            _playing = false;
            _lingerLeft = _main.startLifetime;
        }
        return;
    }
    if (_alive) {
        _lingerLeft -= dt;
        if (_lingerLeft <= 1e-9) _alive = false;
    }
}

void ParticleSystem::Awake() {
    // Room for the systems below it as they are at the first activation (a pool's warm-up): the
    // first Play of a pooled copy then costs its frame no allocation.
    sceneObject().GetComponentsInChildren(_children, true);
    _children.clear();
}

void ParticleSystem::OnEnable() {
    if (_main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace Platform

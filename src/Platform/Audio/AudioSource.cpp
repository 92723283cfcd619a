/*
 * Keeps a playback clock for one clip and reports explicit starts and stops to the AudioSystem.
 * Play puts the source on that system's playing list, and each tick there calls Advance until the
 * clip runs out. A clip that ends by itself only clears the state here; unlike Stop, it sends no
 * stop notice.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"

namespace Platform {

void AudioSource::clip(std::shared_ptr<AudioClip> c) {
    if (c == _clip) return;
    // Stop must come before the swap, because NotifyStop reads the clip from this source and has
    // to record the old one.
    if (_playing) Stop();
    _clip = std::move(c);
    _time = 0.0;
}

void AudioSource::volume(float v) {
    _volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
}

void AudioSource::pitch(float p) {
    _pitch = std::isfinite(p) ? std::clamp(p, 0.f, 3.f) : 1.f;
}

void AudioSource::Play() {
    if (!_clip || !isActiveAndEnabled()) return;
    _playing = true;
    _time = 0.0;
    _playFrame = Time::frameCount();
    Engine::Current().System<AudioSystem>().NotifyPlay(*this, *_clip, false, _volume);
}

void AudioSource::Stop() {
    if (!_playing) return;
    _playing = false;
    _time = 0.0;
    Engine::Current().System<AudioSystem>().NotifyStop(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 1.f;
    Engine::Current().System<AudioSystem>().NotifyPlay(*this, *c, true, _volume * scale);
}

void AudioSource::time(double seconds) {
    const double len = _clip ? _clip->length() : 0.0;
    _time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, len) : 0.0;
}

void AudioSource::Advance(double dt) {
    if (!_playing || !_clip) return;
    _time += dt * _pitch;
    const double len = _clip->length();
    if (_time + 1e-9 < len) return;
    if (_loop) {
        // The remainder keeps the overshoot, so a 2 s loop that reaches 2.3 s goes on from about
        // 0.3 s.
        _time = len > 0.0 ? std::fmod(_time, len) : 0.0;
    } else {
        _playing = false;
        _time = 0.0;
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Platform

/*
 * Implements clip construction and a mixer whose named decibel parameters must be exposed before
 * they can be set, read or cleared. Each parameter keeps its current value beside its default, so
 * an override can be undone.
 */
#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"

namespace Platform {

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : _name(std::move(name)),
      _length(std::isfinite(lengthSeconds) && lengthSeconds > 0.0 ? lengthSeconds : 0.0) {}

AudioMixer::AudioMixer(std::string name, const std::vector<std::string>& exposed, float defaultDecibels)
    : _name(std::move(name)) {
    for (const auto& p : exposed) Expose(p, defaultDecibels);
}

void AudioMixer::Expose(const std::string& parameter, float defaultDecibels) {
    const float v =
        std::isfinite(defaultDecibels) ? std::clamp(defaultDecibels, kMinDecibels, kMaxDecibels) : 0.f;
    // Exposing a name again overwrites both its default and its current value.
    _params[parameter] = Param{v, v};
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = _params.find(parameter);
    // NaN is refused because clamp would let it through; infinities are accepted and end up at the
    // nearest limit.
    if (it == _params.end() || std::isnan(decibels)) return false;
    it->second.value = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& parameter) const {
    auto it = _params.find(parameter);
    if (it == _params.end()) return std::nullopt;
    return it->second.value;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    auto it = _params.find(parameter);
    if (it == _params.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The floor counts as full silence; the formula alone would leave a small non-zero gain.
    if (decibels <= kMinDecibels) return 0.f;
    // Amplitude scale: 0 dB gives 1 and 20 dB gives 10.
    return std::pow(10.f, decibels / 20.f);
}

}  // namespace Platform

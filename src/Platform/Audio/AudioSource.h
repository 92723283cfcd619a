#pragma once

#include <memory>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Component.h"

namespace Platform {

// Plays one clip at a time on game (scaled) time: playback advances by the frame time times the
// pitch from the frame after Play, and ends after the clip's length unless it loops. One-shots
// are recorded but do not occupy the source. A source plays only while it is switched on;
// switching it off stops it, and with playOnAwake it starts its clip each time it is switched on.
class AudioSource : public Component {
    PLATFORM_OBJECT(AudioSource, Component)

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Giving a different clip stops the one playing.
    void clip(std::shared_ptr<AudioClip> c);
    float volume() const { return _volume; }
    void volume(float v);  // held within [0, 1]
    float pitch() const { return _pitch; }
    void pitch(float p);  // held within [0, 3]; 0 holds playback where it is
    bool loop() const { return _loop; }
    void loop(bool v) { _loop = v; }
    bool mute() const { return _mute; }
    void mute(bool v) { _mute = v; }
    bool playOnAwake() const { return _playOnAwake; }
    void playOnAwake(bool v) { _playOnAwake = v; }

    // Starts the clip from its beginning; nothing without a clip or while switched off.
    void Play();
    void Stop();
    // Plays `clip` over whatever plays now, scaled by `volumeScale`; recorded only.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);

    bool isPlaying() const { return _playing; }
    // The playback position in seconds.
    double time() const { return _time; }
    void time(double seconds);

    // Advances playback by `dt` seconds of game time (called by the audio system).
    void Advance(double dt);
    long playFrame() const { return _playFrame; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.f;
    float _pitch = 1.f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _playing = false;
    double _time = 0.0;
    long _playFrame = -1;
};

}  // namespace Platform

#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/ListenerList.h"

namespace Platform {

// A video without pictures: a clip of a configured length and frame rate. Prepare takes one
// frame (prepareCompleted then fires); Play prepares first when needed. Playback runs on
// unscaled time from the frame after it starts; at the end endReached fires, and the video then
// loops or stops on its last frame (a later Play starts it over). Switching it off pauses it.
class VideoPlayer : public Component {
    PLATFORM_OBJECT(VideoPlayer, Component)

    const std::string& clip() const { return _clip; }
    void clip(std::string name) { _clip = std::move(name); }
    double length() const { return _length; }
    void length(double seconds);  // not below 0
    double frameRate() const { return _frameRate; }
    void frameRate(double fps);  // a rate that is not positive reads as 30
    long frameCount() const;
    bool isLooping() const { return _loop; }
    void isLooping(bool v) { _loop = v; }
    bool playOnAwake() const { return _playOnAwake; }
    void playOnAwake(bool v) { _playOnAwake = v; }

    void Prepare();
    bool isPrepared() const { return _state == State::Prepared; }
    void Play();
    void Pause();
    // Stops, rewinds and releases the prepared clip.
    void Stop();
    bool isPlaying() const { return _playing; }

    // The frame shown now; setting it seeks (held within the clip).
    long frame() const;
    void frame(long index);
    double time() const { return _time; }

    ListenerList<VideoPlayer&> prepareCompleted{ListenerErrors::Log};
    ListenerList<VideoPlayer&> endReached{ListenerErrors::Log};

    // Preparing or playing: it needs frames.
    bool busy() const { return _state == State::Preparing || _playing; }
    // One frame of work (called by the rendering system).
    void Advance(long frameNumber, double unscaledDt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Idle, Preparing, Prepared };
    void Register();

    std::string _clip;
    double _length = 0.0;
    double _frameRate = 30.0;
    bool _loop = false;
    bool _playOnAwake = false;
    State _state = State::Idle;
    long _prepareFrame = -1;
    long _playFrame = -1;
    bool _playing = false;
    bool _playWhenPrepared = false;
    double _time = 0.0;
};

}  // namespace Platform

/*
 * Steps a clip from idle through preparing to prepared, and moves its time while it plays. Prepare
 * and Play register the player with RenderingSystem, which calls Advance each frame for as long as
 * the player is busy. Play before preparation is finished only records the wish, which Advance
 * carries out later.
 */
#include "Platform/Rendering/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Rendering/RenderingSystem.h"

namespace Platform {

void VideoPlayer::length(double seconds) {
    _length = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

void VideoPlayer::frameRate(double fps) {
    _frameRate = std::isfinite(fps) && fps > 0.0 ? fps : 30.0;
}

long VideoPlayer::frameCount() const {
    return std::lround(_length * _frameRate);
}

void VideoPlayer::Register() {
    Engine::Current().System<RenderingSystem>().Track(*this);
}

void VideoPlayer::Prepare() {
    if (_state != State::Idle) return;
    _state = State::Preparing;
    _prepareFrame = Time::frameCount();
    Register();
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) return;
    if (_time >= _length) _time = 0.0;  // ended: start over
    if (_state != State::Prepared) {
        _playWhenPrepared = true;
        Prepare();
        return;
    }
    if (_playing) return;
    _playing = true;
    _playFrame = Time::frameCount();
    Register();
}

void VideoPlayer::Pause() {
    _playing = false;
    _playWhenPrepared = false;
}

void VideoPlayer::Stop() {
    Pause();
    _time = 0.0;
    _state = State::Idle;
}

long VideoPlayer::frame() const {
    const long count = frameCount();
    if (count <= 0) return 0;
    // The small tolerance keeps a frame set by seeking from reading back one lower through
    // rounding. At the end, 2 seconds at 30 fps gives 60, which is held to the last index, 59.
    return std::clamp(static_cast<long>(std::floor(_time * _frameRate + 1e-9)), 0L, count - 1);
}

void VideoPlayer::frame(long index) {
    const long count = frameCount();
    const long f = count <= 0 ? 0 : std::clamp(index, 0L, count - 1);
    _time = static_cast<double>(f) / _frameRate;
}

void VideoPlayer::Advance(long frameNumber, double unscaledDt) {
    if (_state == State::Preparing && frameNumber > _prepareFrame) {
        _state = State::Prepared;
        Ref<VideoPlayer> self(this);
        prepareCompleted.Invoke(*this);
        // A listener may have destroyed this player, so no member may be touched before this
        // check. It may also have called Pause or Stop, which cancels the pending play.
        if (!self) return;
        if (_playWhenPrepared && !_playing && isActiveAndEnabled()) {
            _playWhenPrepared = false;
            _playing = true;
            _playFrame = frameNumber;
        }
        return;
    }
    if (!_playing || frameNumber == _playFrame) return;
    _time += unscaledDt;
    if (_time + 1e-9 < _length) return;
    if (_loop) {
        _time = _length > 0.0 ? std::fmod(_time, _length) : 0.0;
        // A time just short of the length passes the end test yet survives fmod unchanged; without
        // this reset the end would fire again next frame.
        if (_time + 1e-9 >= _length) _time = 0.0;
    } else {
        _time = _length;
        _playing = false;
    }
    // Comes last, with the state already settled, because listeners may restart or destroy the
    // player. A step spanning several loops fires it once.
    endReached.Invoke(*this);
}

void VideoPlayer::OnEnable() {
    if (_playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Pause();
}

}  // namespace Platform

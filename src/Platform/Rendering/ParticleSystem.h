#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Prefetch.h"

namespace Platform {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect without particles: it keeps the play state a game reads. It emits from Play
// for its main duration (forever while looping; time runs from the frame after Play), and what
// it emitted stays visible (IsAlive) for the start lifetime after emission ends, unless cleared.
// Play and Stop reach the particle systems below it too unless told otherwise. Switching it off
// stops and clears it; with playOnAwake it plays each time it is switched on.
class ParticleSystem : public Component {
    PLATFORM_OBJECT(ParticleSystem, Component)

    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        float startLifetime = 5.f;
        float startSize = 1.f;
        glm::vec4 startColor{1.f};
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float simulationSpeed = 1.f;
    };

    MainModule& main() { return _main; }
    const MainModule& main() const { return _main; }

    // Starts emitting from time 0; one that is playing goes on. Nothing while switched off.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing; }
    bool isStopped() const { return !_playing && !_alive; }
    bool IsAlive() const { return _alive; }
    // Seconds since emission started.
    float time() const { return static_cast<float>(_time); }
    // How often it started playing.
    int playCount() const { return _playCount; }

    // Advances by one frame (called by the rendering system).
    void Advance(double unscaledDt, double scaledDt);
    long playFrame() const { return _playFrame; }
    // Asks for the lines an advance reads (a hint; `p` may be gone or null: nothing is read).
    static void PrefetchState(const ParticleSystem* p) { PrefetchOwnFields<ParticleSystem, Component>(p); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderingSystem;

    std::vector<ParticleSystem*> _children;  // kept for its capacity; filled and emptied per call

    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);

    MainModule _main;
    bool _playing = false;
    bool _alive = false;
    double _time = 0.0;
    double _lingerLeft = 0.0;
    int _playCount = 0;
    long _playFrame = -1;
    // In the rendering system's list of running systems, which thousands may be in at once.
    bool _tracked = false;
};

}  // namespace Platform

#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Engine.h"

namespace Platform {

class AudioSource;

enum class AudioAction { Play, PlayOneShot, Stop };

// One entry of the record of what was played.
struct AudioPlayRecord {
    AudioAction action;
    std::string clip;    // empty for a stop without a clip
    std::string object;  // the source's scene object
    float volume;        // the source's volume (times the one-shot's scale)
    long frame;
    double time;  // game time
};

// Where a real sound device would plug in: told of every start and stop.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) = 0;
    virtual void OnStop(const AudioSource& source) = 0;
};

// The engine's audio: the main mixer, the clip library, playback of the sources that play and
// the record of what was played. Headless unless an output is given.
class AudioSystem : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Update;

    AudioSystem();
    void Tick() override;

    // The mixer the game's sound settings drive; exposes "MasterVolume", "SoundVolume" and
    // "MusicVolume" at 0 dB.
    const std::shared_ptr<AudioMixer>& mainMixer() const { return _mainMixer; }

    // Creates (or replaces) the clip of this name.
    std::shared_ptr<AudioClip> RegisterClip(const std::string& name, double lengthSeconds);
    // The registered clip, or null.
    std::shared_ptr<AudioClip> FindClip(const std::string& name) const;

    // The latest kKeptRecords starts and stops, oldest first.
    static constexpr std::size_t kKeptRecords = 256;
    const std::vector<AudioPlayRecord>& record() const { return _record; }
    void ClearRecord() { _record.clear(); }
    // One line per entry, for a run log.
    void PrintRecord(std::ostream& out) const;

    void SetOutput(std::unique_ptr<IAudioOutput> output) { _output = std::move(output); }

    // Called by sources.
    void NotifyPlay(AudioSource& source, const AudioClip& clip, bool oneShot, float volume);
    void NotifyStop(AudioSource& source);

private:
    std::shared_ptr<AudioMixer> _mainMixer;
    std::map<std::string, std::shared_ptr<AudioClip>> _clips;
    std::vector<Ref<AudioSource>> _playing;
    std::vector<AudioPlayRecord> _record;
    std::unique_ptr<IAudioOutput> _output;
};

const char* ToString(AudioAction action);

}  // namespace Platform

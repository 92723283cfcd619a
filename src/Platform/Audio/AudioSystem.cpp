/*
 * Keeps the list of playing sources, a bounded record of starts and stops, and the clips by name.
 * Sources report in through the two notify calls, which write the record and pass the event to the
 * output when there is one. Tick then moves the listed sources on by the scaled frame time and
 * drops those that have ended.
 */
#include "Platform/Audio/AudioSystem.h"

#include <ostream>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/BoundedRecord.h"

namespace Platform {

const char* ToString(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::PlayOneShot:
            return "one-shot";
        case AudioAction::Stop:
            return "stop";
    }
    return "?";
}

AudioSystem::AudioSystem()
    : _mainMixer(std::make_shared<AudioMixer>(
          "Main", std::vector<std::string>{"MasterVolume", "SoundVolume", "MusicVolume"})) {}

std::shared_ptr<AudioClip> AudioSystem::RegisterClip(const std::string& name, double lengthSeconds) {
    auto clip = AudioClip::Create(name, lengthSeconds);
    // Replacing a name changes later lookups only; whoever holds the former clip's pointer keeps
    // that clip.
    _clips[name] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::FindClip(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

void AudioSystem::NotifyPlay(AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
    AppendBounded(_record,
                  AudioPlayRecord{oneShot ? AudioAction::PlayOneShot : AudioAction::Play, clip.name(),
                                  source.sceneObject().name(), volume, Time::frameCount(), Time::time()},
                  kKeptRecords);
    // A one-shot never enters the list, so Tick does not advance it and no end is tracked for it.
    if (!oneShot) {
        bool listed = false;
        // A source played again while still listed must not be added twice, or Tick would advance
        // it twice in a frame: a step of 0.02 s would move it 0.04 s.
        for (const auto& r : _playing) listed = listed || r.get() == &source;
        if (!listed) _playing.emplace_back(&source);
    }
    if (_output) _output->OnPlay(source, clip, oneShot, volume);
}

// Leaves the playing list alone: the entry goes at the end of a Tick that finds the source no
// longer playing, and stays if the source has started again by then.
void AudioSystem::NotifyStop(AudioSource& source) {
    const auto& clip = source.clip();
    AppendBounded(
        _record,
        AudioPlayRecord{AudioAction::Stop, clip ? clip->name() : std::string(), source.sceneObject().name(),
                        source.volume(), Time::frameCount(), Time::time()},
        kKeptRecords);
    if (_output) _output->OnStop(source);
}

void AudioSystem::Tick() {
    const double dt = Time::deltaTime();
    const long frame = Time::frameCount();
    for (const auto& r : _playing) {
        AudioSource* s = r.get();
        // Playback starts with the frame after Play.
        if (s && s->playFrame() != frame) s->Advance(dt);
    }
    // Also drops the entries whose source has been destroyed, which the loop above passes over.
    std::erase_if(_playing, [](const Ref<AudioSource>& r) { return !r || !r->isPlaying(); });
}

void AudioSystem::PrintRecord(std::ostream& out) const {
    for (const auto& e : _record) {
        out << "[frame " << e.frame << "] " << ToString(e.action) << ' ' << (e.clip.empty() ? "-" : e.clip)
            << " on " << e.object << " volume " << e.volume << '\n';
    }
}

}  // namespace Platform

#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/ListenerList.h"

namespace Platform {

// The feedback kinds of the haptics library, in its numbering.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};
inline constexpr int kHapticKindCount = 9;
const char* ToString(HapticKind kind);

struct HapticRecord {
    HapticKind kind;
    long frame;
    double realtime;  // seconds since startup
};

// Where a real vibration device would plug in.
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void Play(HapticKind kind) = 0;
};

// The haptics library: plays a feedback pattern, reports through patternStopped when it ends
// (after the pattern's length in real time; a pattern started while one plays replaces it
// without a stop report), and records what it played.
class Haptics : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Update;

    // The record has its full room from the start: a play (a tap, a hit, an order) never grows it.
    Haptics() { _played.reserve(kKeptRecords); }

    void Tick() override;

    bool enabled() const { return _enabled; }
    void enabled(bool v) { _enabled = v; }

    // False, playing nothing, while switched off.
    bool Play(HapticKind kind);
    bool isPlaying() const { return _playing; }
    ListenerList<> patternStopped{ListenerErrors::Log};

    // Length of each pattern in seconds.
    static double PatternLength(HapticKind kind);

    // The latest kKeptRecords patterns played, oldest first.
    static constexpr std::size_t kKeptRecords = 256;
    const std::vector<HapticRecord>& played() const { return _played; }
    void ClearRecord() { _played.clear(); }
    void PrintRecord(std::ostream& out) const;

    void SetBackend(std::unique_ptr<IHapticsBackend> backend) { _backend = std::move(backend); }

private:
    bool _enabled = true;
    bool _playing = false;
    double _stopAt = 0.0;
    std::vector<HapticRecord> _played;
    std::unique_ptr<IHapticsBackend> _backend;
};

}  // namespace Platform

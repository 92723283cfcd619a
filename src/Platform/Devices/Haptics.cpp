/*
 * Keeps one haptic pattern running at a time against the real-time clock. Play records the
 * request, sets the moment it ends and hands the kind to the backend if there is one; Tick
 * compares that moment with the clock and raises patternStopped. The end comes from the length
 * table here, not from the backend, so it is reported without a device too.
 */
#include "Platform/Devices/Haptics.h"

#include <ostream>

#include "Platform/Core/BoundedRecord.h"

namespace Platform {

const char* ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
    }
    return "?";
}

double Haptics::PatternLength(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
        case HapticKind::RigidImpact:
            return 0.02;
        case HapticKind::LightImpact:
        case HapticKind::SoftImpact:
            return 0.04;
        case HapticKind::MediumImpact:
            return 0.06;
        case HapticKind::HeavyImpact:
            return 0.08;
        case HapticKind::Success:
        case HapticKind::Warning:
            return 0.25;
        case HapticKind::Failure:
            return 0.4;
    }
    return 0.05;
}

bool Haptics::Play(HapticKind kind) {
    if (!_enabled) return false;
    const double now = Time::realtimeSinceStartup();
    AppendBounded(_played, HapticRecord{kind, Time::frameCount(), now}, kKeptRecords);
    _playing = true;
    // Overwriting the deadline is what replaces a running pattern: a HeavyImpact at 10.00 would
    // end at 10.08, but a Selection at 10.05 moves the end to 10.07.
    _stopAt = now + PatternLength(kind);
    if (_backend) _backend->Play(kind);
    return true;
}

void Haptics::Tick() {
    if (!_playing || Time::realtimeSinceStartup() + 1e-9 < _stopAt) return;
    // Cleared before the listeners run, so that a Play called from one of them stays marked as
    // playing.
    _playing = false;
    patternStopped.Invoke();
}

void Haptics::PrintRecord(std::ostream& out) const {
    for (const auto& r : _played) out << "[frame " << r.frame << "] haptic " << ToString(r.kind) << '\n';
}

}  // namespace Platform

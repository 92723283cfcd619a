/*
 * Counts frames until the SDK passes as initialised, and keeps its events in one bounded record.
 * Tick and the frame-count setter both end in CheckInitialization; the send methods do not wait
 * for it, and they record an event before forwarding it to a backend, if one is set. The name
 * lists and the printout are read back from that same record.
 */
#include "Platform/Devices/PublisherSdk.h"

#include <algorithm>
#include <ostream>

#include "Platform/Core/BoundedRecord.h"

namespace Platform {

const char* ToString(SdkEventKind kind) {
    switch (kind) {
        case SdkEventKind::Initialized:
            return "initialized";
        case SdkEventKind::DesignEvent:
            return "design event";
        case SdkEventKind::Checkpoint:
            return "checkpoint";
    }
    return "?";
}

void PublisherSdk::initializationFrames(int frames) {
    _initializationFrames = std::max(frames, 0);
    CheckInitialization();
}

void PublisherSdk::Tick() {
    ++_framesSeen;
    CheckInitialization();
}

void PublisherSdk::CheckInitialization() {
    // With the default of 3, the third Tick gets past this test. Afterwards a larger count changes
    // nothing.
    if (_initialized || _framesSeen < _initializationFrames) return;
    // Set before the listeners run: one that calls initializationFrames re-enters this method and
    // must not raise the event again.
    _initialized = true;
    AppendBounded(_events, SdkEvent{SdkEventKind::Initialized, {}, Time::frameCount()}, kKeptRecords);
    initialized.Invoke();
}

void PublisherSdk::SendDesignEvent(const std::string& name) {
    AppendBounded(_events, SdkEvent{SdkEventKind::DesignEvent, name, Time::frameCount()}, kKeptRecords);
    if (_backend) _backend->DesignEvent(name);
}

void PublisherSdk::SendCheckpoint(const std::string& name) {
    AppendBounded(_events, SdkEvent{SdkEventKind::Checkpoint, name, Time::frameCount()}, kKeptRecords);
    if (_backend) _backend->Checkpoint(name);
}

std::vector<std::string> PublisherSdk::Names(SdkEventKind kind) const {
    // Events already pushed out of the bounded record, or cleared, are missing here as well.
    std::vector<std::string> out;
    for (const auto& e : _events) {
        if (e.kind == kind) out.push_back(e.name);
    }
    return out;
}

std::vector<std::string> PublisherSdk::designEvents() const {
    return Names(SdkEventKind::DesignEvent);
}
std::vector<std::string> PublisherSdk::checkpoints() const {
    return Names(SdkEventKind::Checkpoint);
}

void PublisherSdk::PrintRecord(std::ostream& out) const {
    for (const auto& e : _events) {
        out << "[frame " << e.frame << "] " << ToString(e.kind);
        if (!e.name.empty()) out << ' ' << e.name;
        out << '\n';
    }
}

}  // namespace Platform

#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/ListenerList.h"

namespace Platform {

enum class SdkEventKind { Initialized, DesignEvent, Checkpoint };
const char* ToString(SdkEventKind kind);

struct SdkEvent {
    SdkEventKind kind;
    std::string name;  // empty for Initialized
    long frame;
};

// Where the publisher's real SDK would plug in.
class IPublisherSdkBackend {
public:
    virtual ~IPublisherSdkBackend() = default;
    virtual void DesignEvent(const std::string& name) = 0;
    virtual void Checkpoint(const std::string& name) = 0;
};

// The publisher's SDK: it becomes initialised once a configured number of frames have begun
// since it was created (0: at once), raising `initialized` then, and records every event in
// order, including those sent before it was initialised.
class PublisherSdk : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;
    static constexpr int kDefaultInitializationFrames = 3;

    void Tick() override;

    bool isInitialized() const { return _initialized; }
    ListenerList<> initialized{ListenerErrors::Log};
    int initializationFrames() const { return _initializationFrames; }
    // Frames counted since creation; a count already reached initialises at once.
    void initializationFrames(int frames);

    void SendDesignEvent(const std::string& name);
    void SendCheckpoint(const std::string& name);

    // The latest kKeptRecords events, oldest first.
    static constexpr std::size_t kKeptRecords = 256;
    const std::vector<SdkEvent>& events() const { return _events; }
    std::vector<std::string> designEvents() const;
    std::vector<std::string> checkpoints() const;
    void ClearRecord() { _events.clear(); }
    void PrintRecord(std::ostream& out) const;

    void SetBackend(std::unique_ptr<IPublisherSdkBackend> backend) { _backend = std::move(backend); }

private:
    void CheckInitialization();
    std::vector<std::string> Names(SdkEventKind kind) const;

    bool _initialized = false;
    int _initializationFrames = kDefaultInitializationFrames;
    int _framesSeen = 0;
    std::vector<SdkEvent> _events;
    std::unique_ptr<IPublisherSdkBackend> _backend;
};

}  // namespace Platform

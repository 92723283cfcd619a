#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Platform/Core/Engine.h"

namespace Platform {

// The process's own memory figures, in bytes.
struct MemoryStats {
    std::uint64_t residentBytes = 0;      // resident set: memory the process holds now
    std::uint64_t virtualBytes = 0;       // address space reserved
    std::uint64_t heapInUseBytes = 0;     // handed out by the allocator
    std::uint64_t heapReservedBytes = 0;  // taken from the system by the allocator
};

// Application settings of one engine run. The frame loop stays at the engine's fixed frame
// time whatever the target frame rate says; the value is kept for a real window to honour.
class ApplicationSettings : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;
    static constexpr int kPlatformDefaultFrameRate = -1;
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    void Tick() override {}

    int targetFrameRate() const { return _targetFrameRate; }
    // A rate that is not positive means the platform's default.
    void targetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : kPlatformDefaultFrameRate; }
    // Seconds of inactivity before the screen dims, kNeverSleep or kSystemSleepSetting.
    int sleepTimeout() const { return _sleepTimeout; }
    void sleepTimeout(int value);
    const std::string& version() const { return _version; }
    void version(std::string v) { _version = std::move(v); }

private:
    int _targetFrameRate = kPlatformDefaultFrameRate;
    int _sleepTimeout = kSystemSleepSetting;
    std::string _version = "1.0.0";
};

// Shortcuts on the current engine's application settings.
namespace Application {
inline ApplicationSettings& settings() {
    return Engine::Current().System<ApplicationSettings>();
}
inline int targetFrameRate() {
    return settings().targetFrameRate();
}
inline void targetFrameRate(int fps) {
    settings().targetFrameRate(fps);
}
inline int sleepTimeout() {
    return settings().sleepTimeout();
}
inline void sleepTimeout(int value) {
    settings().sleepTimeout(value);
}
inline const std::string& version() {
    return settings().version();
}
inline void version(std::string v) {
    settings().version(std::move(v));
}
inline const std::filesystem::path& persistentDataPath() {
    return Engine::Current().persistentDataPath();
}
// Read from the operating system at each call.
MemoryStats memoryStats();
}  // namespace Application

}  // namespace Platform

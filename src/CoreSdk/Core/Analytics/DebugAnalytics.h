#pragma once

#include <string>

#include "CoreSdk/Core/Analytics/BaseAnalytics.h"

namespace CoreSdk::Core::Analytics {

// An offline analytics service: loaded 3.5 s of game time after it is made, it keeps design
// events in memory and checkpoints (each once) in its own history file. Nothing sends to an SDK.
class DebugAnalytics : public BaseAnalytics {
    PLATFORM_OBJECT(DebugAnalytics, BaseAnalytics)

    static constexpr const char* SavePath = "Analytics/History.save";
    static constexpr const char* DesignSaveKey = "Design";
    static constexpr const char* CheckpointSaveKey = "Checkpoint";
    static constexpr float kLoadDelay = 3.5f;

    // Needs a running engine for the delayed load.
    DebugAnalytics();

    void SendDesignEvent(const std::string& eventName) override;
    void SendCheckpoint(const std::string& checkpointName) override;
    std::string GetEventsSavePath() const override { return SavePath; }
};

}  // namespace CoreSdk::Core::Analytics

#pragma once

#include <set>
#include <string>

#include "CoreSdk/Core/Analytics/BaseAnalytics.h"

namespace CoreSdk::Core::Analytics {

// The analytics the game installs, over the publisher's SDK. It becomes loaded when the SDK is
// initialised (at once when it already is) and then sends the checkpoint "FirstLaunch". Every
// design event is sent and appended to the history list "Design"; a checkpoint is sent only when
// the history list "Checkpoint" does not hold it yet, so each one reaches the SDK once per
// install.
class DruneAnalytics : public BaseAnalytics {
    PLATFORM_OBJECT(DruneAnalytics, BaseAnalytics)

    static constexpr const char* kDesignSaveKey = "Design";
    static constexpr const char* kCheckpointSaveKey = "Checkpoint";
    static constexpr const char* kFirstLaunchCheckpoint = "FirstLaunch";

    // Needs a running engine: it watches that engine's SDK.
    DruneAnalytics();

    void SendDesignEvent(const std::string& eventName) override;
    void SendCheckpoint(const std::string& checkpointName) override;
    std::string GetEventsSavePath() const override;

private:
    void FirstLoad();
    // Appends to a history list on disk; a failed write is reported, never thrown at the caller.
    bool AppendToHistory(const std::string& key, const std::string& eventName);

    int _initializedListener = 0;
    // Checkpoints sent in this run: a history that cannot be written still sends each only once.
    std::set<std::string> _sentCheckpoints;
};

}  // namespace CoreSdk::Core::Analytics

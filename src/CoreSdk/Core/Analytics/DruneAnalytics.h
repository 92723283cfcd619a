#pragma once

#include <memory>
#include <set>
#include <string>

#include "CoreSdk/Core/Analytics/BaseAnalytics.h"
#include "Platform/Saves/SaveFiles.h"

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
    // The history file's copy, primed from disk on first use (or again after a drop). Throws
    // Platform::SaveFileError when the file cannot be read.
    std::shared_ptr<Platform::SaveFileCopy> History();
    // Appends to a history list in the file's copy, which the save writer stores like every save
    // file (retried when a write fails); a failure here is reported, never thrown at the caller.
    bool AppendToHistory(const std::string& key, const std::string& eventName);

    int _initializedListener = 0;
    // Checkpoints sent in this run: a history that cannot be written still sends each only once.
    std::set<std::string> _sentCheckpoints;
    std::shared_ptr<Platform::SaveFileCopy> _history;
};

}  // namespace CoreSdk::Core::Analytics

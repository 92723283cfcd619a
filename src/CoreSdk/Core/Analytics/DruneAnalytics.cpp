#include "CoreSdk/Core/Analytics/DruneAnalytics.h"

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Saves/SaveFiles.h"

namespace CoreSdk::Core::Analytics {

namespace {

Platform::PublisherSdk& Sdk() {
    return Platform::Engine::Current().System<Platform::PublisherSdk>();
}

using Names = std::vector<std::string>;

}  // namespace

DruneAnalytics::DruneAnalytics() {
    Platform::PublisherSdk& sdk = Sdk();
    if (sdk.isInitialized()) {
        FirstLoad();
        return;
    }
    // The SDK outlives the service; the handle keeps a late event off a gone service.
    Platform::Ref<DruneAnalytics> self(this);
    _initializedListener = sdk.initialized.Add([self] {
        if (DruneAnalytics* a = self.get()) a->FirstLoad();
    });
}

void DruneAnalytics::FirstLoad() {
    // Zero stands for no subscription, so the listener is removed only once.
    if (_initializedListener != 0) {
        Sdk().initialized.Remove(_initializedListener);
        _initializedListener = 0;
    }
    if (_isLoaded) return;
    Load();
    SendCheckpoint(kFirstLaunchCheckpoint);
}

void DruneAnalytics::SendDesignEvent(const std::string& eventName) {
    Sdk().SendDesignEvent(eventName);
    AppendToHistory(kDesignSaveKey, eventName);
}

void DruneAnalytics::SendCheckpoint(const std::string& checkpointName) {
    if (_sentCheckpoints.count(checkpointName)) return;
    Names sent;
    try {
        if (const auto history = History())
            sent = Platform::SaveFiles::Load<Names>(kCheckpointSaveKey, {}, *history);
    } catch (const std::bad_alloc&) {
        throw;  // out of memory is no error to carry on from
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("analytics history could not be read: ") + e.what());
    }
    if (std::find(sent.begin(), sent.end(), checkpointName) != sent.end()) return;
    Sdk().SendCheckpoint(checkpointName);
    _sentCheckpoints.insert(checkpointName);
    AppendToHistory(kCheckpointSaveKey, checkpointName);
}

std::string DruneAnalytics::GetEventsSavePath() const {
    return "Saves/App/Analytics.save";
}

std::shared_ptr<Platform::SaveFileCopy> DruneAnalytics::History() {
    if (_history && _history->live()) return _history;
    const std::string file = GetEventsSavePath();
    // As a save property does: what is no file is moved aside, so that the history can be kept.
    if (!Platform::SaveFiles::HasCopy(file)) Platform::SaveFiles::MoveAsideIfNotAFile(file);
    _history = Platform::SaveFiles::CopyOf(file, true);
    return _history;
}

bool DruneAnalytics::AppendToHistory(const std::string& key, const std::string& eventName) {
    try {
        const std::shared_ptr<Platform::SaveFileCopy> history = History();
        Names names = Platform::SaveFiles::Load<Names>(key, {}, *history);
        names.push_back(eventName);
        Platform::SaveFiles::Save(key, names, *history);
        // The save writer stores it, retries a failed write and names the file if it stays lost.
        Platform::SaveFiles::StoreLater(*history);
        return true;
    } catch (const std::bad_alloc&) {
        throw;  // out of memory is no error to carry on from
    } catch (const std::exception& e) {
        Platform::Log::Error("analytics history \"" + key + "\" could not be written: " + e.what());
        return false;
    }
}

}  // namespace CoreSdk::Core::Analytics

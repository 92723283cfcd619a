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
        sent = Platform::SaveFiles::LoadDirect<Names>(kCheckpointSaveKey, {}, GetEventsSavePath());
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

bool DruneAnalytics::AppendToHistory(const std::string& key, const std::string& eventName) {
    try {
        const std::string file = GetEventsSavePath();
        Names names = Platform::SaveFiles::LoadDirect<Names>(key, {}, file);
        names.push_back(eventName);
        Platform::SaveFiles::SaveDirect(key, names, file);
        return true;
    } catch (const std::bad_alloc&) {
        throw;  // out of memory is no error to carry on from
    } catch (const std::exception& e) {
        Platform::Log::Error("analytics history \"" + key + "\" could not be written: " + e.what());
        return false;
    }
}

}  // namespace CoreSdk::Core::Analytics

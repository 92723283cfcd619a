/*
 * Buffers event names in memory by key and moves them on request into lists in the history file.
 * RecordEvent fills a buffer, and SaveEvents appends it to the stored names and then empties it.
 */
#include "CoreSdk/Core/Analytics/BaseAnalytics.h"

#include "Platform/Saves/SaveFiles.h"

namespace CoreSdk::Core::Analytics {

void BaseAnalytics::SendEvent(const std::string& eventName, const std::string& group) {
    SendDesignEvent(group + "_" + eventName);
}

void BaseAnalytics::Load() {
    // Set before the dispatch so that listeners asking isLoaded get true.
    _isLoaded = true;
    loaded.Dispatch();
}

void BaseAnalytics::RecordEvent(const std::string& key, const std::string& eventName) {
    _firedEventsDict[key].push_back(eventName);
}

const std::vector<std::string>& BaseAnalytics::pending(const std::string& key) const {
    // Static, so the reference returned for an unknown key stays valid.
    static const std::vector<std::string> kNone;
    auto it = _firedEventsDict.find(key);
    return it == _firedEventsDict.end() ? kNone : it->second;
}

void BaseAnalytics::SaveEvents(const std::string& key) {
    auto it = _firedEventsDict.find(key);
    if (it == _firedEventsDict.end() || it->second.empty()) return;
    const std::string file = GetEventsSavePath();
    // Read first to keep earlier names: stored [a, b] with pending [c] is written as [a, b, c].
    auto stored = Platform::SaveFiles::LoadDirect<std::vector<std::string>>(key, {}, file);
    stored.insert(stored.end(), it->second.begin(), it->second.end());
    Platform::SaveFiles::SaveDirect(key, stored, file);
    // Cleared only once stored, so that a failed write keeps the names for the next try.
    it->second.clear();
}

void BaseAnalytics::SaveAllEvents() {
    for (auto& [key, names] : _firedEventsDict) {
        if (!names.empty()) SaveEvents(key);
    }
}

}  // namespace CoreSdk::Core::Analytics

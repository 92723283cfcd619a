#pragma once

#include <map>
#include <string>
#include <vector>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "Platform/Core/Object.h"

namespace CoreSdk::Core::Analytics {

// The shared part of the analytics services: the loaded state and a history of event names
// kept in memory by key until saved into the service's history file.
class BaseAnalytics : public Platform::Object, public IAnalytics {
    PLATFORM_OBJECT(BaseAnalytics, Platform::Object, IAnalytics)

    bool isLoaded() const override { return _isLoaded; }
    void SendEvent(const std::string& eventName, const std::string& group) override;
    virtual std::string GetEventsSavePath() const = 0;

    // Names recorded under `key` and not saved yet.
    const std::vector<std::string>& pending(const std::string& key) const;
    // Appends the pending names of `key` to its stored list in the history file.
    void SaveEvents(const std::string& key);
    void SaveAllEvents();

protected:
    // Marks the service loaded, then announces it.
    virtual void Load();
    virtual void OnLoad() {}
    void RecordEvent(const std::string& key, const std::string& eventName);

    bool _isLoaded = false;
    std::map<std::string, std::vector<std::string>> _firedEventsDict;
};

}  // namespace CoreSdk::Core::Analytics

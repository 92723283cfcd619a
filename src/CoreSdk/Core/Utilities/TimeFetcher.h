#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Routines/Routine.h"

namespace Platform {
class HttpRequest;
}

namespace Marvek::Core::Utilities {

// A UTC date-time and a span of time, to the microsecond.
using UtcDateTime = std::chrono::sys_time<std::chrono::microseconds>;
using TimeSpan = std::chrono::microseconds;

// Keeps a trustworthy current time: asks a world-time web service for the UTC date-time and
// from then on reports the answer plus the real time elapsed since; until the first answer, the
// device's UTC clock. A saved debug offset is added to every reading.
//
// The service is `_timeApiHost` (scheme and host, optionally a port, such as
// "https://time.example.org"); the request is a GET of "/api/timezone/Etc/UTC" whose JSON reply
// holds "datetime" as an ISO 8601 date-time with UTC offset. No host, or one that is not an
// http(s) origin, disables fetching. Every request has a timeout and a cap on the reply's size,
// and only one is in flight at a time: a fetch asked for meanwhile shares its answer. A reply that
// fails, is not JSON, lacks "datetime", holds a date that does not parse, or is older than the
// stored time is a failed request (onFailedWebRequest) and leaves the stored time as it was.
class TimeFetcher : public Platform::Component, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(TimeFetcher, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer)

    static constexpr const char* kApiPath = "/api/timezone/Etc/UTC";
    static constexpr const char* kCheatFileName = "TimeFetcher.save";
    static constexpr const char* kCheatKey = "AddTimeCheat";
    // The service's reply is a few hundred bytes.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    static constexpr float kDefaultRequestTimeout = 10.f;
    // The pause between attempts while no time was fetched yet.
    static constexpr float kRetryInterval = 1.f;

    TimeFetcher() = default;

    // Seconds between fetches once a time was fetched; 0 or less: no automatic fetching.
    float _updateInterval = 25.f;
    std::string _timeApiHost;
    // Seconds a request may take, connection included (not positive: the default).
    float _requestTimeout = kDefaultRequestTimeout;

    // The one active fetcher, or null.
    static TimeFetcher* instance() { return _instance.get(); }
    // The device's UTC clock.
    static UtcDateTime DeviceUtcNow();

    UtcDateTime now() const;
    // The date part of now (its midnight).
    UtcDateTime today() const;
    // The saved offset, read from its save property at every call.
    TimeSpan cheatAddTime() const;
    UtcDateTime lastFetchedTime() const { return _lastFetchedTime; }
    bool isFetched() const { return _isFetched; }
    bool requestInFlight() const { return _request != nullptr; }
    // The request's address; empty when fetching is disabled.
    std::string timeApiUrl() const;

    void AddCheatTime(int timeSeconds);
    void ResetCheatTime();

    // Starts one fetch; onSuccess gets the received time after it was stored. A failed fetch
    // does not call it.
    void GetTime(std::function<void(UtcDateTime)> onSuccess);
    void Test();
    // Starts the update loop (once; not while fetching is disabled).
    void UpdateTime();
    void ProcessTimeResponse(const std::string& /*jsonResponse*/) {}

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    // The first fetcher to get here becomes `instance`, leaves its parent, survives scene loads
    // and starts the update loop; every later call (and every other fetcher) does nothing.
    void Initialize() override;

    // The reply's "datetime" converted to UTC; empty when the body is not a JSON object with a
    // "datetime" text that parses.
    static std::optional<UtcDateTime> ParseResponse(const std::string& body);
    // "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|+HHMM|+HH, or with -)"; the fraction is kept to the
    // microsecond. Empty for anything else, or for a date or time out of range.
    static std::optional<UtcDateTime> ParseDateTime(std::string_view text);

    Signals::TheSignal<UtcDateTime> onTimeUpdate;
    Signals::TheSignal<> onFailedWebRequest;

protected:
    void Awake() override { Initialize(); }

private:
    Saves::TheSaveProperty<int>& cheatSave() const;
    void Fetch(std::function<void(UtcDateTime)> onSuccess);
    Platform::Routine AwaitReply();
    Platform::Routine UpdateLoop();
    void OnReply(const Platform::HttpRequest& request);
    void Fail();
    void FetchTime(UtcDateTime time);
    TimeSpan elapsed() const;

    static inline Platform::Ref<TimeFetcher> _instance;

    UtcDateTime _lastFetchedTime{};
    bool _isFetched = false;
    double _fetchedAtRealtime = 0.0;  // the stopwatch's start, on the engine's real-time clock
    mutable std::unique_ptr<Saves::TheSaveProperty<int>> _cheatAddTimeSaveCached;
    std::shared_ptr<Platform::HttpRequest> _request;  // the one in flight
    bool _loopRunning = false;
    std::vector<std::function<void(UtcDateTime)>> _awaiting;
};

}  // namespace Marvek::Core::Utilities

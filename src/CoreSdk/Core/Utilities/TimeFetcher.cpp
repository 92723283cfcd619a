/*
 * Fetches UTC time over HTTP and extrapolates it between answers. UpdateLoop and GetTime both
 * enter through Fetch, which starts a request and leaves AwaitReply to watch it; OnReply then
 * either stores the time through FetchTime and serves the waiting callbacks, or drops them through
 * Fail. The stored time and the real-time clock reading taken with it form a pair that now()
 * builds on, so they must change together. The saved debug offset is added only on reading and
 * never enters the stored time.
 */
#include "CoreSdk/Core/Utilities/TimeFetcher.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace Marvek::Core::Utilities {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An origin such as "https://time.example.org" or "http://127.0.0.1:8080" (a trailing "/" is
// allowed); anything with a path, a query, spaces or another scheme is not.
bool ValidOrigin(std::string_view host) {
    std::string_view rest;
    if (host.starts_with("https://")) {
        rest = host.substr(8);
    } else if (host.starts_with("http://")) {
        rest = host.substr(7);
    } else {
        return false;
    }
    if (rest.ends_with('/')) rest.remove_suffix(1);
    if (rest.empty()) return false;
    return std::none_of(rest.begin(), rest.end(), [](char c) {
        return c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' ||
               std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20;
    });
}

}  // namespace

UtcDateTime TimeFetcher::DeviceUtcNow() {
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

Saves::TheSaveProperty<int>& TimeFetcher::cheatSave() const {
    // Created at first use, so the save folder is not asked for before an offset is needed. Const
    // readers such as now() get here too, hence the mutable member.
    if (!_cheatAddTimeSaveCached) {
        _cheatAddTimeSaveCached = std::make_unique<Saves::TheSaveProperty<int>>(
            kCheatKey, SavePaths::crossLevelFolder() + kCheatFileName, 0);
    }
    return *_cheatAddTimeSaveCached;
}

TimeSpan TimeFetcher::cheatAddTime() const {
    return std::chrono::seconds(cheatSave().value());
}

TimeSpan TimeFetcher::elapsed() const {
    const double seconds = Platform::Time::realtimeSinceStartup() - _fetchedAtRealtime;
    // Never negative, so the extrapolated time cannot fall behind the fetched one; 1.5 s becomes
    // 1,500,000 microseconds.
    return TimeSpan(std::llround(std::max(0.0, seconds) * 1e6));
}

UtcDateTime TimeFetcher::now() const {
    const UtcDateTime base = _isFetched ? _lastFetchedTime + elapsed() : DeviceUtcNow();
    return base + cheatAddTime();
}

UtcDateTime TimeFetcher::today() const {
    return std::chrono::floor<std::chrono::days>(now());
}

void TimeFetcher::AddCheatTime(int timeSeconds) {
    auto& save = cheatSave();
    // Held within the saved int's range rather than overflowing.
    const long long sum = static_cast<long long>(save.value()) + timeSeconds;
    save.value(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void TimeFetcher::ResetCheatTime() {
    cheatSave().value(0);
}

std::string TimeFetcher::timeApiUrl() const {
    // The empty result is what UpdateTime and Fetch test to see that fetching is disabled.
    if (!ValidOrigin(_timeApiHost)) return {};
    std::string url = _timeApiHost;
    if (url.ends_with('/')) url.pop_back();
    return url + kApiPath;
}

void TimeFetcher::Initialize() {
    if (_instance) return;
    _instance = Platform::Ref<TimeFetcher>(this);
    sceneObject().SetParent(nullptr, true);
    sceneObject().DontDestroyOnLoad();
    if (_updateInterval > 0.f) UpdateTime();
}

void TimeFetcher::GetTime(std::function<void(UtcDateTime)> onSuccess) {
    Fetch(std::move(onSuccess));
}

void TimeFetcher::Test() {
    Fetch([](UtcDateTime) {});
}

void TimeFetcher::UpdateTime() {
    // The flag is never cleared, so a component starts one loop at most. A call made without a
    // valid host leaves it unset, and UpdateTime can be called again once a host is set.
    if (_loopRunning || timeApiUrl().empty()) return;
    _loopRunning = true;
    Platform::Engine::Current().System<Platform::RoutineScheduler>().Start(UpdateLoop(), *this);
}

Platform::Routine TimeFetcher::UpdateLoop() {
    while (true) {
        Fetch({});
        // Chosen right after the fetch starts. While the first reply is still pending the pause is
        // kRetryInterval, so even a successful first fetch is followed by another about a second
        // later, and only then by pauses of _updateInterval.
        co_await Platform::WaitForSeconds(_isFetched ? _updateInterval : kRetryInterval);
    }
}

void TimeFetcher::Fetch(std::function<void(UtcDateTime)> onSuccess) {
    // Queued before the in-flight check, so that a caller arriving during a request is served by
    // its answer. UpdateLoop passes an empty function, which is not queued.
    if (onSuccess) _awaiting.push_back(std::move(onSuccess));
    if (_request) return;
    const std::string url = timeApiUrl();
    if (url.empty()) {
        Fail();
        return;
    }
    Platform::HttpRequestOptions options;
    const float timeout =
        _requestTimeout > 0.f && std::isfinite(_requestTimeout) ? _requestTimeout : kDefaultRequestTimeout;
    // At least 1 ms: a timeout of 0.0004 s would otherwise round to 0.
    options.timeout = std::chrono::milliseconds(std::max(1L, std::lround(timeout * 1000.f)));
    options.maxBodyBytes = kMaxReplyBytes;
    // Must be set before AwaitReply starts, which dereferences it at once.
    _request = Platform::Engine::Current().System<Platform::HttpClient>().Get(url, options);
    Platform::Engine::Current().System<Platform::RoutineScheduler>().Start(AwaitReply(), *this);
}

// A plain frame wait rather than WaitUntil: with gcc 12, a condition wait whose function captures
// non-trivial state (a shared_ptr) destroys that state one time too many.
Platform::Routine TimeFetcher::AwaitReply() {
    while (!_request->done()) co_await Platform::NextFrame();
    // The member is emptied before the reply is handled, so a handler that asks for a new fetch
    // starts a request instead of joining this finished one. The local pointer keeps the reply
    // alive meanwhile.
    const std::shared_ptr<Platform::HttpRequest> request = std::move(_request);
    _request.reset();
    OnReply(*request);
}

void TimeFetcher::OnReply(const Platform::HttpRequest& request) {
    std::optional<UtcDateTime> time;
    if (request.succeeded()) time = ParseResponse(request.body());
    // A time equal to the stored one is accepted, and the first answer has nothing to be compared
    // with.
    if (!time || (_isFetched && *time < _lastFetchedTime)) {
        Fail();
        return;
    }
    FetchTime(*time);
    // Taken out of the member first, since a callback may call GetTime, which appends to _awaiting
    // and would disturb the loop.
    auto awaiting = std::move(_awaiting);
    _awaiting.clear();
    for (auto& callback : awaiting) callback(*time);
}

void TimeFetcher::Fail() {
    // Cleared before the signal, so that a callback queued by a handler that retries is not
    // dropped with the old ones.
    _awaiting.clear();
    onFailedWebRequest.Dispatch();
}

void TimeFetcher::FetchTime(UtcDateTime time) {
    // All three fields are set before the signal, so handlers calling now() already get the new
    // time.
    _isFetched = true;
    _lastFetchedTime = time;
    _fetchedAtRealtime = Platform::Time::realtimeSinceStartup();
    onTimeUpdate.Dispatch(time);
}

std::optional<UtcDateTime> TimeFetcher::ParseResponse(const std::string& body) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return std::nullopt;
    const auto it = reply.find("datetime");
    if (it == reply.end() || !it->is_string()) return std::nullopt;
    return ParseDateTime(it->get_ref<const std::string&>());
}

// Walks the text with the cursor i: number() takes exactly the given count of digits or leaves the
// cursor alone, and accept() takes one character if it matches. "2024-05-01T02:30:00.25+05:30"
// yields 250,000 microseconds and an offset of 330 minutes, hence 21:00:00.25 UTC on 30 April.
std::optional<UtcDateTime> TimeFetcher::ParseDateTime(std::string_view s) {
    std::size_t i = 0;
    auto number = [&](int digits, int& out) {
        if (i + static_cast<std::size_t>(digits) > s.size()) return false;
        out = 0;
        for (int k = 0; k < digits; ++k) {
            const char c = s[i + static_cast<std::size_t>(k)];
            if (!IsDigit(c)) return false;
            out = out * 10 + (c - '0');
        }
        i += static_cast<std::size_t>(digits);
        return true;
    };
    auto accept = [&](char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    };

    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(4, year) || !accept('-') || !number(2, month) || !accept('-') || !number(2, day))
        return std::nullopt;
    if (!accept('T') && !accept('t')) return std::nullopt;
    if (!number(2, hour) || !accept(':') || !number(2, minute) || !accept(':') || !number(2, second)) {
        return std::nullopt;
    }
    long long micros = 0;
    if (accept('.')) {
        int count = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++count) {
            // Digits past the sixth are consumed but dropped, without rounding: ".1234567" gives
            // 123,456.
            if (count < 6) micros = micros * 10 + (s[i] - '0');
        }
        if (count == 0) return std::nullopt;
        // Pads short fractions to microseconds: ".5" becomes 500,000.
        for (int k = count; k < 6; ++k) micros *= 10;
    }
    int offsetMinutes = 0;
    if (!accept('Z') && !accept('z')) {
        if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return std::nullopt;
        const int sign = s[i] == '-' ? -1 : 1;
        ++i;
        int offsetHours = 0, offsetMins = 0;
        if (!number(2, offsetHours)) return std::nullopt;
        if (i < s.size()) {
            // The colon is optional, so its result is ignored; a colon with no minutes after it
            // still fails in number().
            accept(':');
            if (!number(2, offsetMins)) return std::nullopt;
        }
        if (offsetHours > 14 || offsetMins > 59) return std::nullopt;
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
    }
    // Trailing text makes the whole value invalid.
    if (i != s.size()) return std::nullopt;

    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() catches what digit counts cannot, such as month 13 or 30 February. A leap second
    // written as :60 is refused too.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // The offset is subtracted because a zone with a positive offset is ahead of UTC.
    return UtcDateTime(std::chrono::sys_days(date)) + std::chrono::hours(hour) +
           std::chrono::minutes(minute) + std::chrono::seconds(second) + TimeSpan(micros) -
           std::chrono::minutes(offsetMinutes);
}

}  // namespace Marvek::Core::Utilities

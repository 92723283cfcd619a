/*
 * Checks a fetcher that asks an HTTP service for the time, stores the reply in UTC and counts on
 * from it, and the helpers that format, split and parse times. Requests go to local servers in
 * real time while the engine's clock moves by frames, so tests step frames with a short sleep
 * until a condition holds. A fetcher is built with its host already set; changing the host later
 * redirects its next request. Event counters are attached after creation, and the cheat offset is
 * kept in a save file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "../../../Platform/Net/LocalHttpServer.h"
#include "../Saves/SaveFixture.h"
#include "CoreSdk/Core/Utilities/TimeFetcher.h"
#include "CoreSdk/Core/Utilities/TimeUtilities.h"
#include "Platform/Core/Engine.h"

using namespace Marvek::Core::Utilities;
using namespace std::chrono;
using namespace std::chrono_literals;
using Platform::Engine;
using Platform::SceneObject;

namespace {

// 2024-05-01 (a Wednesday) 12:00:00.25 UTC, as the service states it from a +02:00 zone.
const UtcDateTime kServiceTime = UtcDateTime(sys_days(2024y / May / 1)) + 12h + 250ms;
// The unix time is the whole second 12:00:00, while the text carries a further 0.25 s. A result
// equal to kServiceTime must therefore come from the text, with the two hours of offset taken off.
const std::string kServiceReply =
    R"({"abbreviation":"UTC","datetime":"2024-05-01T14:00:00.250000+02:00","unixtime":1714564800})";

std::string Origin(const LocalHttpServer& server) {
    return "http://127.0.0.1:" + std::to_string(server.port());
}
// Cuts the last character off the port's URL to leave the origin. That URL must not be empty,
// since pop_back on an empty string is undefined.
std::string Origin(const RefusingPort& port) {
    std::string url = port.url();
    url.pop_back();
    return url;
}

double Seconds(TimeSpan span) {
    return duration<double>(span).count();
}

// Steps frames, letting a little real time pass for the transfers, until `done` holds.
bool StepUntil(Engine& engine, const std::function<bool()>& done, int maxFrames = 3000) {
    // The condition is asked before each frame and once more for the result, so it runs repeatedly
    // and should change nothing. If it holds at the start, no frame is stepped; the default limit
    // of 3000 frames lasts at least three real seconds.
    for (int i = 0; i < maxFrames && !done(); ++i) {
        engine.Step();
        std::this_thread::sleep_for(1ms);
    }
    return done();
}
void StepSecondsSlowly(Engine& engine, double seconds) {
    // The end is set in engine time, not real time; the sleep in StepUntil gives transfers a
    // chance to finish between frames.
    const double until = engine.time().time + seconds;
    StepUntil(
        engine, [&] { return engine.time().time >= until; }, 100000);
}

class TimeFetcherTest : public SavesTesting::SaveFolderTest {
protected:
    // A fetcher created under a parent object; it initializes itself as it is created.
    static TimeFetcher& MakeFetcher(Engine& engine, const std::string& host, float updateInterval = 0.f,
                                    float timeout = TimeFetcher::kDefaultRequestTimeout) {
        SceneObject& parent = SceneObject::Create("services");
        // The fields are set inside the callback because the fetcher reads them as it initializes;
        // setting them after Build would be too late for its first attempt.
        SceneObject& o = engine.Build(
            "time",
            [=](SceneObject& f) {
                auto& fetcher = f.AddComponent<TimeFetcher>();
                fetcher._timeApiHost = host;
                fetcher._updateInterval = updateInterval;
                fetcher._requestTimeout = timeout;
            },
            &parent);
        return *o.GetComponent<TimeFetcher>();
    }

    struct Counts {
        int updates = 0;
        int failures = 0;
    };
    // The handlers keep a reference to c, so c must outlive the last event. Events fired before
    // this call are not counted.
    static void Count(TimeFetcher& f, Counts& c) {
        f.onTimeUpdate.On([&c](UtcDateTime) { ++c.updates; });
        f.onFailedWebRequest.On([&c] { ++c.failures; });
    }
};

}  // namespace

TEST_F(TimeFetcherTest, AReplyIsStoredInUtcAndNowCountsOnFromItWithTheOffset) {
    Engine engine;
    // The 100 ms delay keeps the request open while the three calls below join it.
    LocalHttpServer server(LocalHttpServer::Ok(kServiceReply), 100ms);
    TimeFetcher& f = MakeFetcher(engine, Origin(server));
    EXPECT_EQ(TimeFetcher::instance(), &f);
    EXPECT_EQ(f.sceneObject().parent(), nullptr) << "the fetcher leaves its parent";
    EXPECT_TRUE(f.sceneObject().survivesSceneLoads());
    Counts counts;
    Count(f, counts);

    // Several callers while one request is in flight share its answer.
    std::optional<UtcDateTime> first, second;
    UtcDateTime nowInCallback{};
    f.GetTime([&](UtcDateTime t) {
        first = t;
        // Can equal the service time exactly, since no engine time passes between storing the
        // reply and this callback.
        nowInCallback = f.now();
    });
    f.GetTime([&](UtcDateTime t) { second = t; });
    f.Test();
    EXPECT_TRUE(f.requestInFlight());
    ASSERT_TRUE(StepUntil(engine, [&] { return first && second; }));
    EXPECT_EQ(*first, kServiceTime);
    EXPECT_EQ(*second, kServiceTime);
    EXPECT_EQ(nowInCallback, kServiceTime) << "the time is stored before the callback runs";
    EXPECT_EQ(counts.updates, 1) << "one request served all three";
    EXPECT_EQ(counts.failures, 0);
    EXPECT_TRUE(f.isFetched());
    EXPECT_EQ(f.lastFetchedTime(), kServiceTime);
    // With position 0, rfind can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(server.request().rfind("GET /api/timezone/Etc/UTC HTTP/1.1\r\n", 0), 0u) << server.request();

    engine.StepSeconds(10.f);
    // The tolerance is slightly more than one frame at 60 per second.
    EXPECT_NEAR(Seconds(f.now() - kServiceTime), 10.0, 0.02);
    f.AddCheatTime(60);
    // Offsets add up instead of replacing each other: 10 + 60 + 60 = 130 s.
    f.AddCheatTime(60);
    EXPECT_NEAR(Seconds(f.now() - kServiceTime), 130.0, 0.02);
    EXPECT_EQ(f.today(), UtcDateTime(sys_days(2024y / May / 1)));
    f.ResetCheatTime();
    EXPECT_NEAR(Seconds(f.now() - kServiceTime), 10.0, 0.02);
}

TEST_F(TimeFetcherTest, FailedRepliesAreReportedAndLeaveTheStoredTimeAlone) {
    struct Case {
        const char* name;
        std::string response;
        std::chrono::milliseconds delay{};
        float timeout = TimeFetcher::kDefaultRequestTimeout;
    };
    // Left without its closing brace so that cases can add to it. The time is valid and an hour
    // past the stored one, so only the size or the lateness of the reply can be the reason to
    // refuse it.
    const std::string later = R"({"datetime":"2024-05-01T13:00:00+00:00")";
    const Case cases[] = {
        {"server error",
         "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {"not JSON", LocalHttpServer::Ok("<html>busy</html>")},
        {"JSON that is no object", LocalHttpServer::Ok(R"(["2024-05-01T13:00:00+00:00"])")},
        {"no datetime", LocalHttpServer::Ok(R"({"utc_datetime":"2024-05-01T13:00:00+00:00"})")},
        {"datetime not text", LocalHttpServer::Ok(R"({"datetime":1714568400})")},
        {"unparsable date", LocalHttpServer::Ok(R"({"datetime":"2024-02-30T13:00:00+00:00"})")},
        {"older than the stored time", LocalHttpServer::Ok(R"({"datetime":"2024-05-01T11:59:59+00:00"})")},
        {"reply too large", LocalHttpServer::Ok(later + R"(,"pad":")" + std::string(70000, 'x') + "\"}")},
        {"timeout", LocalHttpServer::Ok(later + "}"), 2000ms, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LocalHttpServer good(LocalHttpServer::Ok(kServiceReply));
        // Each case begins with a good fetch, so that there is a stored time to leave alone and to
        // compare with: 11:59:59 is refused because 12:00:00.25 is already stored.
        TimeFetcher& f = MakeFetcher(engine, Origin(good), 0.f, c.timeout);
        bool fetched = false;
        f.GetTime([&](UtcDateTime) { fetched = true; });
        ASSERT_TRUE(StepUntil(engine, [&] { return fetched; }));

        LocalHttpServer bad(c.response, c.delay);
        f._timeApiHost = Origin(bad);
        Counts counts;
        Count(f, counts);
        bool called = false;
        f.GetTime([&](UtcDateTime) { called = true; });
        ASSERT_TRUE(StepUntil(engine, [&] { return counts.failures > 0; }));
        // Two more frames let a second failure or a stray callback show up before the exact counts
        // are checked.
        engine.StepFrames(2);
        EXPECT_EQ(counts.failures, 1);
        EXPECT_EQ(counts.updates, 0);
        EXPECT_FALSE(called);
        EXPECT_FALSE(f.requestInFlight());
        EXPECT_EQ(f.lastFetchedTime(), kServiceTime);
    }
}

TEST_F(TimeFetcherTest, TheLoopRetriesEverySecondUntilASuccessThenWaitsTheInterval) {
    Engine engine;
    RefusingPort refusing;
    TimeFetcher& f = MakeFetcher(engine, Origin(refusing), 5.f);
    Counts counts;
    Count(f, counts);
    // Attempts as the fetcher was created, then 1, 2 and 3 s later.
    StepSecondsSlowly(engine, 3.5);
    // 3.5 s lies midway between the attempts at 3 s and 4 s, so small shifts in timing do not
    // change the count.
    EXPECT_EQ(counts.failures, 4);
    EXPECT_FALSE(f.isFetched());

    LocalHttpServer server(LocalHttpServer::Ok(kServiceReply));
    f._timeApiHost = Origin(server);
    // The first success comes from the attempt at 4 s. The loop chose its next pause before that
    // reply landed, so one more attempt follows at 5 s; from then on one every 5 s (10 s, 15 s).
    StepSecondsSlowly(engine, 12.0);
    // Stepping ends at 3.5 + 12 = 15.5 s, after successes at 4, 5, 10 and 15 s.
    EXPECT_EQ(counts.updates, 4);
    EXPECT_EQ(counts.failures, 4);

    // A second fetcher stays inert: it is not the instance and starts no loop.
    TimeFetcher& other = MakeFetcher(engine, Origin(server), 1.f);
    Counts otherCounts;
    Count(other, otherCounts);
    // With an interval of 1 s a running loop would try more than once in this time, so zero events
    // means there is none.
    StepSecondsSlowly(engine, 2.0);
    EXPECT_EQ(TimeFetcher::instance(), &f);
    EXPECT_EQ(otherCounts.updates + otherCounts.failures, 0);
    EXPECT_NE(other.sceneObject().parent(), nullptr);
}

TEST_F(TimeFetcherTest, WithoutAValidHostNothingIsFetched) {
    struct UrlCase {
        const char* host;
        const char* url;
    };
    // A host may carry a port or end in a slash. A path, user info before an @, a space, a missing
    // host or scheme, or a scheme such as ftp gives an empty URL.
    for (const UrlCase& c :
         {UrlCase{"https://time.example.org", "https://time.example.org/api/timezone/Etc/UTC"},
          UrlCase{"https://time.example.org/", "https://time.example.org/api/timezone/Etc/UTC"},
          UrlCase{"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/timezone/Etc/UTC"}, UrlCase{"", ""},
          UrlCase{"time.example.org", ""}, UrlCase{"ftp://time.example.org", ""}, UrlCase{"https://", ""},
          UrlCase{"https://time.example.org/api", ""}, UrlCase{"https://evil.example@time.example.org", ""},
          UrlCase{"https://time example.org", ""}}) {
        SCOPED_TRACE(c.host);
        // Made with no engine or scene object: building the URL needs just the host field.
        TimeFetcher probe;
        probe._timeApiHost = c.host;
        EXPECT_EQ(probe.timeApiUrl(), c.url);
    }

    Engine engine;
    TimeFetcher& f = MakeFetcher(engine, "", 1.f);
    Counts counts;
    Count(f, counts);
    StepSecondsSlowly(engine, 2.5);
    EXPECT_EQ(counts.failures, 0) << "no loop runs without a host";
    bool called = false;
    f.GetTime([&](UtcDateTime) { called = true; });
    // No frame is stepped between the call and this check, so the failure has to be reported from
    // within GetTime.
    EXPECT_EQ(counts.failures, 1) << "an explicit fetch fails at once";
    EXPECT_FALSE(called);
}

TEST_F(TimeFetcherTest, BeforeAnyReplyNowIsTheDeviceClockPlusTheSavedOffsetWhichSurvivesARestart) {
    {
        // The inner scope ends this engine before the next one is created, as a restart would.
        Engine engine;
        TimeFetcher& f = MakeFetcher(engine, "");
        EXPECT_NEAR(Seconds(f.now() - TimeFetcher::DeviceUtcNow()), 0.0, 1.0);
        f.AddCheatTime(60);
        f.AddCheatTime(60);
        EXPECT_NEAR(Seconds(f.now() - TimeFetcher::DeviceUtcNow()), 120.0, 1.0);
        // 120 + INT32_MAX does not fit an int, so the sum stops at INT32_MAX. The later call then
        // gives INT32_MAX + (120 - INT32_MAX) = 120, the value expected on disk.
        f.AddCheatTime(INT32_MAX);
        EXPECT_EQ(f.cheatAddTime(), seconds(INT32_MAX)) << "held within the saved int";
        f.AddCheatTime(120 - INT32_MAX);
    }
    const std::string file = "Saves/CrossLevel/TimeFetcher.save";
    EXPECT_EQ(Disk<int>("AddTimeCheat", file, 0), 120);
    // Without dropping what is held in memory, the second fetcher could get its offset from there
    // and the test would prove nothing about the file.
    Marvek::Core::Saves::SavesStorage::ClearCash();
    Platform::SaveFiles::DropAll();

    Engine engine;
    TimeFetcher& f = MakeFetcher(engine, "");
    EXPECT_EQ(f.cheatAddTime(), 120s);
    f.ResetCheatTime();
    // The fallback of -1 tells a saved 0 from a missing entry.
    EXPECT_EQ(Disk<int>("AddTimeCheat", file, -1), 0);
}

TEST(TimeUtilitiesTest, TextsAndWeeksKeepTheirQuirks) {
    using TU = TimeUtilities;
    struct SpanCase {
        TimeSpan span;
        bool showSeconds;
        const char* text;
    };
    // The day part, with its leading colon, appears once a full day is reached: 26 h 3 min 4 s
    // becomes 1 day and 2 h. Below that the text starts with the hours.
    for (const SpanCase& c :
         {SpanCase{24h + 2h + 3min + 4s, true, ":1D:02H:03M:04S"}, SpanCase{2h + 5min, false, "02H:05M"},
          SpanCase{59s, true, "00H:00M:59S"}, SpanCase{23h + 59min + 999ms, false, "23H:59M"},
          SpanCase{10 * 24h + 1min, false, ":10D:00H:01M"}}) {
        EXPECT_EQ(TU::FormatTimeSpan(c.span, c.showSeconds), c.text);
    }
    struct TimerCase {
        float seconds;
        const char* text;
    };
    // Full hours are dropped: 3725 s is 1 h 2 min 5 s and shows as 02:05. 59.9996 rounds up and
    // carries into the minutes, and values that are not finite show as zero.
    for (const TimerCase& c :
         {TimerCase{65.f, "01:05"}, TimerCase{3725.f, "02:05"}, TimerCase{0.f, "00:00"},
          TimerCase{59.9996f, "01:00"}, TimerCase{std::numeric_limits<float>::quiet_NaN(), "00:00"},
          TimerCase{std::numeric_limits<float>::infinity(), "00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TU::FormatTimer(c.seconds), c.text);
    }

    const UtcDateTime wednesday = UtcDateTime(sys_days(2024y / May / 1)) + 15h;
    EXPECT_EQ(TU::GetStartOfWeek(wednesday), UtcDateTime(sys_days(2024y / April / 28)) + 15h)
        << "weeks start on Sunday and keep the time of day";
    const UtcDateTime sunday = UtcDateTime(sys_days(2024y / April / 28)) + 9h;
    EXPECT_EQ(TU::GetStartOfWeek(sunday), sunday);
}

TEST(TimeUtilitiesTest, ServiceDateTimesParseToUtcOrNotAtAll) {
    const UtcDateTime noon = UtcDateTime(sys_days(2024y / May / 1)) + 12h;
    struct Case {
        const char* text;
        std::optional<UtcDateTime> time;
    };
    // The offset is subtracted: 17:30 - 5:30 and 04:00 + 8:00 both give noon, while 00:30 at
    // +01:00 falls on the evening before. Digits past the microsecond are cut, not rounded, so
    // .123456789 gives 123456. A missing zone, an impossible date or hour, an empty fraction or
    // trailing characters give no value.
    for (const Case& c :
         {Case{"2024-05-01T12:00:00Z", noon}, Case{"2024-05-01T12:00:00+00:00", noon},
          Case{"2024-05-01T17:30:00+05:30", noon}, Case{"2024-05-01T04:00:00-0800", noon},
          Case{"2024-05-01T14:00:00+02", noon}, Case{"2024-05-01T12:00:00.5Z", noon + 500ms},
          Case{"2024-05-01T12:00:00.123456789Z", noon + 123456us},
          Case{"2024-05-01T00:30:00+01:00", noon - 12h - 30min}, Case{"2024-05-01T12:00:00", std::nullopt},
          Case{"2024-13-01T12:00:00Z", std::nullopt}, Case{"2023-02-29T12:00:00Z", std::nullopt},
          Case{"2024-05-01T24:00:00Z", std::nullopt}, Case{"2024-05-01 12:00:00Z", std::nullopt},
          Case{"2024-05-01T12:00:00Zjunk", std::nullopt}, Case{"2024-05-01T12:00:00.Z", std::nullopt},
          Case{"2024-05-01T12:00:00+25:00", std::nullopt}, Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeFetcher::ParseDateTime(c.text), c.time);
    }
}

TEST_F(TimeFetcherTest, DayAndWeekFunctionsReadTheFetchedClock) {
    Engine engine;
    LocalHttpServer server(LocalHttpServer::Ok(R"({"datetime":"2024-05-01T18:30:00+00:00"})"));
    TimeFetcher& f = MakeFetcher(engine, Origin(server));
    std::optional<TimeSpan> untilNextDay;
    std::optional<UtcDateTime> weekStart;
    f.GetTime([&](UtcDateTime) {
        // The helpers are passed no fetcher; they answer from the time just stored, 18:30, which
        // leaves 5 h 30 min to midnight.
        untilNextDay = TimeUtilities::GetTimeUntilNextDay();
        weekStart = TimeUtilities::GetStartOfCurrentWeek();
    });
    ASSERT_TRUE(StepUntil(engine, [&] { return untilNextDay.has_value(); }));
    EXPECT_EQ(*untilNextDay, 5h + 30min);
    // Unlike GetStartOfWeek, this start drops the time of day: Sunday at midnight, not at 18:30.
    EXPECT_EQ(*weekStart, UtcDateTime(sys_days(2024y / April / 28)));
}

/*
 * Runs HttpClient against real sockets on the loopback address and checks how a request ends: with
 * a body, with an error, or cancelled. Each test makes an Engine, starts a request through the
 * engine's HttpClient, and steps frames, since completion listeners are called from the frame
 * loop. Listeners are attached after Get has returned, which is still in time because even a URL
 * refused at once reports only on the next step. Transfers and server delays take real time, so
 * the stepping helper sleeps between frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Net/HttpClient.h"

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// Steps frames (pausing a little between them, so that real time passes for the transfer)
// until the request is done; answers how many frames ran while it was pending.
int StepUntilDone(Engine& engine, const HttpRequest& request, int maxFrames = 5000) {
    int frames = 0;
    // The frame limit keeps a request that never ends from hanging the run. At 1 ms or more a
    // frame, 5000 frames give up after some five seconds, and the caller then finds done() still
    // false.
    while (!request.done() && frames < maxFrames) {
        engine.Step();
        ++frames;
        if (!request.done()) std::this_thread::sleep_for(1ms);
    }
    return frames;
}

}  // namespace

TEST(HttpClientTest, GetReturnsStatusAndBodyWhileFramesKeepRunning) {
    Engine engine;
    const std::string body = R"({"datetime":"2024-05-01T12:00:00.000000+00:00"})";
    // The answer comes late, so several frames must pass while the request is pending.
    LocalHttpServer server(LocalHttpServer::Ok(body), 150ms);
    auto& http = engine.System<HttpClient>();
    int completions = 0;
    auto request = http.Get(server.url("/api/timezone/Etc/UTC"));
    request->completed.Add([&](HttpRequest& r) {
        ++completions;
        EXPECT_TRUE(r.succeeded());
    });
    EXPECT_EQ(request->state(), HttpState::Pending);

    const long startFrame = engine.time().frameCount;
    const int frames = StepUntilDone(engine, *request);
    ASSERT_TRUE(request->done());
    // With a 150 ms delay and about 1 ms a frame, some hundred frames can pass; asking for more
    // than 5 leaves room for a slow machine.
    EXPECT_GT(frames, 5) << "frames went on while the server took its time";
    // The frame counter must move by exactly the number of steps, so waiting on the network
    // neither skips nor adds a frame.
    EXPECT_EQ(engine.time().frameCount - startFrame, frames);

    EXPECT_EQ(request->state(), HttpState::Succeeded);
    EXPECT_EQ(request->statusCode(), 200);
    EXPECT_EQ(request->body(), body);
    EXPECT_TRUE(request->error().empty());
    EXPECT_EQ(completions, 1);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: 0 if the request line is exact, npos if not.
    EXPECT_EQ(server.request().rfind("GET /api/timezone/Etc/UTC HTTP/1.1\r\n", 0), 0u) << server.request();
    EXPECT_EQ(http.pendingCount(), 0u);
    engine.StepFrames(3);
    EXPECT_EQ(completions, 1) << "completion is reported once";
}

// One row of the failure table. The options are written as time limit, then body cap in bytes; a
// status of 0 means that no status line arrived in time.
struct FailureCase {
    const char* name;
    std::string response;
    std::chrono::milliseconds delay;
    HttpRequestOptions options;
    std::string errorContains;
    long status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpClientFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HttpClientFailureTest, FailsWithAClearError) {
    const FailureCase& c = GetParam();
    Engine engine;
    LocalHttpServer server(c.response, c.delay);
    auto request = engine.System<HttpClient>().Get(server.url(), c.options);
    StepUntilDone(engine, *request);
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->state(), HttpState::Failed);
    EXPECT_NE(request->error().find(c.errorContains), std::string::npos) << request->error();
    EXPECT_EQ(request->statusCode(), c.status);
    // A body over the cap is dropped whole, not left cut off at the cap. The other rows are not
    // held to this.
    if (c.errorContains.find("exceeds") != std::string::npos) {
        EXPECT_TRUE(request->body().empty());
    }
}

const std::string kBig(100000, 'x');

// A length of 100000 can be refused from the header in the second row, while in the third it shows
// only as bytes arrive. The 503 row is a complete transfer that still counts as failed. The lambda
// makes each name part of a test name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{
            "SlowServerHitsTheTimeout", LocalHttpServer::Ok("late"), 3000ms, {200ms, 1024}, "timed out", 0},
        FailureCase{"DeclaredBodyOverTheCap",
                    LocalHttpServer::Ok(kBig),
                    0ms,
                    {5000ms, 1000},
                    "exceeds 1000 bytes",
                    200},
        FailureCase{"UndeclaredBodyOverTheCap",
                    "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + kBig,
                    0ms,
                    {5000ms, 1000},
                    "exceeds 1000 bytes",
                    200},
        FailureCase{"ServerError",
                    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n\r\nbusy",
                    0ms,
                    {5000ms, 1024},
                    "HTTP status 503",
                    503}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientTest, RefusedConnectionFails) {
    Engine engine;
    RefusingPort port;
    auto request = engine.System<HttpClient>().Get(port.url(), {5000ms, 1024});
    StepUntilDone(engine, *request);
    EXPECT_EQ(request->state(), HttpState::Failed);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->statusCode(), 0);
}

TEST(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
    Engine engine;
    auto& http = engine.System<HttpClient>();
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url", ""}) {
        int completions = 0;
        auto request = http.Get(url);
        // The request has already failed here, yet a listener added now is still told, because the
        // report waits for the next Step.
        request->completed.Add([&](HttpRequest&) { ++completions; });
        EXPECT_EQ(request->state(), HttpState::Failed) << url;
        EXPECT_FALSE(request->error().empty()) << url;
        EXPECT_EQ(completions, 0) << "listeners are told from the frame loop, not inside Get";
        engine.Step();
        EXPECT_EQ(completions, 1) << url;
    }
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST(HttpClientTest, EngineShutdownCancelsAPendingRequest) {
    // The server sits outside the inner block, so it outlives the engine. The engine goes after
    // two frames, long before the 3 s answer, and the shared pointer lets the request be read
    // afterwards.
    LocalHttpServer server(LocalHttpServer::Ok("late"), 3000ms);
    std::shared_ptr<HttpRequest> request;
    int completions = 0;
    {
        Engine engine;
        request = engine.System<HttpClient>().Get(server.url(), {5000ms, 1024});
        request->completed.Add([&](HttpRequest&) { ++completions; });
        engine.StepFrames(2);
    }
    EXPECT_EQ(request->state(), HttpState::Failed);
    EXPECT_EQ(request->error(), "cancelled");
    EXPECT_EQ(completions, 0);
}

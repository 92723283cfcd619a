#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/ListenerList.h"

namespace Platform {

enum class HttpState { Pending, Succeeded, Failed };

struct HttpRequestOptions {
    // The whole request, connection included; a value that is not positive means the default.
    std::chrono::milliseconds timeout{10000};
    // A longer response body fails the request.
    std::size_t maxBodyBytes = 1u << 20;
};

// One GET request. Its result is filled in from the frame loop: poll done() or listen to
// `completed`, which fires from the frame loop (never inside HttpClient::Get).
class HttpRequest {
public:
    const std::string& url() const { return _url; }
    HttpState state() const { return _state; }
    bool done() const { return _state != HttpState::Pending; }
    bool succeeded() const { return _state == HttpState::Succeeded; }
    // The response's status (0 when none arrived).
    long statusCode() const { return _statusCode; }
    const std::string& body() const { return _body; }
    // Why the request failed; empty on success.
    const std::string& error() const { return _error; }

    ListenerList<HttpRequest&> completed{ListenerErrors::Log};

private:
    friend class HttpClient;

    std::string _url;
    HttpState _state = HttpState::Pending;
    long _statusCode = 0;
    std::string _body;
    std::string _error;
    std::size_t _maxBody = 0;
    long _timeoutMs = 0;
    bool _overflow = false;
    bool _notified = false;
    void* _easy = nullptr;  // the transfer while it runs
    std::string _errorBuffer;
};

// HTTP and HTTPS GET requests driven from the frame loop: every frame advances the transfers
// without waiting (name lookups run in the background), so a slow server never holds a frame.
// HTTPS always verifies the server's certificate and name; there is no option to turn that
// off. Only http and https URLs are accepted, and redirects of an https request stay on https.
// A status outside 200-299 counts as a failure (with its status code and body kept).
class HttpClient : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;

    HttpClient();
    ~HttpClient() override;

    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequestOptions options = {});

    void Tick() override;
    // Pending requests fail as cancelled, without their completion listeners.
    void Shutdown() override;

    std::size_t pendingCount() const;

private:
    void Finish(HttpRequest& request, int curlCode);
    void Release(HttpRequest& request);
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user);

    void* _multi = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> _active;    // transfers running
    std::vector<std::shared_ptr<HttpRequest>> _toNotify;  // done, listeners not yet told
};

}  // namespace Platform

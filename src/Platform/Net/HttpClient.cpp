/*
 * Runs HTTP GET transfers on libcurl's multi interface, advancing them only when Tick is called.
 * Get sets up a transfer and stores its request in _active; Tick passes finished ones to Finish,
 * which records the outcome and, through Release, moves them to _toNotify, whose listeners Tick
 * then calls. Requests that fail inside Get go straight to _toNotify, so their listeners also wait
 * for Tick. Curl holds raw pointers to the requests, and the shared pointers in _active keep them
 * alive during a transfer.
 */
#include "Platform/Net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Platform {

namespace {

constexpr long kDefaultTimeoutMs = 10000;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The URL's scheme in lower case, or empty for a URL curl cannot parse.
std::string SchemeOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string scheme;
    // With no flags set, curl refuses a URL that lacks a scheme, so Get reports it as malformed.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
            scheme = part;
            curl_free(part);
        }
    }
    curl_url_cleanup(u);
    // Taking unsigned char matters: tolower is undefined for negative char values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}
CURL* Easy(void* p) {
    return static_cast<CURL*>(p);
}

}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles must leave the multi handle before it is cleaned up.
    Shutdown();
    if (_multi) curl_multi_cleanup(Multi(_multi));
}

// Curl calls this for each chunk of the body. The size is checked before appending, so _body never
// exceeds _maxBody: with a limit of 10 and 8 bytes stored, 2 more fit, but a chunk of 4 sets
// _overflow and aborts.
std::size_t HttpClient::Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const std::size_t n = size * count;
    if (request->_body.size() + n > request->_maxBody) {
        request->_overflow = true;
        return 0;  // anything short of n aborts the transfer
    }
    request->_body.append(data, n);
    return n;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpRequestOptions options) {
    auto request = std::make_shared<HttpRequest>();
    request->_url = url;
    request->_maxBody = options.maxBodyBytes;
    request->_timeoutMs =
        options.timeout.count() > 0 ? static_cast<long>(options.timeout.count()) : kDefaultTimeoutMs;

    // Queues the failure instead of invoking completed here, so the caller can attach a listener
    // to the returned request first.
    auto failNow = [&](std::string why) {
        request->_state = HttpState::Failed;
        request->_error = std::move(why);
        _toNotify.push_back(request);
        return request;
    };
    if (!_multi) return failNow("the HTTP client is not available");
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) return failNow("malformed URL");
    if (scheme != "http" && scheme != "https") return failNow("unsupported URL scheme '" + scheme + "'");

    CURL* easy = curl_easy_init();
    if (!easy) return failNow("could not start a transfer");
    request->_easy = easy;
    // Curl writes into this buffer during the transfer, so it must not be resized until the handle
    // is gone. The zero fill makes it read as empty when curl leaves no message.
    request->_errorBuffer.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts on https may not be redirected down to http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request->_timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server announces too large a size; Write enforces the limit when it
    // does not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->_maxBody));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->_errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->_easy = nullptr;
        return failNow("could not start a transfer");
    }
    _active.push_back(request);
    return request;
}

void HttpClient::Tick() {
    if (_multi && !_active.empty()) {
        int running = 0;
        curl_multi_perform(Multi(_multi), &running);  // never waits
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(_multi), &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* request = reinterpret_cast<HttpRequest*>(priv);
            // Finish destroys the easy handle, which invalidates msg, so msg must not be read
            // after this call.
            if (request) Finish(*request, msg->data.result);
        }
    }
    // Listeners run last: one may start new requests.
    auto due = std::move(_toNotify);
    _toNotify.clear();
    for (auto& r : due) {
        if (r->_notified) continue;
        r->_notified = true;
        r->completed.Invoke(*r);
    }
}

void HttpClient::Finish(HttpRequest& request, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(Easy(request._easy), CURLINFO_RESPONSE_CODE, &status);
    request._statusCode = status;
    // CURLE_OK only means the exchange completed: a 404 arrives here with it and still counts as
    // failed, keeping its body.
    if (code == CURLE_OK && status >= 200 && status < 300) {
        request._state = HttpState::Succeeded;
    } else {
        request._state = HttpState::Failed;
        // Checked first because an abort by Write reaches curl's result as a general write error.
        if (request._overflow || code == CURLE_FILESIZE_EXCEEDED) {
            request._error = "response body exceeds " + std::to_string(request._maxBody) + " bytes";
            request._body.clear();
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            request._error = "timed out after " + std::to_string(request._timeoutMs) + " ms";
        } else if (code != CURLE_OK) {
            const char* detail = request._errorBuffer.c_str();
            request._error = *detail ? detail : curl_easy_strerror(code);
        } else {
            request._error = "HTTP status " + std::to_string(status);
        }
    }
    Release(request);
}

void HttpClient::Release(HttpRequest& request) {
    if (request._easy) {
        // Curl requires removal from the multi handle before the easy handle is cleaned up.
        curl_multi_remove_handle(Multi(_multi), Easy(request._easy));
        curl_easy_cleanup(Easy(request._easy));
        request._easy = nullptr;
    }
    auto it =
        std::find_if(_active.begin(), _active.end(), [&](const auto& p) { return p.get() == &request; });
    if (it != _active.end()) {
        // Copied before the erase, so the request stays owned while callers still hold a reference
        // to it.
        _toNotify.push_back(*it);
        _active.erase(it);
    }
}

// Cancels running transfers without calling their listeners. Requests already finished but not yet
// reported lose their notification too, while keeping their recorded state.
void HttpClient::Shutdown() {
    auto active = std::move(_active);
    _active.clear();
    for (auto& r : active) {
        if (r->_easy) {
            curl_multi_remove_handle(Multi(_multi), Easy(r->_easy));
            curl_easy_cleanup(Easy(r->_easy));
            r->_easy = nullptr;
        }
        r->_state = HttpState::Failed;
        r->_error = "cancelled";
        r->_notified = true;
    }
    _toNotify.clear();
}

std::size_t HttpClient::pendingCount() const {
    // Counts running transfers only, not finished requests still waiting for their listeners.
    return _active.size();
}

}  // namespace Platform

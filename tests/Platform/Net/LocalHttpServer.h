/*
 * Provides two local endpoints for client tests: one that answers and one that refuses. The server
 * works on its own thread, which takes one connection at a time, reads up to the blank line that
 * ends the head, waits, and sends the stored bytes. Its loops check a stop flag and a deadline
 * between short waits, so the destructor can set the flag, join, and then close the listening
 * socket. The request head is written by that thread and read by the test's, so a mutex guards it.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

// A one-answer HTTP server on 127.0.0.1 for client tests. It listens on an ephemeral port,
// answers every connection with the same raw response after `delay`, and stops by itself
// after `lifetime` or when destroyed, whichever comes first.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string rawResponse, std::chrono::milliseconds delay = {},
                             std::chrono::milliseconds lifetime = std::chrono::seconds(10))
        : _response(std::move(rawResponse)), _delay(delay) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("socket failed");
        const int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The choice is read back with getsockname below.
        addr.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(_listen, 8) != 0) {
            ::close(_listen);
            throw std::runtime_error("bind or listen failed");
        }
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Set before the thread starts, because Run reads it at once and without a lock.
        _deadline = std::chrono::steady_clock::now() + lifetime;
        _thread = std::thread([this] { Run(); });
    }

    ~LocalHttpServer() {
        // The order matters: the thread uses the listening socket until it is joined, and closing
        // it earlier could hand its number to another socket while it is still polled.
        _stop = true;
        _thread.join();
        ::close(_listen);
    }

    int port() const { return _port; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The head of the last request received.
    std::string request() const {
        // Copied under the lock, since the thread may replace the string when another connection
        // comes in.
        std::lock_guard lock(_mutex);
        return _request;
    }

    static std::string Ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    bool Running() const { return !_stop && std::chrono::steady_clock::now() < _deadline; }

    void Run() {
        while (Running()) {
            pollfd p{_listen, POLLIN, 0};
            // Zero is a timeout and a negative value an error; both go back to the Running check.
            // Blocking in accept instead would leave the destructor waiting in join.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            Serve(fd);
            ::close(fd);
        }
    }

    void Serve(int fd) {
        std::string head;
        char buf[2048];
        // The search covers all that was read so far, so a blank line split between two reads is
        // still found.
        while (Running() && head.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // The client closed the connection or it broke: nothing is sent, and the previously
            // stored head stays.
            if (n <= 0) return;
            head.append(buf, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard lock(_mutex);
            _request = head;
        }
        const auto answerAt = std::chrono::steady_clock::now() + _delay;
        while (Running() && std::chrono::steady_clock::now() < answerAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::size_t sent = 0;
        while (Running() && sent < _response.size()) {
            // send may take fewer bytes than offered, as a 100000-byte body easily shows, so the
            // loop goes on from the count already sent. MSG_NOSIGNAL turns a closed connection
            // into an error result instead of a signal that would end the test process.
            const ssize_t n = ::send(fd, _response.data() + sent, _response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client went away
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
    }

    std::string _response;
    std::chrono::milliseconds _delay;
    std::chrono::steady_clock::time_point _deadline;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::string _request;
    std::thread _thread;
};

// A port on 127.0.0.1 that is bound but never listens: connections to it are refused.
class RefusingPort {
public:
    // Holding the bound socket for the object's life keeps the port from being given to another
    // process that might answer on it.
    RefusingPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            throw std::runtime_error("bind failed");
        }
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
    }
    ~RefusingPort() { ::close(_fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _fd = -1;
    int _port = 0;
};

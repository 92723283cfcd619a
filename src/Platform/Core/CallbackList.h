#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Core/Log.h"

namespace Platform {

// Listeners of one engine-side event (a video reaching its end, an SDK becoming ready).
// A listener added during a dispatch waits for the next one; one removed during a dispatch is
// not called any more. An exception escaping a listener is reported and the others still run.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // Answers an id for Remove.
    int Add(Callback callback) {
        if (!callback) return 0;
        const int id = _nextId++;
        _entries.push_back(Entry{id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }

    bool Remove(int id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->id == id) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { _entries.clear(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            try {
                (*e.callback)(args...);
            } catch (...) {
                Log::Exception(std::current_exception(), "event listener");
            }
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Callback> callback;  // shared so that a listener may remove itself
    };

    bool Contains(int id) const {
        for (const Entry& e : _entries) {
            if (e.id == id) return true;
        }
        return false;
    }

    std::vector<Entry> _entries;
    int _nextId = 1;
};

}  // namespace Platform

#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// The listeners of a UI event (a click, a value change), addressed by the id Add returns.
// A listener added during an invocation waits for the next one; one removed during an invocation
// is not called any more.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Answers the listener's id (never 0); an empty function is not added and answers 0.
    int Add(Listener listener) {
        if (!listener) return 0;
        auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(listener), false});
        _entries.push_back(entry);
        return entry->id;
    }

    // Answers whether a listener with that id was there.
    bool Remove(int id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id; });
        if (it == _entries.end()) return false;
        (*it)->removed = true;
        _entries.erase(it);
        return true;
    }

    void RemoveAll() {
        for (auto& e : _entries) e->removed = true;
        _entries.clear();
    }

    std::size_t count() const { return _entries.size(); }

    // Calls the listeners in the order they were added. An exception from a listener ends the
    // invocation and reaches the caller.
    void Invoke(Args... args) {
        const auto snapshot = _entries;
        for (const auto& e : snapshot) {
            if (!e->removed) e->fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 1;
};

}  // namespace Platform

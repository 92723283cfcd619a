#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"

namespace Platform {

// What a listener list does with an exception that escapes one of its listeners.
enum class ListenerErrors {
    Propagate,  // the invocation ends there and the exception reaches the caller
    Log,        // reported through Log::Exception; the other listeners still run
};

// The listeners of one event (a click, a value change, a video reaching its end, an object being
// destroyed), addressed by the id Add returns and called in the order they were added. A listener
// added during an invocation waits for the next one (a nested invocation is a next one); one removed
// during an invocation is not called any more. Invoking allocates nothing: the list is iterated in
// place, and entries removed meanwhile are dropped when the outermost invocation ends.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    // `where` names the event in the reports of the Log policy.
    explicit ListenerList(ListenerErrors errors, const char* where = "event listener")
        : _errors(errors), _where(where) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() {
        if (!_frames) return;
        // Destroyed by one of its listeners: the running ones are freed when the outermost
        // invocation returns, and every invocation stops after its current listener.
        Frame* outermost = _frames;
        for (Frame* f = _frames; f; f = f->outer) {
            f->listGone = true;
            outermost = f;
        }
        outermost->orphans = std::move(_entries);
    }

    // Answers the listener's id (never 0); an empty function is not added and answers 0.
    int Add(Listener listener) { return AddEntry(nullptr, std::move(listener)); }
    // A listener that lives as long as `owner`: once the owner is destroyed it is never called
    // again (for closures that capture a component or a model).
    int Add(const Object& owner, Listener listener) {
        return AddEntry(owner.lifeToken(), std::move(listener));
    }

    // Answers whether a listener with that id was there.
    bool Remove(int id) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i]->id == id && !_entries[i]->removed) {
                Unlist(i);
                return true;
            }
        }
        return false;
    }

    void RemoveAll() {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            if (!_entries[i]->removed) Unlist(i);
        }
    }

    // Listeners still to be called (an owner's listener counts until its owner is destroyed).
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& e : _entries) {
            if (e->Live()) ++n;
        }
        return n;
    }
    bool empty() const { return count() == 0; }

    void Invoke(Args... args) {
        Frame frame(_frames);
        _frames = &frame;
        struct Exit {
            ListenerList& list;
            Frame& frame;
            ~Exit() {
                if (frame.listGone) return;
                list._frames = frame.outer;
                if (!list._frames) list.Compact();
            }
        } exit{*this, frame};

        const std::size_t end = _entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            // A node of its own: it stays put while listeners add others, and stays allocated
            // until the outermost invocation ends.
            Entry& e = *_entries[i];
            if (e.removed) continue;
            if (!e.Live()) {
                Unlist(i);
                continue;
            }
            if (_errors == ListenerErrors::Propagate) {
                e.fn(args...);
            } else {
                try {
                    e.fn(args...);
                } catch (...) {
                    Log::Exception(std::current_exception(), _where);
                }
            }
            if (frame.listGone) return;
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        std::shared_ptr<LifeToken> owner;
        bool removed = false;
        bool Live() const { return !removed && (!owner || owner->alive); }
    };
    // One invocation under way, innermost first.
    struct Frame {
        explicit Frame(Frame* o) : outer(o) {}
        Frame* outer;
        bool listGone = false;
        std::vector<std::unique_ptr<Entry>> orphans;
    };

    int AddEntry(std::shared_ptr<LifeToken> owner, Listener listener) {
        if (!listener) return 0;
        const int id = _nextId++;
        _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(listener), std::move(owner)}));
        return id;
    }

    void Unlist(std::size_t i) {
        _entries[i]->removed = true;
        if (_frames) {
            _stale = true;
        } else {
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void Compact() {
        if (!_stale) return;
        _stale = false;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    Frame* _frames = nullptr;
    ListenerErrors _errors;
    const char* _where;
    int _nextId = 1;
    bool _stale = false;
};

}  // namespace Platform

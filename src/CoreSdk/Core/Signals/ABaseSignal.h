#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "CoreSdk/Core/Signals/Api/ISignal.h"
#include "CoreSdk/Core/Signals/Api/ISignalCallback.h"
#include "CoreSdk/Core/Signals/SignalHandler.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Object.h"

namespace Marvek::Core::Signals {

// Thrown by the subscription operations that take a callback object.
class SignalError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline constexpr const char* kSignalAlreadyContains = "Signal already contains this callback.";
inline constexpr const char* kSignalDoesNotContain = "Signal does not contain this callback.";

// The subscription list of a signal and every operation on it except dispatching. Handlers run
// highest priority first; equal priorities run in subscription order.
template <class... Args>
class ABaseSignal : public Api::ISignal {
    struct Core;

public:
    using Handler = SignalHandler<Args...>;
    class Callback;
    using CallbackPtr = std::shared_ptr<Callback>;

    ABaseSignal(const ABaseSignal&) = delete;
    ABaseSignal& operator=(const ABaseSignal&) = delete;
    ~ABaseSignal() override {
        if (_life) _life->alive = false;
    }

    int count() const override {
        if (!_core) return 0;
        int n = 0;
        for (const Entry& e : _core->entries) {
            if (!e.removedAt && e.cb->_handler.targetAlive()) ++n;
        }
        return n;
    }
    int dispatchCount() const override { return _dispatchCount; }
    void dispatchCount(int value) { _dispatchCount = value; }
    bool dispatchedAtLeastOnce() const override { return _dispatchCount > 0; }
    // Lets a handler that relays into this signal know when the signal is gone.
    const std::shared_ptr<Platform::LifeToken>& lifeToken() const {
        if (!_life)
            _life = _pool ? Platform::MakePooled<Platform::LifeToken>(_pool)
                          : std::make_shared<Platform::LifeToken>();
        return _life;
    }

    // Makes the list with room for this many subscriptions (and, with `spare`, one subscription
    // kept for the next to take), so that they subscribe without allocating: for a pooled
    // object's first activation rather than the frame of its first event.
    [[gnu::noinline]] void Reserve(std::size_t subscriptions, bool spare = false) {
        Core& core = EnsureCore();
        core.entries.reserve(subscriptions);
        if (spare && !core.spare)
            core.spare = Platform::MakePooled<Callback>(_pool, typename Callback::Key{}, _core,
                                                        Handler([](const Args&...) {}));
    }

    // Unsubscribes `callback` and lets it go. When the signal keeps it for its next subscription,
    // it holds nothing of this one from here on (its target's token included), so that a model
    // reused by its owner is not held by a subscription it dropped.
    static void Drop(CallbackPtr& callback) {
        CallbackPtr cb = std::move(callback);
        if (!cb) return;
        cb->Off();
        if (cb.use_count() != 2) return;
        if (auto core = cb->_signal.lock(); core && core->spare == cb) cb->Clear();
    }

    // A closure that captures a component or model (`this`): subscribed for as long as `owner`
    // lives, never called once it is destroyed. Member functions go through On(target, method),
    // which tracks the target the same way.
    template <class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, const Args&...>) CallbackPtr
        On(const Platform::Object& owner, F&& closure) {
        return On(Handler::Tied(owner, std::forward<F>(closure)));
    }
    // Any handler. A bare closure is the exception: it is called until it is removed, so it may
    // capture only what outlives the signal (a closure capturing `this` takes the owner form).
    // Out of line, like Subscribe: a subscriber's call site only makes the handler.
    [[gnu::noinline]] CallbackPtr On(Handler handler) {
        // A lasting subscription, dispatched every frame, stays on the heap next to the owner it
        // was made with; only a signal of a model made per event has its own pool.
        return Subscribe(_pool, std::move(handler));
    }
    // Subscribes a callback object of this signal again; throws when it is already subscribed.
    CallbackPtr On(const CallbackPtr& callback) {
        RequireOwn(callback);
        if (callback->_added) throw SignalError(kSignalAlreadyContains);
        _core->Append(callback);
        return callback;
    }
    // With `single`, an equal handler already subscribed is returned instead.
    CallbackPtr On(Handler handler, bool single) {
        if (single) {
            if (CallbackPtr existing = Get(handler)) return existing;
        }
        return On(std::move(handler));
    }
    CallbackPtr On(bool isOn, Handler handler) { return isOn ? On(std::move(handler)) : Off(handler); }
    CallbackPtr On(bool isOn, Handler handler, bool single) {
        return isOn ? On(std::move(handler), single) : Off(handler);
    }
    template <class Target, class C, class M>
    requires std::is_member_function_pointer_v<M C::*> CallbackPtr On(Target* target, M C::*method) {
        return On(Handler(target, method));
    }

    template <class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, const Args&...>) CallbackPtr
        Once(const Platform::Object& owner, F&& closure) {
        return Once(Handler::Tied(owner, std::forward<F>(closure)));
    }
    // Out of line, like Subscribe.
    [[gnu::noinline]] CallbackPtr Once(Handler handler) {
        // From the engine's free lists: one-shot subscriptions come and go with every event.
        CallbackPtr cb = Subscribe(Platform::CurrentBlocks(), std::move(handler));
        cb->Countdown(1);
        return cb;
    }
    // With `single`, an equal handler already subscribed is returned untouched (an unlimited
    // subscription stays unlimited).
    CallbackPtr Once(Handler handler, bool single) {
        if (single) {
            if (CallbackPtr existing = Get(handler)) return existing;
        }
        return Once(std::move(handler));
    }
    CallbackPtr Once(const CallbackPtr& callback) {
        On(callback);
        callback->Countdown(1);
        return callback;
    }
    CallbackPtr Once(bool isOn, Handler handler) { return isOn ? Once(std::move(handler)) : Off(handler); }
    CallbackPtr Once(bool isOn, Handler handler, bool single) {
        return isOn ? Once(std::move(handler), single) : Off(handler);
    }
    template <class Target, class C, class M>
    requires std::is_member_function_pointer_v<M C::*> CallbackPtr Once(Target* target, M C::*method) {
        return Once(Handler(target, method));
    }

    // Removes every subscription with an equal handler; returns the first of them (or null).
    CallbackPtr Off(const Handler& handler) { return _core ? _core->OffHandler(handler) : nullptr; }
    // Throws when the callback is not subscribed.
    CallbackPtr Off(const CallbackPtr& callback) {
        if (!Has(callback)) throw SignalError(kSignalDoesNotContain);
        _core->Remove(*callback);
        return callback;
    }
    template <class Target, class C, class M>
    requires std::is_member_function_pointer_v<M C::*> CallbackPtr Off(Target* target, M C::*method) {
        return Off(Handler(target, method));
    }
    void OffAll() override {
        if (_core) _core->RemoveAll();
    }

    bool Has(const Handler& handler) const { return Get(handler) != nullptr; }
    bool Has(const CallbackPtr& callback) const {
        return _core && callback && callback->_added && callback->_signal.lock() == _core;
    }
    template <class Target, class C, class M>
    requires std::is_member_function_pointer_v<M C::*>
    bool Has(Target* target, M C::*method) const { return Has(Handler(target, method)); }
    // The first subscription (in run order) with an equal handler, or null.
    CallbackPtr Get(const Handler& handler) const {
        if (!_core) return nullptr;
        for (const Entry& e : _core->entries) {
            if (!e.removedAt && e.cb->_handler == handler) return e.cb;
        }
        return nullptr;
    }

    // One subscription. It holds its signal weakly: once the signal is gone, Off() does nothing.
    class Callback final : public Api::ISignalCallback, public std::enable_shared_from_this<Callback> {
        struct Key {};
        friend class ABaseSignal;

    public:
        Callback(Key, const std::shared_ptr<Core>& signal, Handler handler)
            : _signal(signal), _handler(std::move(handler)) {}

        const Handler& handler() const { return _handler; }
        int priority() const override { return _priority; }
        int countdown() const override { return _countdown; }
        bool IsAddedToSignal() const override { return _added && !_signal.expired(); }

        Callback& On() override {
            if (auto core = _signal.lock()) {
                if (_added) throw SignalError(kSignalAlreadyContains);
                core->Append(this->shared_from_this());
            }
            return *this;
        }
        Callback& Once() override {
            On();
            return Countdown(1);
        }
        Callback& Off() override {
            if (auto core = _signal.lock(); core && _added) core->Remove(*this);
            return *this;
        }
        Callback& When(Predicate predicate) override {
            _whenPredicate.push_back(std::move(predicate));
            return *this;
        }
        Callback& OffWhen(Predicate predicate, bool late = true) override {
            (late ? _offWhenLatePredicate : _offWhenEarlyPredicate).push_back(std::move(predicate));
            return *this;
        }
        // Re-sorts the signal's list, also when this callback is not in it.
        Callback& Priority(int value) override {
            _priority = value;
            if (auto core = _signal.lock()) core->Sort();
            return *this;
        }
        Callback& Countdown(int value) override {
            _countdown = value;
            return *this;
        }

    private:
        // Lets go of what the subscription holds, so that it can be kept for the next one.
        void Clear() {
            _handler = Handler([](const Args&...) {});  // drops the target's token and the closure
            _whenPredicate.clear();
            _offWhenEarlyPredicate.clear();
            _offWhenLatePredicate.clear();
            _priority = 0;
            _countdown = -1;
        }
        static bool AllTrue(const std::vector<Predicate>& predicates) {
            for (const Predicate& p : predicates) {
                if (!p()) return false;
            }
            return true;
        }

        std::weak_ptr<Core> _signal;
        std::vector<Predicate> _whenPredicate;
        std::vector<Predicate> _offWhenEarlyPredicate;
        std::vector<Predicate> _offWhenLatePredicate;
        Handler _handler;
        int _priority = 0;
        int _countdown = -1;
        bool _added = false;  // in its signal's live list
    };

protected:
    // The list and the token are made when first needed: most signals of a model made per event
    // (a walk, a task) are never subscribed to, and then cost no allocation.
    ABaseSignal() = default;
    // The list and the token from `pool`, for the signals of models made per event (a floating
    // message). Signals dispatched every frame stay with the first form, next to their owner.
    explicit ABaseSignal(Platform::BlockPool* pool) : _pool(pool) {}

    // Runs the subscriptions with the payload. The list lives in a shared core held for the
    // whole dispatch, so a handler may destroy the signal's owner without harm.
    void DispatchWith(const Args&... args) {
        // Counted before any handler runs: a handler may destroy the signal.
        ++_dispatchCount;
        if (!_core || _core->entries.empty()) return;  // most per-frame signals have nobody listening
        std::shared_ptr<Core> core = _core;
        core->Dispatch(args...);
    }

private:
    // A subscription's place in the list. Removals during a dispatch only stamp the entry (the
    // dispatches under way still iterate it); the list is compacted when the outermost one ends.
    struct Entry {
        CallbackPtr cb;
        std::uint64_t removedAt = 0;  // the removal stamp, 0 while listed
    };

    struct Core {
        explicit Core(Platform::BlockPool* pool) : entries(Platform::BlockAllocator<Entry>(pool)) {}

        std::vector<Entry, Platform::BlockAllocator<Entry>> entries;
        int depth = 0;               // dispatches under way
        std::uint64_t removals = 0;  // stamps handed out during the current outermost dispatch
        bool stale = false;          // stamped entries await compaction
        bool unsorted = false;       // an order change waits for the outermost dispatch to end
        // The last dropped subscription, for the next subscription to take instead of a new block
        // once nobody else holds it: a component that subscribes when switched on and
        // unsubscribes when switched off subscribes without allocating from its second time on.
        // Cleared as soon as nobody else holds it (Off(handler) hands it to its caller first).
        // Last: a dispatch reads the fields above.
        CallbackPtr spare;

        void Append(const CallbackPtr& cb) {
            entries.push_back(Entry{cb});
            cb->_added = true;
            Sort();
        }
        // Stable, so that equal priorities keep subscription order at any count. While a dispatch
        // runs the order stays as it began: subscriptions added meanwhile sit at the end. Out of
        // line, like the other list edits below: a dispatch's own loop stays small.
        [[gnu::noinline]] void Sort() {
            if (depth > 0) {
                unsorted = true;
                return;
            }
            // An insertion sort: the list is sorted but for the few entries just added or
            // re-prioritised, and it needs no buffer.
            for (std::size_t i = 1; i < entries.size(); ++i) {
                if (entries[i - 1].cb->_priority >= entries[i].cb->_priority) continue;
                Entry moving = std::move(entries[i]);
                std::size_t j = i;
                for (; j > 0 && entries[j - 1].cb->_priority < moving.cb->_priority; --j) {
                    entries[j] = std::move(entries[j - 1]);
                }
                entries[j] = std::move(moving);
            }
        }
        [[gnu::noinline]] void Unlist(std::size_t i) {
            entries[i].cb->_added = false;
            if (depth > 0) {
                entries[i].removedAt = ++removals;
                stale = true;
            } else {
                CallbackPtr dropped = std::move(entries[i].cb);
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                Keep(std::move(dropped));
            }
        }
        // Only once out of the list: clearing the handler may run a closure's destructors, and
        // those may subscribe or unsubscribe here.
        void Keep(CallbackPtr dropped) {
            if (dropped->watched() || (spare && spare.use_count() == 1)) return;
            spare = std::move(dropped);
            if (spare.use_count() == 1) spare->Clear();
        }
        // Out of line: the dispatch of every frame only tests `stale`.
        [[gnu::noinline]] void DropStale() {
            CallbackPtr dropped;
            if (!spare || spare.use_count() != 1) {
                for (Entry& e : entries) {
                    if (e.removedAt && e.cb.use_count() == 1 && !e.cb->watched()) {
                        dropped = std::move(e.cb);
                        break;
                    }
                }
            }
            std::erase_if(entries, [](const Entry& e) { return e.removedAt != 0; });
            stale = false;
            if (dropped) Keep(std::move(dropped));
        }
        // The spare if nobody else holds it and it is not listed again, cleared.
        CallbackPtr TakeSpare() {
            CallbackPtr cb = std::move(spare);
            if (!cb || cb.use_count() != 1 || cb->_added) return nullptr;
            cb->Clear();
            return cb;
        }
        [[gnu::noinline]] void Remove(Callback& cb) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].cb.get() == &cb && !entries[i].removedAt) {
                    Unlist(i);
                    return;
                }
            }
        }
        void RemoveAll() {
            for (std::size_t i = entries.size(); i-- > 0;) {
                if (!entries[i].removedAt) Unlist(i);
            }
        }
        // Out of line, like Subscribe.
        [[gnu::noinline]] CallbackPtr OffHandler(const Handler& handler) {
            CallbackPtr first;
            for (std::size_t i = entries.size(); i-- > 0;) {
                if (entries[i].removedAt || !(entries[i].cb->_handler == handler)) continue;
                first = entries[i].cb;
                Unlist(i);
            }
            return first;
        }
        // Drops spent subscriptions and those whose target is gone.
        void Sweep() {
            for (std::size_t i = entries.size(); i-- > 0;) {
                const Callback& c = *entries[i].cb;
                if (!entries[i].removedAt && (c._countdown == 0 || !c._handler.targetAlive())) Unlist(i);
            }
        }
        void Compact() {
            if (stale) DropStale();
            removals = 0;
            if (unsorted) {
                unsorted = false;
                Sort();
            }
        }

        // Iterates the list in place. The entries this dispatch runs are those listed when it
        // began: the ones before `end` that were not yet removed. Each runs if its callback is
        // subscribed at its turn (so one removed and added again before its turn still runs).
        void Dispatch(const Args&... args) {
            struct Depth {
                Core& core;
                explicit Depth(Core& c) : core(c) { ++core.depth; }
                ~Depth() {
                    if (--core.depth == 0) core.Compact();
                }
            };
            {
                Depth depthGuard(*this);
                const std::size_t end = entries.size();
                const std::uint64_t begun = removals;
                for (std::size_t i = 0; i < end; ++i) {
                    if (entries[i].removedAt && entries[i].removedAt <= begun) continue;
                    // The entry keeps its callback alive until compaction, after this dispatch.
                    Callback* cb = entries[i].cb.get();
                    if (!cb->_offWhenEarlyPredicate.empty() &&
                        Callback::AllTrue(cb->_offWhenEarlyPredicate)) {
                        cb->Off();
                    }
                    if (cb->_added && !cb->_handler.targetAlive()) {
                        // Its target is gone: running it would touch freed memory.
                        cb->Off();
                        continue;
                    }
                    if (cb->_added && cb->_countdown != 0 && Callback::AllTrue(cb->_whenPredicate)) {
                        cb->_handler(args...);
                        // Only after the handler returned: a throwing handler keeps its runs.
                        if (cb->_countdown > 0) --cb->_countdown;
                    }
                    if (!cb->_offWhenLatePredicate.empty() && Callback::AllTrue(cb->_offWhenLatePredicate)) {
                        cb->Off();
                    }
                }
                // Skipped when a handler threw.
                Sweep();
            }
        }
    };

    Core& EnsureCore() {
        if (!_core)
            _core = _pool ? Platform::MakePooled<Core>(_pool, _pool) : std::make_shared<Core>(nullptr);
        return *_core;
    }

    // Out of line: subscriptions are made in the frames of events (a character switching on, an
    // order taken), where every inlined copy of this body at each subscriber's call site is code
    // fetched from memory; one copy per signal type is shared by them all and stays cached.
    [[gnu::noinline]] CallbackPtr Subscribe(Platform::BlockPool* pool, Handler handler) {
        EnsureCore();
        CallbackPtr cb = _core->TakeSpare();
        if (cb) {
            cb->_handler = std::move(handler);
        } else {
            cb = Platform::MakePooled<Callback>(pool, typename Callback::Key{}, _core, std::move(handler));
        }
        _core->Append(cb);
        return cb;
    }

    void RequireOwn(const CallbackPtr& callback) const {
        if (!callback) throw std::invalid_argument("The callback is null.");
        if (!_core || callback->_signal.lock() != _core)
            throw std::invalid_argument("The callback belongs to another signal.");
    }

    std::shared_ptr<Core> _core;
    mutable std::shared_ptr<Platform::LifeToken> _life;
    Platform::BlockPool* _pool = nullptr;
    int _dispatchCount = 0;
};

}  // namespace Marvek::Core::Signals

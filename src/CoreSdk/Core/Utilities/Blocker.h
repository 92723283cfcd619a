#pragma once

#include <functional>
#include <vector>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Core::Utilities {

// A hold counted by the objects that hold it: blocked while any sender remains. Only the first
// sender's arrival (onBlock) and the last one's departure (onUnblock) are announced. Senders are
// compared by object identity, which is never reused; a destroyed sender keeps holding until it
// is removed or the blocker is cleared.
class Blocker : public Platform::Object {
    PLATFORM_OBJECT(Blocker, Platform::Object)

    Blocker() = default;
    // The callbacks run just before the matching signal is dispatched.
    Blocker(std::function<void()> onBlockCallback, std::function<void()> onUnblockCallback);

    bool isBlocked() const { return !_blockObjects.empty(); }
    int blockersCount() const { return static_cast<int>(_blockObjects.size()); }
    // The senders in the order added; a destroyed one reads empty but keeps its identity.
    const std::vector<Platform::Ref<const Platform::Object>>& blockObjects() const { return _blockObjects; }
    bool Contains(const Platform::Object& sender) const;

    // Room for this many senders, so that holding up to them costs no allocation.
    void Reserve(std::size_t count) { _blockObjects.reserve(count); }
    // A sender already present changes nothing, so one Remove releases it.
    void Add(const Platform::Object& sender);
    // Nothing happens on an unblocked blocker or for a sender that is not present.
    void Remove(const Platform::Object& sender);
    // By identity, so that a sender that is already destroyed can still be released.
    void Remove(Platform::ObjectId sender);
    // Announces onUnblock while the senders are still held, then drops them all, including
    // any added by the announcement's handlers.
    void ClearAll();
    // Drops everything without an announcement and removes every subscriber of both signals.
    virtual void Dispose();

private:
    void Block();
    void Unblock();

    // First: a walker asks whether it is blocked every frame.
    std::vector<Platform::Ref<const Platform::Object>> _blockObjects;

public:
    Signals::TheSignal<> onBlock;
    Signals::TheSignal<> onUnblock;

private:
    std::function<void()> _onBlockCallback;
    std::function<void()> _onUnblockCallback;
};

}  // namespace Marvek::Core::Utilities

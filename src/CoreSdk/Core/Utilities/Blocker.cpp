/*
 * Keeps a list of distinct senders and announces only the changes between empty and not empty. Add
 * and Remove change the list first and announce afterwards, so their handlers already see the new
 * state. ClearAll announces first, and Dispose empties the list silently.
 */
#include "CoreSdk/Core/Utilities/Blocker.h"

#include <algorithm>

namespace Marvek::Core::Utilities {

Blocker::Blocker(std::function<void()> onBlockCallback, std::function<void()> onUnblockCallback)
    : _onBlockCallback(std::move(onBlockCallback)), _onUnblockCallback(std::move(onUnblockCallback)) {}

bool Blocker::Contains(const Platform::Object& sender) const {
    // Matching by id rather than by pointer still works for entries whose object is destroyed.
    const Platform::ObjectId id = sender.instanceId();
    return std::any_of(_blockObjects.begin(), _blockObjects.end(),
                       [id](const Platform::Ref<const Platform::Object>& r) { return r.id() == id; });
}

void Blocker::Add(const Platform::Object& sender) {
    if (Contains(sender)) return;
    _blockObjects.emplace_back(&sender);
    // Adding A and then B announces once, since the size is 2 after B.
    if (_blockObjects.size() == 1) Block();
}

void Blocker::Remove(const Platform::Object& sender) {
    Remove(sender.instanceId());
}

void Blocker::Remove(Platform::ObjectId id) {
    if (!isBlocked()) return;
    auto it = std::find_if(_blockObjects.begin(), _blockObjects.end(),
                           [id](const Platform::Ref<const Platform::Object>& r) { return r.id() == id; });
    if (it == _blockObjects.end()) return;
    _blockObjects.erase(it);
    if (_blockObjects.empty()) Unblock();
}

void Blocker::ClearAll() {
    if (isBlocked()) Unblock();
    _blockObjects.clear();
}

void Blocker::Dispose() {
    // The callbacks and senders are dropped without passing through Unblock, which keeps this
    // silent.
    _onBlockCallback = nullptr;
    _onUnblockCallback = nullptr;
    _blockObjects.clear();
    onBlock.OffAll();
    onUnblock.OffAll();
}

void Blocker::Block() {
    if (_onBlockCallback) _onBlockCallback();
    onBlock.Dispatch();
}

void Blocker::Unblock() {
    if (_onUnblockCallback) _onUnblockCallback();
    onUnblock.Dispatch();
}

}  // namespace Marvek::Core::Utilities

/*
 * Checks that a Blocker holds a set of senders and signals only when that set stops or starts
 * being empty: onBlock for the first sender in, onUnblock for the last one out. ClearAll signals
 * while the senders are still held and empties the set afterwards, whereas Dispose empties it
 * silently and drops the subscribers. Handlers may call back into the Blocker, so the tests record
 * the state a handler sees as well as the final one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Core/Utilities/Blocker.h"

using Marvek::Core::Utilities::Blocker;

namespace {

// Adds nothing to its base; a test needs only objects with separate identities.
class Sender : public Platform::Object {};

// Counts the announcements and what handlers saw while they ran.
struct Watch {
    // The handlers capture this, so a Watch must stay at its address for as long as its Blocker
    // can signal.
    explicit Watch(Blocker& b) : blocker(b) {
        b.onBlock.On([this] {
            ++blocks;
            seen.push_back("block blocked=" + std::to_string(blocker.isBlocked()) +
                           " count=" + std::to_string(blocker.blockersCount()));
        });
        b.onUnblock.On([this] {
            ++unblocks;
            seen.push_back("unblock blocked=" + std::to_string(blocker.isBlocked()) +
                           " count=" + std::to_string(blocker.blockersCount()));
        });
    }
    Blocker& blocker;
    int blocks = 0;
    int unblocks = 0;
    std::vector<std::string> seen;
};

}  // namespace

TEST(Blocker, AnnouncesOnlyTheFirstArrivalAndTheLastDeparture) {
    Sender a, b;
    Blocker blocker;
    Watch w(blocker);
    blocker.Add(a);
    blocker.Add(b);
    blocker.Remove(a);
    EXPECT_TRUE(blocker.isBlocked());
    EXPECT_EQ(w.blocks, 1);
    EXPECT_EQ(w.unblocks, 0);
    blocker.Remove(b);
    EXPECT_FALSE(blocker.isBlocked());
    // The set is changed before the signal goes out: the handlers already see count 1 on blocking
    // and 0 on unblocking.
    EXPECT_EQ(w.seen, (std::vector<std::string>{"block blocked=1 count=1", "unblock blocked=0 count=0"}));

    // A repeated Add does not stack.
    blocker.Add(a);
    blocker.Add(a);
    EXPECT_EQ(blocker.blockersCount(), 1);
    // One removal undoes both additions, because a sender is either present or not.
    blocker.Remove(a);
    EXPECT_FALSE(blocker.isBlocked());
    EXPECT_EQ(w.blocks, 2);
    EXPECT_EQ(w.unblocks, 2);

    // Removing a sender that is not present, or from an unblocked blocker, is silent.
    blocker.Remove(a);
    blocker.Add(b);
    // The sender is absent while b holds the block, so neither the count nor the signals may move.
    blocker.Remove(a);
    EXPECT_TRUE(blocker.isBlocked());
    EXPECT_EQ(w.unblocks, 2);
}

TEST(Blocker, CallbacksRunBeforeTheSignals) {
    std::vector<std::string> order;
    // The constructor takes the block callback first and the unblock callback second.
    Blocker blocker([&] { order.push_back("block callback"); }, [&] { order.push_back("unblock callback"); });
    blocker.onBlock.On([&] { order.push_back("onBlock"); });
    blocker.onUnblock.On([&] { order.push_back("onUnblock"); });
    Sender a;
    blocker.Add(a);
    blocker.Remove(a);
    EXPECT_EQ(order,
              (std::vector<std::string>{"block callback", "onBlock", "unblock callback", "onUnblock"}));
}

TEST(Blocker, ClearAllAnnouncesWhileStillHeldAndDropsLateArrivals) {
    Sender a, b, late;
    Blocker blocker;
    Watch w(blocker);
    blocker.ClearAll();  // unblocked: no announcement
    EXPECT_EQ(w.unblocks, 0);

    blocker.Add(a);
    blocker.Add(b);
    // Subscribed after the Watch, so the Watch has already recorded count 2 when this adds a third
    // sender. The blocker is still blocked at that moment, so the arrival causes no onBlock.
    blocker.onUnblock.Once([&] { blocker.Add(late); });
    blocker.ClearAll();
    EXPECT_EQ(w.unblocks, 1);
    EXPECT_EQ(w.seen.back(), "unblock blocked=1 count=2");
    EXPECT_FALSE(blocker.isBlocked());  // the sender added by the handler went with the rest
    EXPECT_EQ(blocker.blockersCount(), 0);
}

TEST(Blocker, NestedCallsAnnounceInsideTheRunningDispatch) {
    Sender a, b;
    Blocker blocker;
    std::vector<std::string> order;
    blocker.onBlock.On([&] {
        order.push_back("block");
        blocker.Remove(a);  // 1 -> 0 from inside onBlock
    });
    blocker.onUnblock.On([&] {
        order.push_back("unblock");
        // Two entries exist when this first runs, so b is added. The limit would end the exchange
        // if the handlers kept triggering each other.
        if (order.size() < 4) blocker.Add(b);
    });
    blocker.Add(a);
    EXPECT_EQ(order, (std::vector<std::string>{"block", "unblock", "block"}));
    // The nested Add(b) blocked, and its own onBlock removed `a` (absent): b still holds.
    EXPECT_TRUE(blocker.isBlocked());
    EXPECT_TRUE(blocker.Contains(b));
}

TEST(Blocker, DisposeIsSilentAndDropsSubscribers) {
    Sender a;
    Blocker blocker;
    Watch w(blocker);
    blocker.Add(a);
    // Called while a still holds, the situation in which an ordinary removal would have signalled.
    blocker.Dispose();
    EXPECT_FALSE(blocker.isBlocked());
    EXPECT_EQ(w.unblocks, 0);
    EXPECT_EQ(blocker.onBlock.count(), 0);
    EXPECT_EQ(blocker.onUnblock.count(), 0);
}

TEST(Blocker, SendersAreIdentitiesNotAddresses) {
    Blocker blocker;
    // Raw storage with the right alignment lets two senders live one after the other at the same
    // address.
    alignas(Sender) unsigned char storage[sizeof(Sender)];
    auto* old = new (storage) Sender;
    blocker.Add(*old);
    old->~Sender();
    EXPECT_TRUE(blocker.isBlocked());  // a destroyed sender still holds
    // The entry remains in the list, but its reference to the destroyed sender now tests false.
    EXPECT_FALSE(blocker.blockObjects()[0]);

    auto* fresh = new (storage) Sender;
    ASSERT_EQ(static_cast<void*>(old), static_cast<void*>(fresh));
    // Matching by address would release the old sender's hold here; the new object has its own
    // identity, so nothing is removed.
    blocker.Remove(*fresh);
    EXPECT_TRUE(blocker.isBlocked());
    blocker.Add(*fresh);
    // The dead sender's entry and the new one count separately despite the shared address.
    EXPECT_EQ(blocker.blockersCount(), 2);
    fresh->~Sender();
}

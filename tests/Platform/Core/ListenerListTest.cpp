/*
 * Checks what happens when listeners change, break or destroy the list that is calling them. The
 * listeners capture the list and the test's locals by reference, so they can call back into the
 * list in the middle of Invoke, and what they record shows who ran and in which order. One test
 * plays the same script under both error policies; the others cover nested invocation, the end of
 * an owner and the end of the list itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/ListenerList.h"
#include "Platform/Core/Log.h"

using namespace Platform;

namespace {

class Owner : public Object {};

class ListenerListErrors : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters are reached through static calls and outlast a test, so errors logged
        // earlier must not count here.
        Log::ResetCounters();
        Log::Quiet(true);
    }
    void TearDown() override { Log::Quiet(false); }
};

}  // namespace

TEST_F(ListenerListErrors, ExceptionPolicyDecidesWhetherTheOthersRun) {
    for (ListenerErrors policy : {ListenerErrors::Log, ListenerErrors::Propagate}) {
        SCOPED_TRACE(policy == ListenerErrors::Log ? "log" : "propagate");
        Log::ResetCounters();
        ListenerList<int> list{policy, "test event"};
        std::vector<std::string> calls;
        // The first listener needs the id of one added after it, so it captures this variable by
        // reference and reads it only when it runs.
        int doomed = 0;
        list.Add([&](int) {
            calls.push_back("first");
            list.Remove(doomed);
        });
        list.Add([&](int) {
            calls.push_back("thrower");
            throw std::runtime_error("boom");
        });
        doomed = list.Add([&](int) { calls.push_back("doomed"); });
        list.Add([&](int) { calls.push_back("last"); });

        if (policy == ListenerErrors::Log) {
            // "doomed" was still in the list when Invoke began, yet it is skipped because "first"
            // removed it before its turn.
            list.Invoke(1);
            EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "last"}));
            EXPECT_EQ(Log::errorCount(), 1);
            EXPECT_NE(Log::lastError().find("test event"), std::string::npos);
        } else {
            EXPECT_THROW(list.Invoke(1), std::runtime_error);
            EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower"}));
            EXPECT_EQ(Log::errorCount(), 0);
        }
        // The removal made before the exception holds, and the list works on.
        EXPECT_EQ(list.count(), 3u);
        // Four listeners less the removed one leave three, and removing the same id again reports
        // false.
        EXPECT_FALSE(list.Remove(doomed));
        calls.clear();
        if (policy == ListenerErrors::Log)
            list.Invoke(2);
        else
            EXPECT_THROW(list.Invoke(2), std::runtime_error);
        EXPECT_EQ(calls.front(), "first");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "doomed"), 0);
    }
}

TEST(ListenerList, NestedInvocationSeesChangesMadeBeforeIt) {
    ListenerList<> list{ListenerErrors::Propagate};
    std::vector<std::string> calls;
    int depth = 0;
    int second = 0;
    list.Add([&] {
        calls.push_back("outer" + std::to_string(depth));
        // Only the first call goes on; the nested one returns here, which ends the recursion.
        if (depth++ > 0) return;
        list.Remove(second);
        list.Add([&] { calls.push_back("added"); });
        list.Invoke();  // already sees both changes
    });
    second = list.Add([&] { calls.push_back("second"); });
    list.Invoke();
    // "outer0" comes from the outer call, "outer1" and "added" from the nested one. Back in the
    // outer call, "second" is gone and "added" does not run again, because it joined after that
    // call began.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "added"}));
    EXPECT_EQ(list.count(), 2u);

    // RemoveAll from inside: nothing after it runs, and the list is empty afterwards.
    calls.clear();
    ListenerList<> all{ListenerErrors::Propagate};
    all.Add([&] {
        calls.push_back("a");
        all.RemoveAll();
    });
    all.Add([&] { calls.push_back("b"); });
    all.Invoke();
    all.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_TRUE(all.empty());
}

TEST(ListenerList, OwnersListenerEndsWithItsOwner) {
    ListenerList<> list{ListenerErrors::Propagate};
    auto owner = std::make_unique<Owner>();
    int ownedCalls = 0, plainCalls = 0;
    const int id = list.Add(*owner, [&] { ++ownedCalls; });
    list.Add([&] { ++plainCalls; });
    list.Invoke();
    owner.reset();
    // The count drops as soon as the owner is gone, before another Invoke.
    EXPECT_EQ(list.count(), 1u);
    list.Invoke();
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(plainCalls, 2);
    EXPECT_FALSE(list.Remove(id));  // dropped by the invocation
}

TEST(ListenerList, ListenerMayDestroyTheList) {
    auto list = std::make_unique<ListenerList<>>(ListenerErrors::Propagate);
    std::vector<std::string> calls;
    std::string captured = "kept alive while it runs";
    list->Add([&, captured] {
        // This destroys the list whose Invoke is still on the stack; that Invoke must return
        // without calling the next listener.
        list.reset();
        calls.push_back(captured);  // its own state outlives the list until it returns
    });
    list->Add([&] { calls.push_back("after"); });
    list->Invoke();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"kept alive while it runs"});

    // Also from inside a nested invocation.
    list = std::make_unique<ListenerList<>>(ListenerErrors::Log);
    bool nested = false;
    list->Add([&] {
        if (nested) {
            list.reset();
            return;
        }
        nested = true;
        list->Invoke();
        // The inner call has destroyed the list, so from here on this listener may touch only the
        // test's locals.
        calls.push_back("outer resumed");
    });
    list->Invoke();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(calls.back(), "outer resumed");
}

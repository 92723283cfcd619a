#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/InlineFunction.h"

using Platform::BlockPool;
using Platform::InlineFunction;

namespace {

// Counts its live copies, to show each copy is destroyed exactly once.
struct Counted {
    static inline int live = 0;
    std::shared_ptr<int> value;
    std::array<char, 64> padding{};  // larger than the inline room
    explicit Counted(int v) : value(std::make_shared<int>(v)) { ++live; }
    Counted(const Counted& o) : value(o.value), padding(o.padding) { ++live; }
    ~Counted() { --live; }
    int operator()(int add) const { return *value + add; }
};

}  // namespace

TEST(BlockPoolTest, AGivenBackBlockIsHandedOutAgainForTheSameSizeClass) {
    Platform::Engine engine;
    BlockPool& pool = engine.blocks();
    void* a = pool.Allocate(40);
    void* b = pool.Allocate(1500);  // beyond the pooled sizes: from the heap
    EXPECT_EQ(pool.liveBlocks(), 2u);
    pool.Deallocate(a, 40);
    pool.Deallocate(b, 1500);
    void* again = pool.Allocate(33);  // the same 48-byte class
    if (BlockPool::kPooling) EXPECT_EQ(again, a);
    pool.Deallocate(again, 33);
    EXPECT_EQ(pool.liveBlocks(), 0u);
}

TEST(BlockPoolTest, ObjectsMadeInTheEngineOutliveItAndAreFreedIntoItsPoolAfterwards) {
    std::shared_ptr<std::string> kept;
    std::weak_ptr<std::string> watch;
    {
        Platform::Engine engine;
        kept = Platform::MakePooled<std::string>(Platform::CurrentBlocks(), "still here");
        watch = kept;
    }
    // The engine is gone: the string and its pool stay until the last block is given back
    // (a leak or a use after free shows under the sanitizer build).
    EXPECT_EQ(*kept, "still here");
    kept.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Platform::CurrentBlocks(), nullptr);
    auto heap = Platform::MakePooled<int>(Platform::CurrentBlocks(), 3);  // no engine: the heap
    EXPECT_EQ(*heap, 3);
}

TEST(InlineFunctionTest, CopiesMovesAndEmptiesKeepEveryClosureAliveExactlyOnce) {
    for (bool small : {true, false}) {
        SCOPED_TRACE(small ? "inline" : "on the heap");
        Counted::live = 0;
        {
            InlineFunction<int(int)> f;
            EXPECT_FALSE(f);
            if (small) {
                auto value = std::make_shared<int>(5);
                f = [value](int add) { return *value + add; };
            } else {
                f = Counted(5);
            }
            InlineFunction<int(int)> copy = f;
            InlineFunction<int(int)> moved = std::move(f);
            EXPECT_FALSE(f);  // NOLINT(bugprone-use-after-move): a moved-from function is empty
            EXPECT_THROW(f(0), std::bad_function_call);  // NOLINT(bugprone-use-after-move)
            EXPECT_EQ(copy(1), 6);
            EXPECT_EQ(moved(2), 7);
            copy = moved;
            moved = nullptr;
            EXPECT_FALSE(moved);
            EXPECT_THROW(moved(0), std::bad_function_call);
            EXPECT_EQ(copy(3), 8);
            EXPECT_EQ(Counted::live, small ? 0 : 1);
        }
        EXPECT_EQ(Counted::live, 0);
    }
}

TEST(InlineFunctionTest, AnEmptyStdFunctionOrNullPointerMakesAnEmptyFunction) {
    InlineFunction<void()> fromFunction = std::function<void()>();
    void (*none)() = nullptr;
    InlineFunction<void()> fromPointer = none;
    EXPECT_FALSE(fromFunction);
    EXPECT_FALSE(fromPointer);
    EXPECT_THROW(fromFunction(), std::bad_function_call);
}

#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"

using namespace Platform;

namespace {
struct CountedSystem : FrameSystem {
    static constexpr FramePhase kPhase = FramePhase::Update;
    static inline int made = 0;
    int ticks = 0;
    CountedSystem() { ++made; }
    void Tick() override { ++ticks; }
};
}  // namespace

// A system belongs to the engine that made it: an engine inside another, and one made after
// another has gone (perhaps where it stood), each make and tick their own, once.
TEST(EngineSystemsTest, EachEngineMakesItsOwnSystemsOnceAndTicksOnlyThem) {
    CountedSystem::made = 0;
    {
        Engine outer;
        CountedSystem& first = outer.System<CountedSystem>();
        EXPECT_EQ(&outer.System<CountedSystem>(), &first);
        {
            Engine inner;
            CountedSystem& own = inner.System<CountedSystem>();
            EXPECT_NE(&own, &first);
            inner.Step();
            EXPECT_EQ(own.ticks, 1);
            EXPECT_EQ(first.ticks, 0);
        }
        EXPECT_EQ(&outer.System<CountedSystem>(), &first);
        outer.Step();
        EXPECT_EQ(first.ticks, 1);
    }
    Engine later;
    EXPECT_EQ(later.System<CountedSystem>().ticks, 0);
    EXPECT_EQ(CountedSystem::made, 3);
}

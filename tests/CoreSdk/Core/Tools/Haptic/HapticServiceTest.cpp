/*
 * Drives the haptic service through its interface and checks the result against the record of
 * plays kept by the engine's haptics system. The fixture builds a boot object holding a container,
 * the installer and a component with a bound service reference, so each test reaches the service
 * as a game component would. Tests that depend on the end of a pattern step the engine's clock,
 * because the playing flag is cleared by the library's stop report and not by the service call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Tools/Haptic/HapticInstaller.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Devices/Haptics.h"

using namespace CoreSdk::Core::Tools::Haptic;
using CoreSdk::Core::Modules::CrossSceneContainer;
using CoreSdk::Core::Modules::Modules;
using Platform::HapticKind;
using Platform::Ref;
using Platform::SceneObject;

namespace {

class HapticUser : public Platform::Component {
    PLATFORM_OBJECT(HapticUser, Platform::Component)
    Ref<IHapticService> hapticService;
    static void DeclareBinds(Platform::BindTable<HapticUser>& t) { t.Add(&HapticUser::hapticService); }
};

class HapticServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& boot = engine.Build("boot", [](SceneObject& o) {
            o.AddComponent<CrossSceneContainer>();
            o.AddComponent<HapticInstaller>();
            o.AddComponent<HapticUser>();
        });
        user = Ref<HapticUser>(boot.GetComponent<HapticUser>());
    }
    IHapticService& service() { return *user->hapticService; }
    // Gives access to playing(), which the tests read from the concrete class. The cast is to a
    // reference, so a different implementation behind the interface throws std::bad_cast instead
    // of yielding null.
    HapticService& concrete() { return dynamic_cast<HapticService&>(service()); }
    Platform::Haptics& library() { return engine.System<Platform::Haptics>(); }
    std::vector<HapticKind> played() {
        std::vector<HapticKind> out;
        for (const auto& r : library().played()) out.push_back(r.kind);
        return out;
    }

    Platform::Engine engine;
    Ref<HapticUser> user;
};

using Operation = void (IHapticService::*)();
// Pairs each interface call with the kind it must record. The rows follow the library's numbering
// from 0 to 8, and the first test relies on SoftImpact being last.
const std::vector<std::pair<Operation, HapticKind>> kOperations{
    {&IHapticService::Selection, HapticKind::Selection},
    {&IHapticService::Success, HapticKind::Success},
    {&IHapticService::Warning, HapticKind::Warning},
    {&IHapticService::Failure, HapticKind::Failure},
    {&IHapticService::LightImpact, HapticKind::LightImpact},
    {&IHapticService::MediumImpact, HapticKind::MediumImpact},
    {&IHapticService::HeavyImpact, HapticKind::HeavyImpact},
    {&IHapticService::RigidImpact, HapticKind::RigidImpact},
    {&IHapticService::SoftImpact, HapticKind::SoftImpact},
};

}  // namespace

TEST_F(HapticServiceTest, InstalledUnderItsInterfaceAndPlaysEachKindInTheLibrarysNumbering) {
    ASSERT_TRUE(user->hapticService);
    EXPECT_EQ(Modules::Get<IHapticService>(), user->hapticService.get());
    EXPECT_TRUE(service().enabled());
    std::vector<HapticKind> expected;
    for (const auto& [op, kind] : kOperations) {
        (service().*op)();
        expected.push_back(kind);
    }
    EXPECT_EQ(played(), expected);
    // The comparison above uses the same enumerators on both sides, so it would still pass if they
    // were renumbered; this pins the last one to its integer value.
    EXPECT_EQ(static_cast<int>(expected.back()), 8);
}

TEST_F(HapticServiceTest, PlayingIsSetByAStartAndClearedWhenTheLibraryReportsTheStop) {
    EXPECT_FALSE(concrete().playing());
    service().Warning();
    EXPECT_TRUE(concrete().playing());
    engine.StepSeconds(Platform::Haptics::PatternLength(HapticKind::Warning) + 0.05);
    EXPECT_FALSE(concrete().playing());
}

TEST_F(HapticServiceTest, SwitchedOffNothingPlaysAndPlayingStaysAsItWas) {
    service().Failure();
    ASSERT_TRUE(concrete().playing());
    service().enabled(false);
    for (const auto& [op, kind] : kOperations) (service().*op)();
    // The one record is the Failure played before the switch-off; the nine calls in the loop added
    // none.
    EXPECT_EQ(played(), std::vector<HapticKind>{HapticKind::Failure});
    EXPECT_TRUE(concrete().playing()) << "left as it was while switched off";

    // Long enough for the Failure pattern to end: the stop report still clears the flag while the
    // service is off.
    engine.StepSeconds(1.0);
    EXPECT_FALSE(concrete().playing());
    service().LightImpact();
    EXPECT_FALSE(concrete().playing()) << "still off: not set either";

    service().enabled(true);
    service().LightImpact();
    EXPECT_EQ(played().back(), HapticKind::LightImpact);
}

// Plays come with taps, hits and orders: none allocates, the first ones included, nor those past
// the record's bound.
TEST_F(HapticServiceTest, PlaysAllocateNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    // Counting starts after SetUp, so building the engine is left out, but there is no warm-up
    // play.
    test_alloc::AllocationCount count;
    for (std::size_t i = 0; i < Platform::Haptics::kKeptRecords + 8; ++i) service().LightImpact();
    EXPECT_EQ(count.Stop(), 0u);
    EXPECT_EQ(library().played().size(), Platform::Haptics::kKeptRecords);
}

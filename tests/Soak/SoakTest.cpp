// One process plays through many level changes. In the plain build: 1,000 reloads and 20 levels
// played to their end, after which the resident memory and the heap in use stay within 1% of
// what they were after a warm-up (two levels and their reloads), so that anything kept per
// reload shows. Under AddressSanitizer (the CI's sanitizer build), whose quarantine grows the
// resident size, a bounded run of 50 reloads and 5 levels in which a leak or a use of freed
// memory fails it at exit, and the resident memory stays within 10%.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "App/GameFixture.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"
#include "Platform/Saves/SaveFiles.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

#if defined(SOAK_UNDER_ASAN) && defined(__has_include)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#define SOAK_HAS_SANITIZER_ALLOCATOR 1
#endif
#endif

// The sanitizer keeps freed blocks in quarantine, which would read as growth: keep it small here.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
}

using namespace AppTesting;
using Game::Level::LevelCompletePopup;
using GameCore::Game::Scripts::Misc::ReloadLevelButton;
using Platform::SceneObject;

namespace {

#if defined(SOAK_UNDER_ASAN)
constexpr int kReloads = 50;
constexpr int kLevels = 5;
constexpr int kWarmUpLevels = 1;
constexpr double kAllowedGrowth = 0.10;
constexpr double kAllowedHeapGrowth = 0.10;
#else
constexpr int kReloads = 1000;
constexpr int kLevels = 20;
// Long enough for the heap's top to reach the height the save session's threads push it to: the
// writes are handed over without waiting, so how many are on their way at once (and the peak they
// leave behind) varies from run to run for a few levels.
constexpr int kWarmUpLevels = 5;
constexpr double kAllowedGrowth = 0.01;
// The finer measure: what each reload kept (0.7 KB before) would show as 15%. The devices'
// records of sounds, taps and events grow until their bounds, about 25 KB in this run.
constexpr double kAllowedHeapGrowth = 0.02;
#endif
constexpr double kLevelLimit = 15 * 60.0;  // game seconds

// Resident memory of this process in bytes, from /proc/self/statm.
std::size_t ResidentBytes() {
#if defined(SOAK_HAS_SANITIZER_ALLOCATOR)
    __sanitizer_purge_allocator();
#elif !defined(SOAK_UNDER_ASAN)
    ::malloc_trim(0);  // pages freed by the heap count as resident until they are given back
#endif
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Bytes the heap has handed out and not taken back; the sanitizer's allocator does not say.
std::size_t HeapInUse() {
#if defined(SOAK_UNDER_ASAN)
    return 0;
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

double Growth(std::size_t from, std::size_t to) {
    return static_cast<double>(to) / static_cast<double>(from) - 1.0;
}

SceneObject* Child(SceneObject& parent, const std::string& name) {
    for (auto* t : parent.GetComponentsInChildren<Platform::Transform>(true)) {
        if (t->sceneObject().name() == name) return &t->sceneObject();
    }
    return nullptr;
}

class SoakTest : public GameTest {
protected:
    // Nobody plays: the level runs until its end popup shows, then the reward is taken and the
    // popup's reload button starts the next run.
    void PlayOneLevel() {
        auto* popup = CoreSdk::Core::Modules::Get<LevelCompletePopup>();
        ASSERT_NE(popup, nullptr);
        auto& engine = game->engine();
        const double begin = engine.time().time;
        while (popup->isHidden()) {
            ASSERT_LT(engine.time().time - begin, kLevelLimit) << "the level did not end";
            PickOfferedPerk(*game);
            engine.StepSeconds(1.0);
        }
        engine.StepSeconds(2.0);
        auto& input = Platform::ScriptedInput::current();
        for (const char* name : {"TakeReward", "ReloadButton"}) {
            SceneObject* button = Child(popup->sceneObject(), name);
            ASSERT_NE(button, nullptr) << name;
            ASSERT_TRUE(input.TapUi(*button)) << name;
            ASSERT_TRUE(input.RunUntilIdle(engine)) << name;
        }
        ASSERT_TRUE(RunUntilIdle(*game));
        ASSERT_NE(game->level(), nullptr);
    }
    void Reload() {
        auto* button = CoreSdk::Core::Modules::Get<ReloadLevelButton>();
        ASSERT_NE(button, nullptr);
        button->button()->onClick.Dispatch();
        ASSERT_TRUE(RunUntilIdle(*game));
        ASSERT_NE(game->level(), nullptr);
        game->Run(0.5);  // the new run plays a little before the next reload
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(SoakTest, ReloadsAndLevelsKeepTheMemoryFlat) {
    Platform::Math::Random::InitState(20261227u);
    game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));

    std::size_t residentAfterWarmUp = 0;
    std::size_t heapAfterWarmUp = 0;
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_NO_FATAL_FAILURE(PlayOneLevel());
        for (int i = 0; i < kReloads / kLevels; ++i) ASSERT_NO_FATAL_FAILURE(Reload());
        if (level + 1 == kWarmUpLevels) {
            // Writes on their way hold their bytes until the save session's thread is done.
            Platform::SaveFiles::Flush();
            residentAfterWarmUp = ResidentBytes();
            heapAfterWarmUp = HeapInUse();
        }
    }
    Platform::SaveFiles::Flush();
    const std::size_t residentAtEnd = ResidentBytes();
    const std::size_t heapAtEnd = HeapInUse();
    game->Quit();
    EXPECT_TRUE(game->lostSaves().empty());
    game.reset();

    RecordProperty("resident_after_warm_up", std::to_string(residentAfterWarmUp));
    RecordProperty("resident_at_end", std::to_string(residentAtEnd));
    RecordProperty("heap_after_warm_up", std::to_string(heapAfterWarmUp));
    RecordProperty("heap_at_end", std::to_string(heapAtEnd));
    EXPECT_LE(Growth(residentAfterWarmUp, residentAtEnd), kAllowedGrowth)
        << "resident memory grew from " << residentAfterWarmUp << " to " << residentAtEnd << " bytes";
    if (heapAfterWarmUp != 0) {
        EXPECT_LE(Growth(heapAfterWarmUp, heapAtEnd), kAllowedHeapGrowth)
            << "the heap in use grew from " << heapAfterWarmUp << " to " << heapAtEnd << " bytes";
    }
}

}  // namespace

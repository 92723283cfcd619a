// One process plays through many level changes: 50 reloads and 5 levels played to their end. Run
// under AddressSanitizer (the CI's sanitizer build), a leak or a use of freed memory fails it at
// exit; in any build, the resident memory after the last level stays within 10% of that after
// the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "App/GameFixture.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"

#if defined(__has_include)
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

constexpr int kReloads = 50;
constexpr int kLevels = 5;
constexpr double kLevelLimit = 15 * 60.0;  // game seconds

// Resident memory of this process in bytes, from /proc/self/statm.
std::size_t ResidentBytes() {
#if defined(SOAK_HAS_SANITIZER_ALLOCATOR)
    __sanitizer_purge_allocator();
#endif
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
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

    std::size_t afterFirst = 0;
    std::size_t afterLast = 0;
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_NO_FATAL_FAILURE(PlayOneLevel());
        (level == 0 ? afterFirst : afterLast) = ResidentBytes();
        for (int i = 0; i < kReloads / kLevels; ++i) ASSERT_NO_FATAL_FAILURE(Reload());
    }
    game->Quit();
    EXPECT_TRUE(game->lostSaves().empty());
    game.reset();

    const double growth = static_cast<double>(afterLast) / static_cast<double>(afterFirst) - 1.0;
    RecordProperty("resident_after_first_level", std::to_string(afterFirst));
    RecordProperty("resident_after_last_level", std::to_string(afterLast));
    EXPECT_LE(growth, 0.10) << "resident memory grew from " << afterFirst << " to " << afterLast << " bytes";
}

}  // namespace

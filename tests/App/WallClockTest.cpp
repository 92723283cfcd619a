#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Math/Random.h"

using namespace AppTesting;
using Platform::SaveFiles;

namespace {

// The save writer is the one part of the game paced by the machine's clock. How fast the machine
// runs must not reach the game: two runs with one seed tell the same story whether the writer
// writes every frame or holds everything until the quit.
class WallClockTest : public GameTest {
protected:
    void TearDown() override { SaveFiles::clock({}); }

    std::vector<std::string> Story(const std::filesystem::path& folder) {
        Platform::Math::Random::InitState(4242u);
        std::vector<std::string> story;
        auto game = Booted(folder);
        if (!RunUntilIdle(*game)) return {"the level did not start"};
        for (const LoadingStep& step : game->steps())
            story.push_back(step.caption + " " + std::to_string(step.progress) + " @" +
                            std::to_string(step.frame));
        const auto sample = [&](const char* when) {
            using namespace GameCore::Game::Scripts::Combat;
            auto* tower = CoreSdk::Core::Modules::Get<Tower::PlayerTower>();
            auto* waves = CoreSdk::Core::Modules::Get<Waves::WaveStarter>();
            auto* enemies = CoreSdk::Core::Modules::Get<Game::Characters::Core::Enemies::EnemiesController>();
            std::ostringstream line;
            line << when << " t=" << game->engine().time().time
                 << " frame=" << game->engine().time().frameCount
                 << " soft=" << (game->softCurrency() ? game->softCurrency()->amount() : -1.f)
                 << " wave=" << (waves ? waves->wave() : -1)
                 << " tower=" << (tower ? tower->healthModule->amount() : -1.f)
                 << " enemies=" << (enemies ? enemies->models().size() : 0u);
            story.push_back(line.str());
        };
        for (int s = 0; s < 40; ++s) {
            game->Run(1.0);
            sample("play");
        }
        // A reload reads the level's saves back.
        auto* reload = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
        if (!reload) return {"no reload button"};
        reload->button()->onClick.Dispatch();
        if (!RunUntilIdle(*game)) return {"the reload did not finish"};
        for (int s = 0; s < 20; ++s) {
            game->Run(1.0);
            sample("after reload");
        }
        game->Quit();
        return story;
    }
};

TEST_F(WallClockTest, TheSaveWritersPaceDoesNotReachTheGame) {
    SaveFiles::Clock::time_point now{};
    SaveFiles::clock([&now] { return now += std::chrono::hours(1); });  // a write every frame
    const std::vector<std::string> eager = Story(data.path());

    TestSupport::TempDataFolder other;
    const SaveFiles::Clock::time_point held = SaveFiles::Clock::now();
    SaveFiles::clock([held] { return held; });  // the first write, then none until the quit
    const std::vector<std::string> heldBack = Story(other.path());

    ASSERT_GT(eager.size(), 60u);
    EXPECT_EQ(eager, heldBack);
}

}  // namespace

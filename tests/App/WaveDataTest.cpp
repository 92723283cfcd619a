/*
 * Runs CheckWaves on level templates without booting a game. Each shipped level must produce no
 * errors; then one template is damaged in a single place at a time and the error list is searched
 * for the matching message. The damage goes straight into the registered template, so each change
 * is replaced or undone before the next kind is tried, and a last check confirms that the template
 * passes again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/ShippedLevels.h"
#include "CoreSdk/AutoBattlers/Projectiles/ProjectileMover.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/WavesBuilder.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"

using namespace AppTesting;
using GameCore::Game::Loading::Levels::CheckWaves;
using GameCore::Game::Scripts::Combat::Waves::WaveConfigCollection;
using GameCore::Game::Scripts::Combat::Waves::WaveStarter;
using Platform::SceneObject;

namespace {

class WaveDataTest : public GameTest {};

// Matches a fragment, so the tests don't depend on a message's full wording. An empty list gives
// false.
bool Mentions(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors) {
        if (e.find(part) != std::string::npos) return true;
    }
    return false;
}

// Every shipped level keeps the wave rules; a copy of the first one, broken one way at a time,
// names what is wrong.
TEST_F(WaveDataTest, ShippedWavesPassAndBrokenOnesAreNamed) {
    Platform::Engine engine;
    GameCore::Game::Loading::GameContent::Register(engine);
    for (const auto& config : ShippedLevels()) {
        const std::string name = config->levelTemplate.name();
        SCOPED_TRACE(name);
        SceneObject* level = engine.templates().Get(name);
        ASSERT_NE(level, nullptr);
        std::vector<std::string> errors;
        CheckWaves(*level, errors);
        // The streamed text is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    SceneObject* level = engine.templates().Get("Level1");
    auto* starter = level->GetComponentInChildren<WaveStarter>(true);
    ASSERT_NE(starter, nullptr);
    // This shared pointer keeps the shipped waves alive while the starter points at a broken copy.
    const auto shipped = starter->_waves;
    const glm::ivec2 range = starter->_rowsRange;
    // Each call starts with an empty list and reads the template as it stands at that moment.
    auto check = [&] {
        std::vector<std::string> errors;
        CheckWaves(*level, errors);
        return errors;
    };

    auto unknown = std::make_shared<WaveConfigCollection>(*shipped);
    // The unknown name passes through the normal JSON parsing, so it is CheckWaves that has to
    // reject it.
    unknown->waves[0].unitsData[0].character =
        WaveConfigCollection::FromJson(
            nlohmann::json::parse(R"([{"unitsData": [{"character": "Dragon", "amount": 1}]}])"), {})
            ->waves[0]
            .unitsData[0]
            .character;
    starter->_waves = unknown;
    EXPECT_TRUE(Mentions(check(), "enemy 'Dragon' has no pool"));

    auto empty = std::make_shared<WaveConfigCollection>(*shipped);
    empty->waves[1].unitsData.clear();
    starter->_waves = empty;
    // Wave numbers in the messages count from zero: the cleared entry waves[1] is reported as wave
    // 1.
    EXPECT_TRUE(Mentions(check(), "wave 1 has no units"));
    starter->_waves = shipped;

    // One range starts at 0, one reaches up to 4, and one is reversed with 2 before 1.
    for (const glm::ivec2 bad : {glm::ivec2(0, 1), glm::ivec2(1, 4), glm::ivec2(2, 1)}) {
        starter->_rowsRange = bad;
        EXPECT_TRUE(Mentions(check(), "lane-group bounds")) << bad.x << ", " << bad.y;
    }
    starter->_rowsRange = range;

    auto* mover = level->GetComponentInChildren<CoreSdk::AutoBattlers::Projectiles::ProjectileMover>(true);
    ASSERT_NE(mover, nullptr);
    const float speed = mover->_speed;
    mover->_speed = 0.f;
    EXPECT_TRUE(Mentions(check(), "projectile speed"));
    mover->_speed = speed;
    EXPECT_TRUE(check().empty());
}

}  // namespace

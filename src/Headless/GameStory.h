#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "CoreSdk/Core/Signals/SignalConnection.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace Platform {
class Engine;
class SceneObject;
}  // namespace Platform

namespace Headless {

struct LoadingStep;

// What a level came to, for its one-line summary.
struct LevelSummary {
    std::string id;
    std::string name;
    int number = 0;  // the level's place in the level list, from 1
    bool ended = false;
    bool victory = false;
    // The level was won or lost: what happens after no longer counts towards the level.
    bool decided = false;
    double startTime = 0.0;
    double endTime = 0.0;
    // The level's own wave numbers (a resumed level goes on counting where it stopped).
    int wavesStarted = 0;
    int wavesCleared = 0;
    int customers = 0;
    double income = 0.0;
    int upgrades = 0;
    int zones = 0;
    int perks = 0;
    int talents = 0;
    float towerHealth = 0.f;
    float towerMaxHealth = 0.f;
    float reward = 0.f;
    bool rewardTaken = false;
};

// The run told as a player would notice it: one line per event, stamped with the game time
// ("[  12.34 s] wave 2 starts: 6 enemies"). It listens to the running level's own signals, so the
// story costs nothing on frames where nothing happens, and it reads nothing of the wall clock:
// the same seed and data folder tell the same story.
//
// Verbosity: 0 tells the levels' starts, ends and summaries; 1 (the default) adds the loading
// steps, waves, upgrades, zones, perks, the tower's hits, rewards, talents and every fifth
// customer; 2 every customer.
class GameStory : public Platform::Object {
    PLATFORM_OBJECT(GameStory, Platform::Object)

    static constexpr int kCustomersPerLine = 5;

    GameStory(Platform::Engine& engine, std::ostream& out, int verbosity = 1);
    ~GameStory() override;

    // One line stamped with the current game time.
    void Line(const std::string& text);
    // A loading step as the screen shows it; those of a root prepared ahead wait for its start.
    void Step(const LoadingStep& step);

    // Starts following the level that now runs (`levelObject`, the level root) and tells its
    // start; `number` is its place in the level list, from 1.
    void AttachLevel(Platform::SceneObject& levelObject, int number);
    // Stops following the level (its objects may be gone).
    void DetachLevel();

    const LevelSummary& level() const { return _level; }
    // The one-line summary of the level followed last.
    std::string SummaryLine() const;
    // Tells the summary.
    void Summarize();

    // "1.5K" style amounts.
    static std::string Amount(double value);

private:
    // What the story follows in a level, found in one walk of it.
    struct LevelParts;
    void FollowOrders(const LevelParts& parts);
    void FollowProducers(const LevelParts& parts);
    void FollowZones(const LevelParts& parts);
    void FollowBattle(const LevelParts& parts);
    void FollowWaveIncome(const LevelParts& parts);
    void FollowLevelEnd(const LevelParts& parts);
    void FollowPerksAndTalents(const LevelParts& parts);
    void OnLevelEnd();
    void Tell(const LoadingStep& step);
    // Latches `decided` once the level is won or the tower has fallen.
    bool Decided();
    std::string Tower() const;
    void TellPerksApplied();

    Platform::Engine& _engine;
    std::ostream& _out;
    int _verbosity;
    LevelSummary _level;
    std::string _lastCaption;
    std::vector<LoadingStep> _stepsAhead;
    float _lastProgress = -1.f;
    Platform::Ref<GameCore::Game::Scripts::Combat::Tower::PlayerTower> _tower;
    Platform::Ref<::Game::Level::LevelCompletePopup> _completePopup;
    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> _gameLevel;
    float _towerHealth = 0.f;
    // Perks chosen whose effects apply when their selection closes, and what the tower looked like
    // before; the heals meanwhile are told on the perk's line.
    std::vector<std::string> _pendingPerks;
    float _maxHealthBeforePerks = 0.f;
    float _healedByPerks = 0.f;
    std::vector<Marvek::Core::Signals::SignalConnection> _connections;
    // The orders on their way, until they complete.
    std::map<Platform::ObjectId, Marvek::Core::Signals::SignalConnection> _orders;
};

}  // namespace Headless

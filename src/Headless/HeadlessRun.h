#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Headless {

class HeadlessGame;
class GameStory;
class ScriptedPlayer;

struct HeadlessRunOptions {
    // Levels to finish; the run ends when they are.
    int levels = 1;
    // Game seconds after the boot at most.
    double seconds = 1800.0;
    // The scripted player plays; without it nobody touches the screen.
    bool player = true;
    // See GameStory.
    int verbosity = 1;
    // Asked after every frame: a signal number asks the run to stop there (0: play on).
    std::function<int()> stopSignal;
};

// How a run ended.
struct HeadlessRunResult {
    int levelsFinished = 0;
    int victories = 0;
    bool reachedCap = false;
    // The run reached its cap while the game waited for a tap (the tutorial, a perk selection).
    bool waitingForPlayer = false;
    // The signal that stopped the run, or 0.
    int stoppedBy = 0;
};

// The game played headless from the boot: level after level with the story told on `out`, the
// scripted player (if any) tapping, until the levels are finished or the game time is up. A level
// is finished when its end popup shows and, with a player, once the reward is taken and the
// affordable talents are drawn; the player then taps the reload button if more levels are to come.
class HeadlessRun {
public:
    HeadlessRun(HeadlessGame& game, std::ostream& out, HeadlessRunOptions options);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Boots the game (telling the loading steps) and plays; throws what the boot throws.
    HeadlessRunResult Play();

    GameStory& story() { return *_story; }

private:
    // What holds the game until somebody taps (a tutorial spotlight, an open perk selection);
    // empty when nothing does.
    std::string WhatWaitsForThePlayer() const;
    // What the game was doing when the cap came.
    std::string WhatTheGameWaitsFor() const;
    // The line that tells a stop by `signal`, with what the relaunch resumes.
    std::string StopLine(int signal) const;

    HeadlessGame& _game;
    std::ostream& _out;
    HeadlessRunOptions _options;
    std::shared_ptr<GameStory> _story;
    std::unique_ptr<ScriptedPlayer> _player;
};

}  // namespace Headless

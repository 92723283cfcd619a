/*
 * Plays the game headless from boot to the requested number of levels, a stop signal or the time
 * cap. Play owns the frame loop: before each engine step it attaches the story to a newly running
 * level, counts a level that has ended, checks for a stop and for the cap, then lets the scripted
 * player act. The story's level summary is the shared state that tells the loop when a level ended
 * and whether it was won. The remaining methods only read the game and the story to word the
 * closing lines.
 */
#include "Headless/HeadlessRun.h"

#include <csignal>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Headless/GameStory.h"
#include "Headless/HeadlessGame.h"
#include "Headless/ScriptedPlayer.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/CanvasGroup.h"

namespace Headless {

using GameCore::Game::Loading::GameContent;
using GameCore::Game::Loading::LevelLoader;

namespace {

// The level's place in the level list, from 1 (0 when it is not listed).
int NumberOf(const std::string& id) {
    // The configs are loaded on each call, and list order gives the number: the config at index 2
    // is level 3.
    const auto configs = GameContent::LoadLevelConfigs();
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (configs[i]->id == id) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace

// The story is made before the boot so that Play can hand it the loading steps. Without the player
// option _player stays null, which the rest of the class takes as nobody tapping.
HeadlessRun::HeadlessRun(HeadlessGame& game, std::ostream& out, HeadlessRunOptions options)
    : _game(game),
      _out(out),
      _options(options),
      _story(std::make_shared<GameStory>(game.engine(), out, options.verbosity)) {
    if (_options.player) _player = std::make_unique<ScriptedPlayer>(game.engine());
}

// Defined here because the header only forward-declares ScriptedPlayer, and unique_ptr needs the
// complete type to delete it.
HeadlessRun::~HeadlessRun() = default;

// Searches only switched-on parts of the running level. A tutorial mask counts only while its hole
// is active in the hierarchy, and it is reported ahead of an open perk selection.
std::string HeadlessRun::WhatWaitsForThePlayer() const {
    LevelLoader* loader = LevelLoader::instance();
    Platform::SceneObject* level = loader ? loader->currentLevelObject() : nullptr;
    if (!level) return {};
    for (auto* mask : level->GetComponentsInChildren<Marvek::Core::UI::TutorialMask::TutorialMask>(false)) {
        const auto* hole = mask->_mask.get();
        if (hole && hole->sceneObject().activeInHierarchy()) return "the tutorial needs a tap";
    }
    using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
    for (auto* popup : level->GetComponentsInChildren<SelectUpgradePopUp>(false)) {
        if (!popup->isHidden()) return "a perk selection is open";
    }
    return {};
}

// Loading is tested first, since there may be no level object to search for masks and popups until
// it ends.
std::string HeadlessRun::WhatTheGameWaitsFor() const {
    LevelLoader* loader = LevelLoader::instance();
    if (!loader || loader->isLoadingLevel() || !loader->currentLevelObject()) return "a level loading";
    const std::string tap = WhatWaitsForThePlayer();
    if (!tap.empty()) return "a tap: " + tap;
    return "nothing: the level was in play";
}

// Builds the line piece by piece: signal 2 levels in might give "the run is interrupted by SIGINT
// in level 2, wave 3: soft currency 1.5K". The wave is left out before the first one starts, and
// the level and currency while the story has no level id.
std::string HeadlessRun::StopLine(int signal) const {
    std::string line = "the run is interrupted by " + SignalName(signal);
    const LevelSummary& level = _story->level();
    if (!level.id.empty()) {
        line += " in level " + std::to_string(level.number);
        if (level.wavesStarted > 0) line += ", wave " + std::to_string(level.wavesStarted);
        auto* soft = _game.softCurrency();
        line += ": soft currency " + GameStory::Amount(soft ? soft->amount() : 0.0);
    }
    return line;
}

HeadlessRunResult HeadlessRun::Play() {
    HeadlessRunResult result;
    GameStory& story = *_story;
    _game.Boot([&story](const LoadingStep& step) { story.Step(step); });

    Platform::Engine& engine = _game.engine();
    // Measured from the clock after the boot, so boot frames don't use up the run's seconds.
    const double end = engine.time().time + _options.seconds;
    Platform::Ref<Platform::SceneObject> followed;
    bool counted = false;  // the followed level's end has been counted
    if (_player) {
        // Compares the live count at the time the player asks: with two levels wanted, 1 < 2 after
        // the first asks for another, and 2 < 2 after the second does not.
        _player->wantsNextLevel = [this, &result] { return result.levelsFinished < _options.levels; };
    }

    while (true) {
        LevelLoader* loader = LevelLoader::instance();
        Platform::SceneObject* current = loader ? loader->currentLevelObject() : nullptr;
        // A level is attached once, when its root differs from the followed one and loading is
        // over. Clearing `counted` lets the new level's end be counted.
        if (current && current != followed.get() && !loader->isLoadingLevel()) {
            followed = Platform::Ref<Platform::SceneObject>(current);
            counted = false;
            auto* level = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::GameLevel>();
            story.AttachLevel(*current, level ? NumberOf(level->id()) : 0);
            if (_player) _player->OnLevelStarted();
        }
        // Without a player the level counts as soon as it has ended; with one, only after the
        // player has finished its end-of-level work. This comes before the stop and cap checks, so
        // completing the last level ends the run as a normal finish.
        if (followed && !counted && story.level().ended && (!_player || _player->levelEndDone())) {
            counted = true;
            ++result.levelsFinished;
            if (story.level().victory) ++result.victories;
            story.Summarize();
            if (result.levelsFinished >= _options.levels) break;
        }
        if (_options.stopSignal) result.stoppedBy = _options.stopSignal();
        if (result.stoppedBy != 0) break;
        if (engine.time().time >= end) {
            // A level decided on the cap's frame is finished: its result is saved already.
            if (followed && !counted && story.level().ended) {
                counted = true;
                ++result.levelsFinished;
                if (story.level().victory) ++result.victories;
                story.Summarize();
            }
            // The count just above may have met the goal: with two levels wanted and the second
            // decided on this frame, 2 < 2 leaves reachedCap false.
            result.reachedCap = result.levelsFinished < _options.levels;
            break;
        }
        if (_player) _player->Update();
        engine.Step();
    }

    if (result.stoppedBy != 0) {
        story.Line(StopLine(result.stoppedBy));
        // A counted level has had its summary told already; only one cut short still needs it.
        if (followed && !counted) story.Summarize();
    } else if (result.reachedCap) {
        // waitingForPlayer is set only in runs without a scripted player. With one, an open tap
        // prompt still reaches the closing line through WhatTheGameWaitsFor.
        const std::string waiting = _player ? std::string() : WhatWaitsForThePlayer();
        result.waitingForPlayer = !waiting.empty();
        if (followed && !counted) story.Summarize();
        story.Line("the --seconds cap is reached; the game waits for " +
                   (result.waitingForPlayer ? "the player: " + waiting : WhatTheGameWaitsFor()));
    }
    story.DetachLevel();
    return result;
}

}  // namespace Headless

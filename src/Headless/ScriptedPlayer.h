#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Headless/LevelLookups.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Platform {
class Engine;
class ScriptedInput;
}  // namespace Platform

namespace Headless {

// A player who acts only through the scripted-input driver, as fingers on the screen would: it
// taps buttons and world objects where they appear and drags the camera to what lies outside its
// view. Each behaviour is a small rule that finds its control in the running level (by component
// type or object name, switched on and interactable) and does nothing when the control is absent,
// so the player works with whatever screens the level has. In order of precedence:
// - the tutorial: taps the spotlight, where its hand points;
// - a perk selection: taps a card;
// - the level end: takes the reward; while the end screen's tutorial holds the reload button it
//   follows that tutorial only (closing the card it draws), as a first-time player does; then it
//   draws talents while it can afford one (talents tab, draw button, close the card), then taps
//   the reload button if `wantsNextLevel` says so (also when a spotlight points at it);
// - a thrown box: taps it;
// - spending: buys the cheapest affordable zone or producer upgrade (opens its popup, taps the
//   unlock or upgrade button, closes the popup), else a perk selection from the perks button.
// Multi-tap moves are plans of steps, each tried when the input is idle; a step whose control does
// not show up in time abandons its plan.
class ScriptedPlayer {
public:
    // Seconds of game time between two looks at the screen.
    static constexpr double kThinkInterval = 0.25;
    // A step that cannot act within this many looks abandons its plan.
    static constexpr int kStepTries = 12;

    explicit ScriptedPlayer(Platform::Engine& engine);

    // Asked at the level end: true to tap the reload button and play on.
    std::function<bool()> wantsNextLevel;

    // Called every frame before the engine steps; looks at the screen every kThinkInterval.
    void Update();

    // The level end's work is done: the reward is taken and no talent is affordable.
    bool levelEndDone() const { return _levelEndDone; }
    // Forgets the previous level's progress (call when a level has started).
    void OnLevelStarted();

    // Taps played so far.
    int taps() const { return _taps; }

private:
    enum class StepResult { Done, Retry, Abort };
    using Step = std::function<StepResult()>;

    void Think();
    bool FollowTutorial();
    bool PickPerk();
    bool FinishLevel();
    bool DrawTalent();
    bool CloseDrawnCard();
    // The level-end popup is shown and its reward taken.
    bool AtLevelEnd() const;
    bool OpenBox();
    bool Spend();

    // Taps a control on the screen: a UI element through its canvas, a world object through the
    // main camera; a world object off the screen gets a camera drag towards it first (Retry).
    StepResult Tap(Platform::SceneObject* control);
    // Taps a control, or the menu tab that shows it when it is hidden in an unselected tab.
    bool TapOrOpenTab(Platform::SceneObject& control);
    bool DragCameraTowards(const Platform::SceneObject& object);
    void StartPlan(std::vector<Step> steps);
    void RunPlan();

    Platform::Engine& _engine;
    Platform::ScriptedInput& _input;
    LevelLookups _lookups;
    std::vector<Step> _plan;
    std::size_t _planStep = 0;
    int _tries = 0;
    double _nextThink = 0.0;
    bool _rewardTapped = false;
    bool _reloadTapped = false;
    bool _levelEndDone = false;
    int _taps = 0;
};

}  // namespace Headless

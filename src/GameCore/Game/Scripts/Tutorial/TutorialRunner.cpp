/*
 * Plays tutorial steps one at a time. Run goes ahead only when idle and with something pending;
 * RunNext drops the previous step's signals, subscribes to the first pending step and launches it,
 * and that step's completion calls RunNext again until none is left. An abandoned step ends the
 * whole run, and a later Run starts again from the first pending step.
 */
#include "GameCore/Game/Scripts/Tutorial/TutorialRunner.h"

#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Tutorial {

const std::vector<Platform::Ref<TutorialStep>>& TutorialRunner::steps() {
    if (!_collected) {
        _collected = true;
        for (TutorialStep* step : sceneObject().GetComponentsInChildren<TutorialStep>(false))
            _steps.emplace_back(step);
    }
    return _steps;
}

TutorialStep* TutorialRunner::FirstPending() {
    // Each search starts from the front, so steps completed elsewhere in the meantime are passed
    // over.
    for (const auto& ref : steps()) {
        TutorialStep* step = ref.get();
        if (step && step->IsPending()) return step;
    }
    return nullptr;
}

void TutorialRunner::Run() {
    if (_running) return;
    if (!FirstPending()) {
        OnNothingPending();
        return;
    }
    _running = true;
    OnRun();
    RunNext();
}

void TutorialRunner::RunNext() {
    if (auto* previous = _current.get()) {
        previous->onComplete.Off(this, &TutorialRunner::OnStepComplete);
        previous->onAbandon.Off(this, &TutorialRunner::OnStepAbandon);
    }
    _current = nullptr;
    TutorialStep* step = FirstPending();
    if (!step) {
        // Cleared before the hook, so that OnComplete already sees the runner as idle.
        _running = false;
        OnComplete();
        return;
    }
    _current = Platform::Ref<TutorialStep>(step);
    // Subscribed before the launch: a step may complete inside it.
    step->onComplete.On(this, &TutorialRunner::OnStepComplete);
    step->onAbandon.On(this, &TutorialRunner::OnStepAbandon);
    step->Launch();
}

void TutorialRunner::OnStepComplete() {
    RunNext();
}

void TutorialRunner::OnStepAbandon() {
    if (auto* step = _current.get()) {
        step->onComplete.Off(this, &TutorialRunner::OnStepComplete);
        step->onAbandon.Off(this, &TutorialRunner::OnStepAbandon);
    }
    _current = nullptr;
    _running = false;
    OnAbandon();
}

}  // namespace GameCore::Game::Scripts::Tutorial

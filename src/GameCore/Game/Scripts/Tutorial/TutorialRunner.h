#pragma once

#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "GameCore/Game/Scripts/Tutorial/TutorialStep.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Tutorial {

// Plays the pending steps found among its children (switched-on ones, in tree order, collected
// once), one after the other: each step's completion launches the next.
class TutorialRunner : public CoreSdk::Core::Api::CallbackMono {
    PLATFORM_OBJECT(TutorialRunner, CoreSdk::Core::Api::CallbackMono)

    TutorialRunner() { frameCalls(Platform::FrameCalls::None); }

    const std::vector<Platform::Ref<TutorialStep>>& steps();
    TutorialStep* FirstPending();
    TutorialStep* current() const { return _current.get(); }
    bool running() const { return _running; }

    // Nothing happens unless a step is pending (OnNothingPending tells the runner so).
    void Run();
    void RunNext();

protected:
    virtual void OnRun() {}
    virtual void OnComplete() {}
    virtual void OnNothingPending() {}
    // The running step gave up on this screen; it stays pending.
    virtual void OnAbandon() {}

private:
    void OnStepComplete();
    void OnStepAbandon();

    std::vector<Platform::Ref<TutorialStep>> _steps;
    bool _collected = false;
    bool _running = false;
    Platform::Ref<TutorialStep> _current;
};

}  // namespace GameCore::Game::Scripts::Tutorial

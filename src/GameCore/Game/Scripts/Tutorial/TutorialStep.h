#pragma once

#include <string>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/TutorialMask/MaskData.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace CoreSdk::Core::Analytics {
class IAnalytics;
}
namespace Marvek::Core::UI::Popups {
class PopupStorage;
}
namespace Marvek::Core::UI::TutorialMask {
class TutorialMask;
}
namespace GameCore::Game::Scripts::Level {
class GameLevel;
}

namespace GameCore::Game::Scripts::Tutorial {

using Marvek::Core::UI::TutorialMask::MaskData;

// One lesson of a tutorial: launched by its runner, it points the spotlight at something and
// completes when the player has done it. Completion is saved under "Tutorial_<id>_completed" in
// the cross-level file, so a step is never shown twice; a step whose lesson the game state
// already shows (`IsCompleted`) is skipped silently.
class TutorialStep : public Platform::Component {
    PLATFORM_OBJECT(TutorialStep, Platform::Component)

    TutorialStep() { frameCalls(Platform::FrameCalls::None); }

    // ---- authored
    std::string _id;

    Platform::Ref<CoreSdk::Core::Analytics::IAnalytics> analytics;
    Platform::Ref<Level::GameLevel> level;
    Platform::Ref<Marvek::Core::UI::Popups::PopupStorage> popupStorage;
    Platform::Ref<Marvek::Core::UI::TutorialMask::TutorialMask> tutorialMask;
    static void DeclareBinds(Platform::BindTable<TutorialStep>& t);

    static std::string CompletedKey(const std::string& id) { return "Tutorial_" + id + "_completed"; }

    // Read from the file's copy at every access, so that another runner's write is seen.
    bool completed() const;
    void completed(bool value);
    bool launched() const { return _launched; }
    bool IsPending() { return !completed() && !IsCompleted(); }

    void Launch();
    // Saves the step and lets the runner go on; once per launch.
    void Complete();
    // Gives up on this screen without saving: the step stays pending for the next time.
    void Abandon();
    // The game state already shows the lesson learnt.
    virtual bool IsCompleted() = 0;

    Marvek::Core::Signals::TheSignal<> onStart;
    Marvek::Core::Signals::TheSignal<> onComplete;
    Marvek::Core::Signals::TheSignal<> onAbandon;

protected:
    virtual void OnStart() {}
    virtual void OnComplete() {}
    virtual void OnAbandon() {}

    // The spotlight on a scene object or a UI element (by the canvas it sits under).
    void Spotlight(const Platform::Transform& target, const MaskData& data);
    void HideSpotlight();

private:
    bool _launched = false;
};

}  // namespace GameCore::Game::Scripts::Tutorial

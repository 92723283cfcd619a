#pragma once

#include <string>
#include <vector>

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Misc {

// Restarts the running level from scratch: its save folder is deleted, the save copies and
// properties are forgotten, the loading screen comes up and, 350 ms of real time later, the level
// loader changes the level. The folder is cleared once more after the old root is gone and before
// the new one starts, so that nothing the old level wrote meanwhile reaches the new run. A scene
// module, so the tutorial can bind it. While the blocker is held its button and its relays take no
// taps, so a tap is never refused by a button that looks ready.
class ReloadLevelButton : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(ReloadLevelButton, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    static constexpr int kReloadDelayMs = 350;

    ReloadLevelButton();

    // While any sender holds it, clicks do nothing.
    Marvek::Core::Utilities::Blocker blocker;
    // Every accepted click.
    Marvek::Core::Signals::TheSignal<> onClick;

    // The button on this object, found on first use.
    CoreSdk::Core::Api::IButton* button();

    // A click: ignored while blocked and while a loading runs (a second click would delete the
    // new run's folder). A level whose id the save folders refuse is not reloaded; that is
    // reported on the log.
    void Click();

    // Makes `control` another face of this button: its clicks are this button's, and it takes taps
    // only while this one does.
    void AddRelay(CoreSdk::Core::Api::IButton& control);

    // Deletes "Saves/<level id>" (refused with std::invalid_argument for an id SavePaths refuses)
    // and forgets every save copy and property.
    static void ClearLevelSaves(const std::string& levelId);

protected:
    // Listens from the first switch-on until destroyed.
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Touches nothing of this button, which the level change destroys while the task waits.
    Platform::Task<void> Reload(std::string levelId);
    // Every control that reloads takes taps or not.
    void ShowHeld(bool held);

    Platform::Ref<CoreSdk::Core::Api::IButton> _button;
    Platform::Ref<CoreSdk::Core::Api::IButton> _subscribed;
    std::vector<Platform::Ref<CoreSdk::Core::Api::IButton>> _relays;
};

}  // namespace GameCore::Game::Scripts::Misc

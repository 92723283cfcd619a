/*
 * Declares a popup that listens to its start button while shown and passes a tap on as onLaunch.
 * The listener's button and id are stored together so that the same pair can be removed later.
 */
#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace Game::Level {

// The start-of-level popup: the level's name and a start button that announces the launch and
// closes the popup.
class FirstLaunchPopup : public Marvek::Core::UI::Popups::TypePopup,
                         public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(FirstLaunchPopup, Marvek::Core::UI::Popups::TypePopup,
                    CoreSdk::Core::Modules::ISceneModule)

    Platform::Ref<Platform::Button> _startButton;
    Platform::Ref<Platform::Label> _levelNameText;
    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    static void DeclareBinds(Platform::BindTable<FirstLaunchPopup>& t) {
        t.Add(&FirstLaunchPopup::level, "level");
    }

    Marvek::Core::Signals::TheSignal<> onLaunch;

    void OnClick();

protected:
    void OnShowStart() override;
    void OnHideStart() override;

private:
    // Does nothing to a button when none is listened to, so both show and hide may call it.
    void RemoveListener();

    // Kept apart from _startButton, so removal reaches the button that was subscribed even if that
    // field changes.
    Platform::Ref<Platform::Button> _listened;
    int _listenerId = 0;
};

}  // namespace Game::Level

#pragma once

#include "GameCore/Game/Scripts/Tutorial/TutorialStep.h"
#include "Platform/Tweening/Tween.h"

namespace CoreSdk::AutoBattlers::Menu {
class MenuSelectorTab;
class MenuUiSelector;
}  // namespace CoreSdk::AutoBattlers::Menu
namespace GameCore::Game::Scripts::Misc {
class ReloadLevelButton;
}

namespace GameCore::Game::Scripts::Tutorial {

// Leads back into the level after the talent draw: once the draw's popup has closed, the
// spotlight points at the level tab (unless it is current) and then at the reload button, whose
// holds it clears. Without a draw popup showing there is nothing to wait for on this screen: the
// step gives up until the next level end.
class StartLevelTutorial : public TutorialStep {
    PLATFORM_OBJECT(StartLevelTutorial, TutorialStep)

    static constexpr float kPointDelay = 1.f;

    // ---- authored
    MaskData _mask;
    Platform::Ref<CoreSdk::AutoBattlers::Menu::MenuSelectorTab> _targetTab;
    Platform::Ref<CoreSdk::AutoBattlers::Menu::MenuUiSelector> _selector;
    Platform::Ref<TutorialStep> _drawStep;
    // Where the player sees the reload button, when that is not the button itself (a screen's
    // button that relays to it); optional.
    Platform::Ref<Platform::Transform> _reloadTarget;

    // The reload button.
    Platform::Ref<Misc::ReloadLevelButton> perksButton;
    static void DeclareBinds(Platform::BindTable<StartLevelTutorial>& t);

    bool IsCompleted() override { return completed(); }

protected:
    void OnStart() override;
    void OnAbandon() override;

private:
    void CheckDrawPopup();
    void OnDrawPopupHidden();
    void OnTabSelect(CoreSdk::AutoBattlers::Menu::MenuSelectorTab* tab);
    void GoOn();
    void PointAtReload();
    void OnReload();
    void Unsubscribe();
    void Unblock();

    Platform::Tweening::Tween _delay;
    bool _waitingPopup = false;
    bool _listening = false;
    bool _blocking = false;
};

}  // namespace GameCore::Game::Scripts::Tutorial

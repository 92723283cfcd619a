#pragma once

#include "GameCore/Game/Scripts/Tutorial/TutorialStep.h"
#include "Platform/Tweening/Tween.h"

namespace CoreSdk::AutoBattlers::Menu {
class MenuSelectorTab;
class MenuUiSelector;
}  // namespace CoreSdk::AutoBattlers::Menu
namespace CoreSdk::AutoBattlers::Talents {
class DrawTalentButton;
}

namespace GameCore::Game::Scripts::Tutorial {

// Teaches the talent draw on the end screen: the spotlight points at the talents tab and, once it
// is selected (or already is), at the draw button. A draw that is out of reach (not affordable,
// nothing left to draw) gives the step up on this screen.
class DrawTalentStep : public TutorialStep {
    PLATFORM_OBJECT(DrawTalentStep, TutorialStep)

    static constexpr float kPointDelay = 1.f;

    // ---- authored
    MaskData _mask;
    Platform::Ref<CoreSdk::AutoBattlers::Menu::MenuSelectorTab> _targetTab;
    Platform::Ref<CoreSdk::AutoBattlers::Menu::MenuUiSelector> _selector;

    // The draw button.
    Platform::Ref<CoreSdk::AutoBattlers::Talents::DrawTalentButton> perksButton;
    static void DeclareBinds(Platform::BindTable<DrawTalentStep>& t);

    bool IsCompleted() override { return completed(); }
    bool CanDraw() const;

protected:
    void OnStart() override;
    void OnAbandon() override;

private:
    void OnTabSelect(CoreSdk::AutoBattlers::Menu::MenuSelectorTab* tab);
    void OnTargetSelected();
    void PointAtDraw();
    void OnDraw();
    void Unsubscribe();
    void Unblock();

    Platform::Tweening::Tween _delay;
    bool _listening = false;
    bool _blocking = false;
};

}  // namespace GameCore::Game::Scripts::Tutorial

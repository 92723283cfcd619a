/*
 * A panel button that passes each click on to the bound level's Complete and does nothing while no
 * level is bound.
 */
#pragma once

#include "GameCore/Game/Scripts/CheatPanel/CheatButton.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"

namespace GameCore::Game::Scripts::CheatPanel {

// Ends the running level as a victory.
class CompleteLevelButton : public CheatButton {
    PLATFORM_OBJECT(CompleteLevelButton, CheatButton)

    Platform::Ref<GameCore::Game::Scripts::Level::GameLevel> level;
    // Lists only this class's own field; currencyModel is in the base's table.
    static void DeclareBinds(Platform::BindTable<CompleteLevelButton>& t) {
        t.Add(&CompleteLevelButton::level, "level");
    }

    void OnClick() override {
        if (auto* l = level.get()) l->Complete();
    }
};

}  // namespace GameCore::Game::Scripts::CheatPanel

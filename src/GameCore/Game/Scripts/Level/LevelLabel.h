/*
 * Fills a text panel once with the name from the bound level's config.
 */
#pragma once

#include "CoreSdk/Core/UI/Elements/LabelPanel.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"

namespace GameCore::Game::Scripts::Level {

// Shows the running level's name at its first frame.
class LevelLabel : public Marvek::Core::UI::Elements::SingleLabelPanel {
    PLATFORM_OBJECT(LevelLabel, Marvek::Core::UI::Elements::SingleLabelPanel)

    static void DeclareBinds(Platform::BindTable<LevelLabel>& t) { t.Add(&LevelLabel::level, "level"); }
    Platform::Ref<GameLevel> level;

protected:
    void Start() override {
        // A level without a config gives an empty label; without a level the panel's text is not
        // touched.
        if (const GameLevel* l = level.get()) SetLabel(l->leveName());
    }
};

}  // namespace GameCore::Game::Scripts::Level

#pragma once

#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"

namespace GameCore::Game::Scripts::Level {

// A defeat screen that knows the tower; the level-end popup shows defeats, so nothing shows it.
class LevelFailPopup : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(LevelFailPopup, Marvek::Core::UI::Popups::TypePopup)

    LevelFailPopup() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<Combat::Tower::PlayerTower> tower;
    static void DeclareBinds(Platform::BindTable<LevelFailPopup>& t) {
        t.Add(&LevelFailPopup::tower, "tower");
    }
};

}  // namespace GameCore::Game::Scripts::Level

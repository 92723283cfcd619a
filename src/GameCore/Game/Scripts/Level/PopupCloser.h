#pragma once

#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Level {

// Hides every world popup of the level; meant to be wired to a UI control.
class PopupCloser : public Platform::Component {
    PLATFORM_OBJECT(PopupCloser, Platform::Component)

    Platform::Ref<Marvek::Core::UI::Popups::PopupStorage> popupStorage;
    static void DeclareBinds(Platform::BindTable<PopupCloser>& t) {
        t.Add(&PopupCloser::popupStorage, "popupStorage");
    }

    void Hide() {
        if (auto* storage = popupStorage.get()) storage->HideAllWorldPopups();
    }
};

}  // namespace GameCore::Game::Scripts::Level

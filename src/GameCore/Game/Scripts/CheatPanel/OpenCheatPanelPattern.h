#pragma once

#include <string>

#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Utilities/ButtonListener.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::CheatPanel {

// An opener of the developers' panel. Until the panel is unlocked, taps on a pattern opener count
// (from 0 at each switch-on) and the `_clicksCount`-th one unlocks it for good without opening
// it; once unlocked, a tap on any opener shows the panel. The unlock is the saved
// "CheatPanelOpened" of the cross-level file, one property per running engine.
class OpenCheatPanelPattern : public CoreSdk::Core::Utilities::ButtonListener {
    PLATFORM_OBJECT(OpenCheatPanelPattern, CoreSdk::Core::Utilities::ButtonListener)

    static constexpr const char* kSaveKey = "CheatPanelOpened";

    std::string _popupId;
    int _clicksCount = 5;
    bool _patternButton = false;
    Platform::Ref<Marvek::Core::UI::Popups::PopupStorage> popupStorage;
    static void DeclareBinds(Platform::BindTable<OpenCheatPanelPattern>& t) {
        t.Add(&OpenCheatPanelPattern::popupStorage, "popupStorage");
    }

    static bool cheatPanelActivated();
    static void cheatPanelActivated(bool value);

    int clicks() const { return _clicks; }
    void OnClick() override;

protected:
    void OnEnable() override;

private:
    int _clicks = 0;
};

}  // namespace GameCore::Game::Scripts::CheatPanel

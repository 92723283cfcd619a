#pragma once

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"

namespace GameCore::Game::Scripts::Misc {

class ReloadLevelButton;

// A second control for the level's reload button (the end screen's next-level button): its clicks
// reload through that button, and it takes taps only while that button does.
class ReloadLevelRelay : public CoreSdk::Core::Api::CallbackMono, public CoreSdk::Core::Api::IAwake {
    PLATFORM_OBJECT(ReloadLevelRelay, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IAwake)

    Platform::Ref<ReloadLevelButton> reloadLevelButton;
    static void DeclareBinds(Platform::BindTable<ReloadLevelRelay>& t);

    void OnAwake() override;
};

}  // namespace GameCore::Game::Scripts::Misc

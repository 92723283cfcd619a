#pragma once

#include <memory>

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Tools/Haptic/IHapticService.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Settings {

// The settings toggle of haptic feedback: keeps the player's choice under "HapticEnabled" in the
// application's default save file (on by default), pushes it into the haptics service and shows
// the view of the present state. Without a haptics service only the views follow the choice.
// It follows its button from the deferred activation on: a level root prepared while another level
// runs is switched on once before it starts, and a flag read then would be stale at the flush.
class HapticSettingsButton : public CoreSdk::Core::Api::CallbackMono,
                             public CoreSdk::Core::Modules::ISceneInitializer,
                             public CoreSdk::Core::Api::IOnEnable,
                             public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(HapticSettingsButton, CoreSdk::Core::Api::CallbackMono,
                    CoreSdk::Core::Modules::ISceneInitializer, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    static constexpr const char* kSaveKey = "HapticEnabled";

    // Shown while haptics are on, and while they are off.
    Platform::Ref<Platform::SceneObject> _activeView;
    Platform::Ref<Platform::SceneObject> _disabledView;

    static void DeclareBinds(Platform::BindTable<HapticSettingsButton>& t) {
        t.Add(&HapticSettingsButton::_hapticService, "_hapticService");
    }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override { Actualize(); }

    // The saved flag, made on first use.
    Saves::TheSaveProperty<bool>& enabledProp();
    // The button on this object, found on first use.
    CoreSdk::Core::Api::IButton* button();
    CoreSdk::Core::Tools::Haptic::IHapticService* hapticService() const { return _hapticService.get(); }

    void OnClick();
    // Applies the saved flag to the service and the views.
    void Actualize();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    Platform::Ref<CoreSdk::Core::Tools::Haptic::IHapticService> _hapticService;
    std::unique_ptr<Saves::TheSaveProperty<bool>> _enabled;
    Platform::Ref<CoreSdk::Core::Api::IButton> _button;
    Platform::Ref<CoreSdk::Core::Api::IButton> _subscribed;
};

}  // namespace Marvek::Core::Settings

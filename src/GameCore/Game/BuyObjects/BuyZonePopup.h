#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/UI/Label.h"

namespace Game::BuyObjects {

class BuyZone;

// The zone's popup: its name and the unlock button, which buys the zone while the popup is shown.
class BuyZonePopup : public Marvek::Core::UI::Popups::TypePopup, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(BuyZonePopup, Marvek::Core::UI::Popups::TypePopup, CoreSdk::Core::Modules::ILocalModule)

    // Configured.
    Platform::Ref<Platform::Label> _nameLabel;
    Platform::Ref<Platform::Label> _price;
    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _unlockButton;

    Platform::Ref<BuyZone> zone;
    static void DeclareBinds(Platform::BindTable<BuyZonePopup>& t);

    CoreSdk::Core::Utilities::UiButton* button() const { return _unlockButton.get(); }

protected:
    void Awake() override;
    void OnShowStart() override;
    void OnHideStart() override;

private:
    void OnUnlock();
    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _listened;
};

// The zone's price as text, written when the object is created.
class BuyZonePriceLabel : public Platform::Component {
    PLATFORM_OBJECT(BuyZonePriceLabel, Platform::Component)

    BuyZonePriceLabel() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    Platform::Ref<Platform::Label> _label;

    Platform::Ref<BuyZone> buyZone;
    static void DeclareBinds(Platform::BindTable<BuyZonePriceLabel>& t);

protected:
    void Awake() override;
};

}  // namespace Game::BuyObjects

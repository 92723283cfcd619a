#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"

namespace CoreSdk::Core::Currencies {
class SoftCurrencyModel;
}

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

class SelectUpgradePopUp;

// A paid new roll inside the selection popup. Clickable when it comes on with enough soft
// currency (judged then only); a click that can pay for a roll with a perk to offer starts it.
class ReRollButton : public Platform::Component {
    PLATFORM_OBJECT(ReRollButton, Platform::Component)

    float _reRollCost = 0.f;
    Platform::Ref<SelectUpgradePopUp> _popUp;

    Platform::Ref<Core::Currencies::SoftCurrencyModel> currencyModel;
    static void DeclareBinds(Platform::BindTable<ReRollButton>& t);

    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;
    Platform::Button* button();

private:
    Platform::Ref<Platform::Button> _button;
    bool _buttonLooked = false;
    int _listener = -1;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts

#pragma once

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Utilities/ButtonListener.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::CheatPanel {

// The base of the developers' panel buttons: a click of the button on this object calls OnClick
// while switched on; each switch-on calls OnActivate after subscribing.
class CheatButton : public CoreSdk::Core::Utilities::ButtonListener {
    PLATFORM_OBJECT(CheatButton, CoreSdk::Core::Utilities::ButtonListener)

    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    static void DeclareBinds(Platform::BindTable<CheatButton>& t) {
        t.Add(&CheatButton::currencyModel, "currencyModel");
    }

    virtual void OnActivate() {}

protected:
    void OnEnable() override {
        ButtonListener::OnEnable();
        OnActivate();
    }
};

}  // namespace GameCore::Game::Scripts::CheatPanel

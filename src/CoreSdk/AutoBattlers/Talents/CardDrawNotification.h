#pragma once

#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::AutoBattlers::Talents {

// The draw screen's badge: shown while the next draw is affordable, evaluated at its deferred
// activation (the draw count is read only once the level runs), at every hard-currency change and
// after each draw (whose price rises after its payment).
class CardDrawNotification : public CoreSdk::Core::Api::CallbackMono,
                             public CoreSdk::Core::Api::IOnEnable,
                             public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(CardDrawNotification, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;
    Platform::Ref<DrawTalentButton> _drawButton;
    Platform::Ref<CoreSdk::Core::Currencies::HardCurrencyModel> currency;
    static void DeclareBinds(Platform::BindTable<CardDrawNotification>& t) {
        t.Add(&CardDrawNotification::currency, "currency");
    }

    void Actualize();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnChange(float) { Actualize(); }
    Platform::Ref<CoreSdk::Core::Currencies::HardCurrencyModel> _listened;
    Platform::Ref<DrawTalentButton> _listenedButton;
};

}  // namespace CoreSdk::AutoBattlers::Talents

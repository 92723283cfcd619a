#pragma once

#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::AutoBattlers::Talents {

// The draw screen's badge: shown while the next draw is affordable, evaluated on its first frame,
// at every hard-currency change and after each draw (whose price rises after its payment).
class CardDrawNotification : public Platform::Component {
    PLATFORM_OBJECT(CardDrawNotification, Platform::Component)

    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;
    Platform::Ref<DrawTalentButton> _drawButton;
    Platform::Ref<CoreSdk::Core::Currencies::HardCurrencyModel> currency;
    static void DeclareBinds(Platform::BindTable<CardDrawNotification>& t) {
        t.Add(&CardDrawNotification::currency, "currency");
    }

    void Actualize();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Actualize(); }

private:
    void OnChange(float) { Actualize(); }
    Platform::Ref<CoreSdk::Core::Currencies::HardCurrencyModel> _listened;
    Platform::Ref<DrawTalentButton> _listenedButton;
};

}  // namespace CoreSdk::AutoBattlers::Talents

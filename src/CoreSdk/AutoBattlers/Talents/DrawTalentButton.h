#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Talents {

// Sells talent draws for hard currency. The n-th draw costs `_prices`[n] (the last price
// repeats); "Draws_Count" in the game folder's default file counts them. The button is
// clickable while the price is affordable and a talent is left to draw, and follows the balance.
// A scene module, so that the badges and the tutorial find the level's one.
//
// Nothing reads the count before the level's deferred activation: a root prepared while another
// level runs is switched on once by the engine before it is injected, and a count cached then
// would be stale by the time that level plays (and written back over newer draws at the flush).
class DrawTalentButton : public Core::Api::CallbackMono,
                         public Core::Modules::ISceneModule,
                         public Core::Api::IOnEnable,
                         public Core::Api::IOnDisable {
    PLATFORM_OBJECT(DrawTalentButton, Core::Api::CallbackMono, Core::Modules::ISceneModule,
                    Core::Api::IOnEnable, Core::Api::IOnDisable)

    DrawTalentButton();
    ~DrawTalentButton() override;

    std::vector<float> _prices{5.f};
    Platform::Ref<Platform::Label> _priceLabel;
    Platform::Ref<TalentDrawer> _drawer;
    Platform::Ref<Core::Currencies::HardCurrencyModel> currencyModel;
    Platform::Ref<TalentsManager> upgradeManager;

    static void DeclareBinds(Platform::BindTable<DrawTalentButton>& t) {
        t.Add(&DrawTalentButton::currencyModel, "currencyModel");
        t.Add(&DrawTalentButton::upgradeManager, "upgradeManager");
    }

    float GetPrice() const;
    bool HaveEnoughToDraw() const;
    void Actualize();
    // Pays, counts and draws (a price of 0 draws for free); nothing, no charge and no `onDraw`
    // without the money or a talent to draw.
    TalentModel* Draw();
    int drawsCount() const { return drawsProperty().value(); }

    // Actualizes, then follows the clicks and the balance until deactivated.
    void OnActivate() override;
    void OnDeactivate() override;

    // A draw is about to be made (before the payment); sent only for a draw that happens.
    Marvek::Core::Signals::TheSignal<> onDraw;
    // A paid draw is done: the count and the price of the next draw hold. The payment's balance
    // change came before the count rose, so whatever compares the balance with the price
    // evaluates again here.
    Marvek::Core::Signals::TheSignal<> onDrawn;

private:
    Marvek::Core::Saves::TheSaveProperty<int>& drawsProperty() const;
    bool CanDraw() const;
    void OnClick();

    mutable std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<int>> _drawsCount;
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Core::Currencies::HardCurrencyModel> _listened;
    int _clickId = -1;
    void OnBalance(float) { Actualize(); }
};

}  // namespace CoreSdk::AutoBattlers::Talents

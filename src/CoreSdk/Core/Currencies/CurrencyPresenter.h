#pragma once

#include <vector>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Currencies {

class CurrencyDisplay;

// Keeps the on-screen displays of one currency in step with its amount: once its model is
// bound it follows the model's onChange and sets the amount on every registered display.
class CurrencyPresenter : public Platform::Object, public Modules::IBindListener {
    PLATFORM_OBJECT(CurrencyPresenter, Platform::Object, Modules::IBindListener)

    ~CurrencyPresenter() override;

    // Stops following the model.
    virtual void Dispose();
    // Follows the bound model's changes (a second call does not subscribe twice).
    void OnBind() override;
    virtual CurrencyModel* model() const = 0;

    // The display that stands for this currency on screen.
    CurrencyDisplay* mainDisplay() const { return _mainDisplay.get(); }
    const std::vector<Platform::Ref<CurrencyDisplay>>& displays() const { return _displays; }
    // A display flagged main becomes the main one, also when it is registered already; else the
    // first display does. A display is registered once and shown the current amount at once.
    void AddDisplay(CurrencyDisplay& display, bool isMainDisplay);

    // Read by nothing.
    int order() const { return -100; }

private:
    void OnChange(float amount);

    std::vector<Platform::Ref<CurrencyDisplay>> _displays;
    Platform::Ref<CurrencyDisplay> _mainDisplay;
    Platform::Ref<CurrencyModel> _followed;
};

class SoftCurrencyPresenter : public CurrencyPresenter, public Modules::ISceneModule {
    PLATFORM_OBJECT(SoftCurrencyPresenter, CurrencyPresenter, Modules::ISceneModule)

    static void DeclareBinds(Platform::BindTable<SoftCurrencyPresenter>& t) {
        t.Add(&SoftCurrencyPresenter::softCurrencyModel, "softCurrencyModel");
    }
    CurrencyModel* model() const override { return softCurrencyModel.get(); }

    Platform::Ref<SoftCurrencyModel> softCurrencyModel;
};

class HardCurrencyPresenter : public CurrencyPresenter, public Modules::ISceneModule {
    PLATFORM_OBJECT(HardCurrencyPresenter, CurrencyPresenter, Modules::ISceneModule)

    static void DeclareBinds(Platform::BindTable<HardCurrencyPresenter>& t) {
        t.Add(&HardCurrencyPresenter::hardCurrencyModel, "hardCurrencyModel");
    }
    CurrencyModel* model() const override { return hardCurrencyModel.get(); }

    Platform::Ref<HardCurrencyModel> hardCurrencyModel;
};

}  // namespace CoreSdk::Core::Currencies

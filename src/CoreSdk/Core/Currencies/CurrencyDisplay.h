#pragma once

#include <string>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyPresenter.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::Core::Currencies {

// An on-screen amount of one currency. At its deferred awake it registers with its presenter,
// which then sets every new amount on it.
class CurrencyDisplay : public Api::CallbackMono, public Api::IAwake {
    PLATFORM_OBJECT(CurrencyDisplay, Api::CallbackMono, Api::IAwake)

    // Configured.
    Platform::Ref<Platform::RectTransform> _iconRect;
    Platform::Ref<Platform::Label> _amountText;
    bool _mainDisplay = false;
    int _debugEarnAmount = 0;

    Platform::RectTransform* icon() const { return _iconRect.get(); }

    void OnAwake() override;
    virtual CurrencyPresenter* currencyPresenter() const = 0;
    // The amount rounded up to a whole number.
    virtual std::string FormatAmount(float amount) const;
    virtual void OnSetAmount(float /*amount*/) {}

    // Shows the amount, punches the display's pulser (when it has one), then OnSetAmount.
    void SetAmount(float amount);
    // Raises the display above others while any sender holds it (when it has a canvas).
    void OverrideSortOrder(const Platform::Object& sender);
    void ReturnSortOrder(const Platform::Object& sender);
    // Earns _debugEarnAmount into the presenter's model; meant for a debug control.
    void DebugAdd();

    Platform::RectTransform* rectTransform();
    // The canvas on this display's own object, if any.
    Platform::Canvas* canvas();
    const Marvek::Core::Utilities::Blocker& sortingBlocker() const { return _sortingBlocker; }

    // Read by nothing.
    int order() const { return -100; }

protected:
    void OnDestroy() override;

private:
    Platform::Ref<Platform::RectTransform> _rectTransformCashed;
    Platform::Ref<Platform::Canvas> _canvasCashed;
    Marvek::Core::Utilities::Blocker _sortingBlocker;
};

// The soft currency's display; a scene module, so a level holds at most one and the perk
// selection can bind it.
class SoftCurrencyDisplay : public CurrencyDisplay, public Modules::ISceneModule {
    PLATFORM_OBJECT(SoftCurrencyDisplay, CurrencyDisplay, Modules::ISceneModule)

    static void DeclareBinds(Platform::BindTable<SoftCurrencyDisplay>& t) {
        t.Add(&SoftCurrencyDisplay::softCurrencyModel, "softCurrencyModel");
    }
    CurrencyPresenter* currencyPresenter() const override { return softCurrencyModel.get(); }
    // The short idle format of the truncated amount.
    std::string FormatAmount(float amount) const override;

    Platform::Ref<SoftCurrencyPresenter> softCurrencyModel;
};

class HardCurrencyDisplay : public CurrencyDisplay {
    PLATFORM_OBJECT(HardCurrencyDisplay, CurrencyDisplay)

    static void DeclareBinds(Platform::BindTable<HardCurrencyDisplay>& t) {
        t.Add(&HardCurrencyDisplay::hardCurrencyModel, "hardCurrencyModel");
    }
    CurrencyPresenter* currencyPresenter() const override { return hardCurrencyModel.get(); }
    // The short idle format of the truncated amount.
    std::string FormatAmount(float amount) const override;

    Platform::Ref<HardCurrencyPresenter> hardCurrencyModel;
};

}  // namespace CoreSdk::Core::Currencies

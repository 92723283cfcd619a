#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Currencies/CurrencyType.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Object.h"

namespace CoreSdk::Core::Currencies {

// A currency: a float amount saved under `saveId` in the cross-level file "Currencies.save",
// never stored below zero. Amounts that are not finite numbers are refused everywhere (a NaN
// would pass every "enough money?" test), and a non-finite or negative value read from the file
// reads as 0.
class CurrencyModel : public Platform::Object {
    PLATFORM_OBJECT(CurrencyModel, Platform::Object)

    static constexpr const char* kFileName = "Currencies.save";

    virtual std::string saveId() const = 0;
    // The cross-level folder + "Currencies.save".
    virtual std::string savePath() const;
    virtual CurrencyType currencyType() const = 0;

    float amount() const;
    // A value at or below zero stores 0, one above the float range stores the largest float; a
    // NaN is ignored. Every store writes the file and dispatches onChange, changed or not.
    void amount(float value);
    // The amount rounded up.
    int intAmount() const;
    // The save property's change signal: the stored amount after every store.
    Marvek::Core::Signals::TheSignal<float>& onChange();

    // Nothing for x <= 0; with `dispatchEarned`, `earned` carries x after the store.
    void Earn(float x, bool dispatchEarned = true);
    // Unchecked: the setter floors the result at 0; `used` carries x.
    void Use(float x);
    // False, and nothing changes, for x <= 0 or more than the balance; the whole balance can be
    // spent.
    bool TryUse(float x);
    void SetNewAmount(float x);

    Marvek::Core::Signals::TheSignal<float> earned;
    Marvek::Core::Signals::TheSignal<float> used;

private:
    Marvek::Core::Saves::TheSaveProperty<float>& property() const;

    mutable std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<float>> _amountProperty;
};

class SoftCurrencyModel : public CurrencyModel, public Modules::ISceneModule {
    PLATFORM_OBJECT(SoftCurrencyModel, CurrencyModel, Modules::ISceneModule)

    static constexpr const char* kSaveId = "SoftCurrencyAmount";
    std::string saveId() const override { return kSaveId; }
    CurrencyType currencyType() const override { return CurrencyType::Soft; }
};

class HardCurrencyModel : public CurrencyModel, public Modules::ISceneModule {
    PLATFORM_OBJECT(HardCurrencyModel, CurrencyModel, Modules::ISceneModule)

    static constexpr const char* kSaveId = "HardCurrencyAmount";
    std::string saveId() const override { return kSaveId; }
    CurrencyType currencyType() const override { return CurrencyType::Hard; }
};

}  // namespace CoreSdk::Core::Currencies

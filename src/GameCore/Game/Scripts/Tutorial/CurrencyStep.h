#pragma once

#include "GameCore/Game/Scripts/Tutorial/TutorialStep.h"

namespace CoreSdk::Core::Currencies {
class SoftCurrencyModel;
}

namespace GameCore::Game::Scripts::Tutorial {

// A step that waits until the player can afford something, then hands over to OnEnoughMoney.
class CurrencyStep : public TutorialStep {
    PLATFORM_OBJECT(CurrencyStep, TutorialStep)

    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    static void DeclareBinds(Platform::BindTable<CurrencyStep>& t);

    bool IsEnoughMoney();
    // The same test and hand-over as a balance change.
    void Check();

protected:
    virtual float GetPrice() = 0;
    virtual void OnNotEnoughMoney() {}
    virtual bool CanUseStep() { return true; }
    virtual void OnEnoughMoney() = 0;

    void OnStart() override;

private:
    void OnBalance(float);
    void Unsubscribe();

    bool _listening = false;
};

}  // namespace GameCore::Game::Scripts::Tutorial

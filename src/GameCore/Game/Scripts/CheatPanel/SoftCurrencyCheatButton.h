#pragma once

#include "GameCore/Game/Scripts/CheatPanel/CheatButton.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Scripts::CheatPanel {

// Pays soft currency: a fixed amount, or the income of `_targetTime` seconds times
// `_multiplier`. The label shows the amount at each switch-on.
class SoftCurrencyCheatButton : public CheatButton {
    PLATFORM_OBJECT(SoftCurrencyCheatButton, CheatButton)

    Platform::Ref<Platform::Label> _text;
    bool _manualAmount = false;
    float _amount = 0.f;
    float _targetTime = 60.f;
    float _multiplier = 1.f;
    Platform::Ref<GameCore::Game::Scripts::Income::IncomeManager> incomeManager;
    static void DeclareBinds(Platform::BindTable<SoftCurrencyCheatButton>& t) {
        t.Add(&SoftCurrencyCheatButton::incomeManager, "incomeManager");
    }

    float GetAmount();
    void OnActivate() override;
    void OnClick() override;
};

}  // namespace GameCore::Game::Scripts::CheatPanel

#pragma once

#include "GameCore/Game/Scripts/Tutorial/CurrencyStep.h"

namespace GameCore::Game::Scripts::Producers {
class ProducersUpgradePoint;
}

namespace GameCore::Game::Scripts::Tutorial {

// Teaches a producer upgrade: once the next level is affordable the game pauses and the spotlight
// goes to the point, then to its popup's upgrade button; the level-up completes the step.
class UpgradePointStep : public CurrencyStep {
    PLATFORM_OBJECT(UpgradePointStep, CurrencyStep)

    // ---- authored
    Platform::Ref<Producers::ProducersUpgradePoint> _upgradePoint;
    MaskData _upgradePointMask;
    MaskData _popupMask;

    // Learnt once the point stands above its second level (0 is the first).
    bool IsCompleted() override;

protected:
    float GetPrice() override;
    void OnEnoughMoney() override;
    void OnStart() override;
    void OnComplete() override;

private:
    void OnPopupShown();

    bool _paused = false;
};

}  // namespace GameCore::Game::Scripts::Tutorial

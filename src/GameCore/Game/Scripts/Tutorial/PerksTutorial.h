#pragma once

#include "GameCore/Game/Scripts/Tutorial/TutorialStep.h"

namespace Game::Boosters {
class PerksButton;
}
namespace CoreSdk::Core::Currencies {
class SoftCurrencyModel;
}
namespace CoreSdk::Core::Utilities {
class WorldButtonsContainer;
}

namespace GameCore::Game::Scripts::Tutorial {

// Teaches the perks button: with the game paused and the world's buttons held, the button offers
// one selection for free; taking it completes the step. While the level's end is showing the step
// waits, still pending, for the next level.
class PerksTutorial : public TutorialStep {
    PLATFORM_OBJECT(PerksTutorial, TutorialStep)

    // ---- authored
    MaskData _mask;
    float _delay = 5.f;  // kept for the scene data; the step does not wait

    Platform::Ref<::Game::Boosters::PerksButton> perksButton;
    Platform::Ref<CoreSdk::Core::Currencies::SoftCurrencyModel> currencyModel;
    Platform::Ref<CoreSdk::Core::Utilities::WorldButtonsContainer> buttonsContainer;
    static void DeclareBinds(Platform::BindTable<PerksTutorial>& t);

    bool IsCompleted() override { return completed(); }

protected:
    void OnStart() override;
    void OnComplete() override;

private:
    void GoOn();
    bool LevelEndShowing() const;

    bool _held = false;
};

}  // namespace GameCore::Game::Scripts::Tutorial

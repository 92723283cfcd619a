#pragma once

#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Scripts/CheatPanel/CheatButton.h"
#include "GameCore/Game/Scripts/Containers/World.h"

namespace GameCore::Game::Scripts::CheatPanel {

// Toggles a speed-up of the economy: production durations are divided and the shared mover's
// speed multiplied by `_timeScale`. Only those modified values change, never the engine's
// time scale, and toggling off removes exactly what was added.
class TimeScaleButton : public CheatButton {
    PLATFORM_OBJECT(TimeScaleButton, CheatButton)

    // Values at or below 0 would stop or reverse production; they leave everything unchanged.
    float _timeScale = 2.5f;
    Platform::Ref<GameCore::Game::Scripts::Containers::World> world;
    Platform::Ref<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement> entitiesMovement;
    static void DeclareBinds(Platform::BindTable<TimeScaleButton>& t) {
        t.Add(&TimeScaleButton::world, "world");
        t.Add(&TimeScaleButton::entitiesMovement, "entitiesMovement");
    }

    bool speedUp() const { return _speedUp; }
    void OnClick() override;

private:
    void Apply();

    bool _speedUp = false;
};

}  // namespace GameCore::Game::Scripts::CheatPanel
